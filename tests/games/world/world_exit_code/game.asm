; game_end with an exit code: the room end and game end events still run,
; and the process ends with the code given.
.game name="world_exit_code" width=64 height=64

.object obj_quit
.event create
    push.s "ending with 3"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    pushi.e 3
    conv.i.v
    call.i game_end, 1
    popz.v
    push.s "step goes on after game_end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event other room_end
    push.s "room end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event other game_end
    push.s "game end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_quit speed=60
.instance obj_quit 0 0
