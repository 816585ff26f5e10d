; A surface drawn, cleared to another colour as a target and drawn again
; while the texture is still bound from the first draw: the second copy shows
; the new colour. A surface cleared and read before anything else touches it
; reads the clear colour. Each frame: blue, drawn at (0, 0); red, drawn at
; (8, 0).
.game name="frame_cleared_surface_reuse" width=16 height=8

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
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.r
    ; cleared and read back with nothing drawn in between
    push.v self.r
    call.i surface_set_target, 1
    popz.v
    push.i 65280
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.r
    call.i surface_getpixel, 3
    push.s "cleared surface pixel: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 3
    cmp.i.v eq
    bf going
    push.s "reuse.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
going:
.event draw
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.i 16711680
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.s
    call.i draw_surface, 3
    popz.v
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.i 255
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.s
    call.i draw_surface, 3
    popz.v

.room rm_main width=16 height=8 speed=60 colour=0x404040 showcolour=1
.instance obj_ctrl 0 0
