; The application surface stretched to the window with texture interpolation
; switched on by the game, in a game without layers: the copy samples the
; surface like any texture, so the edges of a square blend. Window and room
; are 40 x 40, the surface 20 x 20 (the room at half size); the room is red
; with a green square at (10..29, 10..29), surface (5..14, 5..14). Window
; column 9 is three quarters red, column 10 three quarters green.
.game name="window_surface_copy_filtered" width=40 height=40

.include "../../lib/window_reads.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
    pushi.e 1
    conv.i.v
    call.i texture_set_interpolation, 1
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip0
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "surface inside the square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v builtin.application_surface
    push.s "surface outside it: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "window well inside the square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "window well outside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "filtered.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    call.i game_end, 0
    popz.v
skip0:
.event draw
    push.i 0x00FF00
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i scr_fill, 5
    popz.v

.room rm_main width=40 height=40 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
