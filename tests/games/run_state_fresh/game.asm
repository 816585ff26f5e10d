; The game-end code runs once a run: the step asks for the end twice and
; the code prints once. A second run in the same process (a relaunch) runs
; it again.
.game name="run_game_end_once" width=64 height=64

.gameend
    push.s "game end code"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_ender
.event step
    call.i game_end, 0
    popz.v
    call.i game_end, 0
    popz.v

.room rm_end width=64 height=64 speed=30
.instance obj_ender 0 0
