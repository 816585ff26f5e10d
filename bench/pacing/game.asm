; 300 frames at room speed 60, then game_end: five seconds when the main
; loop holds the room speed.
.game name="pacing" width=64 height=64

.object obj_clock
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.i 300
    conv.i.v
    cmp.v.v ge
    bf going
    push.s "frame 300"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_clock speed=60
.instance obj_clock 0 0
