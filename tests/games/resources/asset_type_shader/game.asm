; asset_get_type of a shader's name is 10, the type of the resource that
; asset_get_index finds under that name.
.game name="asset_type_shader" width=64 height=64

.shader shd_tint vertex="tint.vsh" fragment="tint.fsh"

; say(text, value): prints text followed by string(value)
.script say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    push.s "shd_tint"
    conv.s.v
    call.i asset_get_index, 1
    push.s "asset_get_index(\"shd_tint\") = "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "shd_tint"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"shd_tint\") = "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "no_such_asset"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"no_such_asset\") = "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
