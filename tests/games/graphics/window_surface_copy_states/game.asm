; Render states a game leaves set reach the copy of the application surface
; to the window only as far as that copy lets them, in a game without layers.
; Window and room are 40 x 30, the window colour grey. In frames 1 and 2 the
; draw-end event clears the surface to blue with alpha 0, which frame 1's
; copy puts on the window as it is. In frame 2 it then switches on the
; alpha test (reference 128), additive blending and a colour write mask
; without alpha. The copy to the window draws without blending and without
; the alpha test, so the blue pixels of alpha 0 arrive, but through the mask:
; the window keeps the alpha of the grey it was cleared to first. Draw GUI's
; yellow square (30..39, 20..29) is added to the blue under it: white.
; Everything is set back at the end of Draw GUI.
.game name="window_surface_copy_states" width=40 height=30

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
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip0
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "window after frame 1's copy: "
    conv.s.v
    call.i scr_px, 3
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "window under the copy: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "window under Draw GUI's square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "surface: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.s "copied.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip1:
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip2
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "a frame later, green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "a frame later, yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    call.i game_end, 0
    popz.v
skip2:
.event draw
    push.i 0x00FF00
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
.event draw end
    push.v self.f
    pushi.e 2
    cmp.i.v le
    bf skip3
    pushi.e 0
    conv.i.v
    push.i 0xFF0000
    conv.i.v
    call.i draw_clear_alpha, 2
    popz.v
skip3:
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip4
    pushi.e 1
    conv.i.v
    call.i draw_set_alpha_test, 1
    popz.v
    pushi.e 128
    conv.i.v
    call.i draw_set_alpha_test_ref_value, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_blend_mode, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i draw_set_colour_write_enable, 4
    popz.v
skip4:
.event draw gui
    push.i 0x00FFFF
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_alpha_test, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_blend_mode, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i draw_set_colour_write_enable, 4
    popz.v

.room rm_main width=40 height=30 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
