; What a game sets in the graphics module holds for its run only: the GUI
; size, the draw alpha, the surfaces' depth buffers and the surface target
; it left set when it ended. The game prints them, changes them, and ends in
; a draw event with a surface still set as the target. A second run in the
; same process (a relaunch) must print the same.
.game name="graphics_state_fresh" width=64 height=64 major=2

.include "../../lib/say.inc"

.object obj_state
.event create
    call.i surface_get_target, 0
    push.s "target: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i display_get_gui_width, 0
    push.s "gui width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i draw_get_alpha, 0
    push.s "alpha: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i surface_get_depth_disable, 0
    push.s "surface depth disabled: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    conv.i.v
    call.i surface_depth_disable, 1
    popz.v
    push.i 50
    conv.i.v
    push.i 100
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
    push.d 0.5
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
    call.i display_get_gui_width, 0
    push.s "gui width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event draw
    push.i 8
    conv.i.v
    push.i 8
    conv.i.v
    call.i surface_create, 2
    call.i surface_set_target, 1
    popz.v
    call.i surface_get_target, 0
    push.s "drawing into: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_state width=64 height=64 speed=30
.instance obj_state 0 0
