; Instances drawn without a draw event while the draw alpha is 0.5 (set in
; the draw-begin event). An untransformed instance (scales 1, angle 0, blend
; white, alpha 1) is drawn in white at the draw alpha; writing 1 to
; image_alpha or white to image_blend makes a changed instance untransformed
; again; a scaled instance is drawn with its own alpha. Instances made at
; run time start untransformed as room instances do. Each probe prints the
; application surface's pixel.
.game name="rooms_untransformed_alpha" width=64 height=64

; scr_probe(label, x, y)
.script scr_probe args=3
    push.v arg.0
    push.v arg.2
    push.v arg.1
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_green fill=0xFF00C800 width=8 height=8

.object obj_box sprite=spr_green
.object obj_realpha sprite=spr_green
.event create
    push.d 0.5
    pop.v.d self.image_alpha
    push.d 1.0
    pop.v.d self.image_alpha
.object obj_reblend sprite=spr_green
.event create
    pushi.e c_red
    pop.v.i self.image_blend
    push.i c_white
    pop.v.i self.image_blend
.object obj_scaled sprite=spr_green
.event create
    push.d 2.0
    pop.v.d self.image_yscale

.object obj_ctrl
.event create
    pushi.e obj_box
    conv.i.v
    pushi.e 48
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i instance_create, 3
    popz.v
    pushi.e obj_realpha
    conv.i.v
    pushi.e 48
    conv.i.v
    pushi.e 24
    conv.i.v
    call.i instance_create, 3
    popz.v
.event draw begin
    push.d 0.5
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
.event draw post
    push.d 1.0
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "room instance, untransformed: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 28
    conv.i.v
    push.s "image_alpha written back to 1: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 44
    conv.i.v
    push.s "image_blend written back to white: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "scaled instance, own alpha: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 52
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "made at run time: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 52
    conv.i.v
    pushi.e 28
    conv.i.v
    push.s "made at run time, image_alpha written: "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 colour=0 showcolour=1
.instance obj_box 8 8
.instance obj_realpha 24 8
.instance obj_reblend 40 8
.instance obj_scaled 8 24
.instance obj_ctrl 0 0
