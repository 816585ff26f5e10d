; The options INI beside the game reaches its users: "Trace" turns on the
; interpreter's trace, which names every code entry as it starts.
.game name="options_ini" width=64 height=64

.object obj_ctrl
.event create
    push.s "created"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
