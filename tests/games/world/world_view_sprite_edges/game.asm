; The default draw through a view that shows a 32 x 32 part of the room
; (from x 16) scaled up twice into the window: sprites that straddle the
; view's edges are drawn in part (not culled), one wholly outside is not,
; one with its origin far outside its image (blue) is drawn where its image
; falls.
.game name="world_view_sprite_edges" width=64 height=64

.sprite spr_w fill=0xFFFFFFFF width=8 height=8 xorigin=0 yorigin=0
.sprite spr_far fill=0xFF0000FF width=8 height=8 xorigin=40 yorigin=0

.include "../../lib/say.inc"

; scr_pixel(label, x, y): prints the application surface's pixel
.script scr_pixel args=3
    push.v arg.2
    push.v arg.1
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.v arg.0
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_white sprite=spr_w
.object obj_far sprite=spr_far
.object obj_reader
.event draw post
    ; room x 10 .. 17 straddles the view's left edge (16): room 16 .. 17
    ; lands at window 0 .. 3
    pushi.e 9
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "left straddler inside "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 6
    conv.i.v
    push.s "left straddler beyond its image "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    ; room x 44 .. 51 straddles the right edge (48): window 56 .. 63
    pushi.e 9
    conv.i.v
    pushi.e 62
    conv.i.v
    push.s "right straddler inside "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 53
    conv.i.v
    push.s "right straddler before its image "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    ; room y 28 .. 35 straddles the bottom edge (32): window y 56 .. 63
    ; (x 24 .. 31: window 16 .. 31)
    pushi.e 60
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "bottom straddler inside "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    ; the far-origin sprite at room x 70 draws its image at 30 .. 37:
    ; window 28 .. 43
    pushi.e 33
    conv.i.v
    pushi.e 36
    conv.i.v
    push.s "far-origin sprite "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    ; a white sprite at room x 60 is wholly outside: nothing at window 63, 40
    pushi.e 40
    conv.i.v
    pushi.e 63
    conv.i.v
    push.s "right edge where nothing is "
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=128 height=64 speed=30 colour=0x000000 showcolour=1 views=1
.view 0 visible=1 x=16 y=0 w=32 h=32 portx=0 porty=0 portw=64 porth=64
.instance obj_white 10 2
.instance obj_white 44 2
.instance obj_white 24 28
.instance obj_far 70 14
.instance obj_white 60 20
.instance obj_reader 0 0
