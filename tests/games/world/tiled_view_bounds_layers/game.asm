; Tiled draws cover the view, not only the room, in a version-2 game: a
; 32 x 32 room seen through a 64 x 64 camera view that starts at (-16, -16).
; The first frame tiles a sprite with draw_sprite_tiled, the second another
; with draw_background_tiled (a sprite in these games); each post-draw event
; prints a pixel left of and above the room, one inside it and one right of
; and below it. For the third frame the view's camera gets a perspective
; projection that shows the same 64 x 64 area at depth 0: under it a tiled
; draw is one image, at (12, 12)-(20, 20).
.game name="tiled_view_bounds_layers" width=64 height=64 major=2

; scr_probe(label, x, y): prints the application surface's pixel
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

; scr_probes(what): the three pixels
.script scr_probes args=1
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v arg.0
    push.s " before the room (-12, -12): "
    conv.s.v
    add.v.v
    call.i scr_probe, 3
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    push.v arg.0
    push.s " in the room (16, 16): "
    conv.s.v
    add.v.v
    call.i scr_probe, 3
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e 60
    conv.i.v
    push.v arg.0
    push.s " past the room (44, 44): "
    conv.s.v
    add.v.v
    call.i scr_probe, 3
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_perspective(): view 0's camera looks at the room's centre (16, 16)
; from z = -64 through a perspective of 32 x 32 at the near plane 32, which
; shows 64 x 64 at depth 0
.script scr_perspective args=0
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.d -64.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i matrix_build_lookat, 9
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_set_view_mat, 2
    popz.v
    push.d 32000.0
    conv.d.v
    push.d 32.0
    conv.d.v
    push.d 32.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i matrix_build_projection_perspective, 4
    pushi.e 0
    conv.i.v
    call.i view_get_camera, 1
    call.i camera_set_proj_mat, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_tile fill=0xFF00C800 width=8 height=8
.sprite bg_tile fill=0xFFC80000 width=8 height=8

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.steps
.event step
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 3
    cmp.i.v eq
    bf not_third
    call.i scr_perspective, 0
    popz.v
not_third:
    push.v self.steps
    pushi.e 4
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:
.event draw
    push.v self.steps
    pushi.e 2
    cmp.i.v eq
    bt background
    push.v self.steps
    pushi.e 3
    cmp.i.v eq
    bt one_image
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_tile
    conv.i.v
    call.i draw_sprite_tiled, 4
    popz.v
    b drawn
background:
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e bg_tile
    conv.i.v
    call.i draw_background_tiled, 3
    popz.v
    b drawn
one_image:
    pushi.e 12
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_tile
    conv.i.v
    call.i draw_sprite_tiled, 4
    popz.v
drawn:
.event draw post
    push.v self.steps
    pushi.e 1
    cmp.i.v eq
    bf second
    push.s "sprite"
    conv.s.v
    call.i scr_probes, 1
    popz.v
    b done
second:
    push.v self.steps
    pushi.e 3
    cmp.i.v eq
    bf background_probes
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "3D camera, beside the image (-12, -12): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 18
    conv.i.v
    push.s "3D camera, in the room beside the image (2, 2): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    push.s "3D camera, the image (16, 16): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    b done
background_probes:
    push.v self.steps
    pushi.e 2
    cmp.i.v eq
    bf done
    push.s "background"
    conv.s.v
    call.i scr_probes, 1
    popz.v
done:

.room rm_main width=32 height=32 colour=0 showcolour=1 views=1
.view 0 visible=1 x=-16 y=-16 w=64 h=64 portx=0 porty=0 portw=64 porth=64
.instance obj_ctrl 0 0
