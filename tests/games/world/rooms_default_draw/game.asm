; A version-2 room drawn into the application surface and read back in
; the post-draw event: a stretched background layer behind a horizontally
; tiled one, instances with sprites and no draw event (drawn with their
; image values), an instance whose draw event draws nothing, an invisible
; instance, and a sprite element on an asset layer.
.game name="rooms_default_draw" width=64 height=64 major=2

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.sprite spr_blue fill=0xFF0000C8 width=8 height=8 xorigin=3 yorigin=5
.sprite spr_red fill=0xFFC80000 width=4 height=4
.sprite spr_green fill=0xFF00C800 width=8 height=8 xorigin=4 yorigin=4

.object obj_box sprite=spr_green
.object obj_hidden sprite=spr_green visible=0
.object obj_drawn sprite=spr_green
.event draw
    pushi.e 0
    conv.i.v
    popz.v

.object obj_ctrl
.event draw post
    pushi.e 4
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "tiled background row (40, 4): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "below the tiled row, stretched background (40, 12): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "instance without draw event (30, 30): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 38
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "its x and y scale 2 (38, 38): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 50
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "instance with an empty draw event (50, 50): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 48
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "sprite element (8, 48): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 56
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "invisible instance (20, 56): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 colour=0 showcolour=1
.layer Sprites assets depth=50
.layersprite spr_green 8 48
.layer Actors instances depth=100
.instance obj_box 30 30
.instance obj_box 38 38 xscale=2 yscale=2
.instance obj_drawn 50 50
.instance obj_hidden 20 56
.instance obj_ctrl 0 0
.layer Tiled background depth=300 sprite=spr_blue htiled=1 x=5 y=0
.layer Stretched background depth=400 sprite=spr_red stretch=1
