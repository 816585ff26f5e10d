; The frame-rate statistics are told on the console at every display reset
; (display_reset asks for one at the next frame start) and at program end,
; whether or not the frame-rate graph was ever shown.
.game name="fps_stats_printed" width=64 height=64

.object obj_test
.event create
    pushi.e 0
    pop.v.i self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.s "frame "
    conv.s.v
    push.v self.frames
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.frames
    pushi.e 1
    cmp.i.v eq
    bf not_first
    push.s "display_reset"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i display_reset, 2
    popz.v
not_first:
    push.v self.frames
    pushi.e 3
    cmp.i.v ge
    bf keep_going
    call.i game_end, 0
    popz.v
keep_going:

.room rm_main width=64 height=64 speed=30
.instance obj_test 0 0
