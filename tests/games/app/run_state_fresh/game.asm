; What a game changes for its run only: the gesture settings, and the
; game-end code having run. The game prints the drag distance and changes
; it, then asks for its end twice in one step: the end code prints once. A
; second run in the same process (a relaunch) must print the same.
.game name="run_state_fresh" width=64 height=64 major=2

.include "../../lib/say.inc"

.gameend
    push.s "game end code"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_state
.event create
    call.i gesture_get_drag_distance, 0
    push.s "drag distance: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.v
    call.i gesture_drag_distance, 1
    popz.v
    call.i gesture_get_drag_distance, 0
    push.s "drag distance: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v
    call.i game_end, 0
    popz.v

.room rm_state width=64 height=64 speed=30
.instance obj_state 0 0
