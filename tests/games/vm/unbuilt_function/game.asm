; A game that names a function this program does not have (a name no
; built-in family carries): loading stops with the load error and exit
; code 1, and no code of the game runs.
.game name="unbuilt_function" width=64 height=64

.object obj_caller
.event create
    push.s "create ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i function_nobody_registers, 0
    popz.v

.room rm_first speed=60
.instance obj_caller 0 0
