; A surface set as a further colour target (slot 1) while the window's back
; buffer is target 0, from the Draw GUI event: the back buffer keeps what was
; drawn into it before and takes what is drawn after, frame after frame.
.game name="frame_back_buffer_targets" width=32 height=32

.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.steps
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s
.event step
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 4
    cmp.i.v eq
    bf going
    push.s "targets.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 6
    conv.i.v
    call.i draw_getpixel_ext, 2
    push.s "screen pixel in the green square: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i draw_getpixel_ext, 2
    push.s "screen pixel in the red square: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
going:
.event draw gui
    ; a green square on the back buffer before the surface joins
    push.i 65280
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_rectangle, 5
    popz.v
    push.v self.steps
    pushi.e 2
    cmp.i.v eq
    bf joined
    push.v self.s
    pushi.e 1
    conv.i.v
    call.i surface_set_target_ext, 2
    popz.v
joined:
    ; then a red one overlapping it
    push.i 255
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_rectangle, 5
    popz.v

.room rm_main width=32 height=32 speed=60 colour=0x404040 showcolour=1
.instance obj_ctrl 0 0
