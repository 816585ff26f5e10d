; Culling through a view (a room without layers): the view shows room
; x 16 to 48 twice enlarged; the culling rectangle reaches 0.999 past each
; edge, truncated (x 15 to 48). Two sprites have their origin moved 20 pixels
; to the side after loading, so their images fall well inside the view
; while their positions lie outside it: an instance whose position is
; within the radius the sprite was loaded with (6 for 4 x 4) of the
; rectangle is drawn, one half a pixel further out is not.
.game name="sprite_view_cull_v1" width=64 height=64

.sprite spr_l fill=0xFFFF0000 width=4 height=4 xorigin=0 yorigin=0
.sprite spr_r fill=0xFFFF0000 width=4 height=4 xorigin=0 yorigin=0
.sprite spr_c fill=0xFFFF0000 width=4 height=4 xorigin=0 yorigin=0

.include "../lib/texel_probe.inc"

.object obj_l sprite=spr_l
.object obj_r sprite=spr_r
.object obj_e sprite=spr_c
.object obj_ctl
.event create
    pushi.e 0
    conv.i.v
    pushi.e -20
    conv.i.v
    pushi.e spr_l
    conv.i.v
    call.i sprite_set_offset, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e spr_r
    conv.i.v
    call.i sprite_set_offset, 3
    popz.v
.event draw post
    pushi.e 6
    conv.i.v
    pushi.e 28
    conv.i.v
    push.v builtin.application_surface
    push.s "inside by the radius, left"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 28
    conv.i.v
    push.v builtin.application_surface
    push.s "past the radius, left"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v builtin.application_surface
    push.s "inside by the radius, right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 42
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    push.s "past the radius, right"
    conv.s.v
    call.i scr_px, 4
    popz.v
    pushi.e 54
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v builtin.application_surface
    push.s "plain"
    conv.s.v
    call.i scr_px, 4
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=32 speed=30 colour=0x000000 showcolour=1 views=1
.view 0 visible=1 x=16 y=0 w=32 h=32 portx=0 porty=0 portw=64 porth=64
.instance obj_l 9 2
.instance obj_l 9 8
.instancecode
    push.d 8.5
    pop.v.d self.x
.instance obj_r 54 14
.instance obj_r 54 20
.instancecode
    push.d 54.5
    pop.v.d self.x
.instance obj_e 20 26
.instance obj_ctl 0 0
