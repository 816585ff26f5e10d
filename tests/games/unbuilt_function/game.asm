; A game that names a built-in this program does not register (the Steam
; functions): loading stops with the load error and exit code 1, and no
; code of the game runs.
.game name="unbuilt_function" width=64 height=64

.object obj_caller
.event create
    push.s "create ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i steam_initialised, 0
    popz.v

.room rm_first speed=60
.instance obj_caller 0 0
