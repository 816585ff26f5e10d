; A room that clears neither the window nor its background colour, in a game
; with layers and the aspect ratio kept (header flag 0x10). Window and room
; are 40 x 40; the application surface is 40 x 20, shown at rows 10..29. A
; background layer without a sprite fills the surface green, an instance
; draws a red square at room (0..9, 0..9) (surface rows 0..4). Post-draw
; paints a blue square (0..9, 0..4) into the upper bar in frame 1 only: with
; no clear of the window it is still there later, and the rest of the bar
; keeps the black the window started with.
.game name="window_no_display_clear_v2" width=40 height=40 major=2 flags=0x10

.include "../../lib/window_reads.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip0
    pushi.e 2
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "bar, under frame 1's square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "image, red square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "image, layer colour: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v builtin.application_surface
    push.s "surface, red square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v builtin.application_surface
    push.s "surface, layer colour: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "window.png"
    conv.s.v
    call.i screen_save_part, 5
    popz.v
    push.s "image.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    call.i game_end, 0
    popz.v
skip0:
.event draw
    push.i 0x0000FF
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
.event draw pre
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip1
    pushi.e 2
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "pre 2, bar under frame 1's square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
skip1:
.event draw post
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip2
    push.i 0xFF0000
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip2:

.room rm_main width=40 height=40 speed=60 colour=0x808080 showcolour=0 cleardisplay=0
.layer Actors instances depth=0
.instance obj_ctrl 0 0
.layer Back background depth=100 colour=0xFF00FF00
