; A room without layers drawn into the application surface and read back
; in the post-draw event: a background slot tiled across the top, an
; instance with a sprite and no draw event, one whose draw event draws
; nothing, a foreground slot drawn over an instance, and tiles in front of
; and behind an instance (given front first: drawn deepest first).
.game name="rooms_default_draw_legacy" width=64 height=64

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.background bg_blue fill=0xFF0000C8 width=8 height=8
.background bg_red fill=0xFFC80000 width=8 height=8
.sprite spr_green fill=0xFF00C800 width=8 height=8 xorigin=4 yorigin=4

.object obj_box sprite=spr_green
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
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "below it, the room colour (40, 20): "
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
    pushi.e 58
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "foreground over the instance (4, 58): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 58
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "instance beside the foreground (10, 58): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "tile behind the instance (25, 25): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 33
    conv.i.v
    pushi.e 33
    conv.i.v
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    push.s "tile in front of the instance (33, 33): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 colour=0 showcolour=1
.roombackground 0 image=bg_blue visible=1 foreground=0 x=3 y=0 htiled=1 vtiled=0
.roombackground 1 image=bg_red visible=1 foreground=1 x=0 y=56 htiled=0 vtiled=0
.instance obj_box 30 30
.instance obj_box 8 60
.instance obj_drawn 50 50
.instance obj_ctrl 0 0
.tile bg_blue 32 32 left=0 top=0 w=8 h=8 depth=-10
.tile bg_red 24 24 left=0 top=0 w=8 h=8 depth=10
