; The tile_get built-ins given the wrong number of arguments report it
; (non-fatal, under their longer tilemap_tile_get names) and give -1; with
; one argument they decode the word.
.game name="tile_word_counts" width=64 height=64 major=2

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
    call.i tile_get_index, 0
    push.s "tile_get_index() = "
    conv.s.v
    call.i say, 2
    popz.v
    call.i tile_get_empty, 0
    push.s "tile_get_empty() = "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i tile_get_mirror, 2
    push.s "tile_get_mirror(1, 1) = "
    conv.s.v
    call.i say, 2
    popz.v
    call.i tile_get_flip, 0
    push.s "tile_get_flip() = "
    conv.s.v
    call.i say, 2
    popz.v
    call.i tile_get_rotate, 0
    push.s "tile_get_rotate() = "
    conv.s.v
    call.i say, 2
    popz.v
    ; 0x50000005: index 5, mirror and rotate set
    push.i 0x50000005
    conv.i.v
    call.i tile_get_index, 1
    push.s "tile_get_index(0x50000005) = "
    conv.s.v
    call.i say, 2
    popz.v
    push.i 0x50000005
    conv.i.v
    call.i tile_get_rotate, 1
    push.s "tile_get_rotate(0x50000005) = "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
