; Text drawn with a data-file font whose glyphs are solid 8x16 cells
; (advance 7) into a surface and read back pixel by pixel: placement, halign
; and valign, wrap widths, CR/LF pairs, a colour gradient, a scaled and a
; turned draw. Plain text is in the start-up draw colour, black: its pixels
; show in the alpha byte.
.game name="fonts_draw" width=64 height=64 major=2

.font fnt_grid fill=0xFFFFFFFF width=128 height=64 cellwidth=8 cellheight=16 first=32 last=90 face="Grid" size=12 shift=7

; scr_pixel(label, x, y): prints the label, the place and the surface's pixel
.script scr_pixel args=3
    push.v arg.0
    push.s " ("
    conv.s.v
    push.v arg.1
    call.i string, 1
    push.s ","
    conv.s.v
    push.v arg.2
    call.i string, 1
    push.s ") = "
    conv.s.v
    push.v arg.2
    push.v arg.1
    push.v self.surf
    call.i surface_getpixel_ext, 3
    call.i string, 1
    add.v.v
    add.v.v
    add.v.v
    add.v.v
    add.v.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_fresh(): a new cleared surface as the draw target
.script scr_fresh args=0
    push.v self.surf
    call.i surface_free, 1
    popz.v
    pushi.e 48
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    push.i -1
    conv.i.v
    pop.v.v self.surf
    call.i scr_fresh, 0
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    push.s "AB"
    conv.s.v
    pushi.e 4
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i draw_text, 3
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "plain AB at 10,4"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 24
    conv.i.v
    push.s "plain AB at 10,4"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "plain AB at 10,4"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 9
    conv.i.v
    push.s "plain AB at 10,4"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "plain AB at 10,4"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    pushi.e 2
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 2
    conv.i.v
    call.i draw_set_valign, 1
    popz.v
    push.s "A"
    conv.s.v
    pushi.e 40
    conv.i.v
    pushi.e 60
    conv.i.v
    call.i draw_text, 3
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 53
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 39
    conv.i.v
    pushi.e 60
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 52
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 61
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 55
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 23
    conv.i.v
    pushi.e 55
    conv.i.v
    push.s "right/bottom A (advance 7) at 60,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_valign, 1
    popz.v
    push.s "AB"
    conv.s.v
    pushi.e 24
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i draw_text, 3
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 39
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 24
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "centre/middle AB at 32,24"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_valign, 1
    popz.v
    pushi.e 20
    conv.i.v
    push.i -1
    conv.i.v
    push.s "AB CD"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "wrapped AB CD width 20"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 14
    conv.i.v
    push.s "wrapped AB CD width 20"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "wrapped AB CD width 20"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 14
    conv.i.v
    push.s "wrapped AB CD width 20"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "wrapped AB CD width 20"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    pushi.e 14
    conv.i.v
    push.i -1
    conv.i.v
    push.s "  AB"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.i -1
    conv.i.v
    push.s "ABCDEF"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 13
    conv.i.v
    push.s "leading spaces; width 0 draws nothing"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 27
    conv.i.v
    push.s "leading spaces; width 0 draws nothing"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 28
    conv.i.v
    push.s "leading spaces; width 0 draws nothing"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 40
    conv.i.v
    push.s "leading spaces; width 0 draws nothing"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    push.s "A\r\nB\n\rC"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text, 3
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "CR LF and LF CR pairs"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "CR LF and LF CR pairs"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 34
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "CR LF and LF CR pairs"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "CR LF and LF CR pairs"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 255
    conv.i.v
    push.i 16711680
    conv.i.v
    push.i 16711680
    conv.i.v
    pushi.e 255
    conv.i.v
    push.s "ABCD"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text_colour, 8
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "gradient red to blue"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 14
    conv.i.v
    push.s "gradient red to blue"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 28
    conv.i.v
    push.s "gradient red to blue"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i scr_fresh, 0
    popz.v
    pushi.e 0
    conv.i.v
    push.d 1.5
    conv.d.v
    pushi.e 2
    conv.i.v
    push.s "A"
    conv.s.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i draw_text_transformed, 6
    popz.v
    pushi.e 90
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "A"
    conv.s.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i draw_text_transformed, 6
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 27
    conv.i.v
    pushi.e 19
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 28
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 33
    conv.i.v
    pushi.e 40
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 39
    conv.i.v
    pushi.e 55
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 33
    conv.i.v
    pushi.e 39
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 36
    conv.i.v
    pushi.e 56
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 45
    conv.i.v
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40"
    conv.s.v
    call.i scr_pixel, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
