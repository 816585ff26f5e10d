; Text drawn with a data-file font whose glyphs are solid 8x16 cells
; (advance 7) into a surface and read back pixel by pixel: placement, halign
; and valign, wrap widths, CR/LF pairs, a colour gradient, a scaled and a
; turned draw. Plain text is in the start-up draw colour, black: its pixels
; show in the alpha byte.
.game name="fonts_draw" width=64 height=64 major=2

.font fnt_grid fill=0xFFFFFFFF width=128 height=64 cellwidth=8 cellheight=16 first=32 last=90 face="Grid" size=12 shift=7

; scr_say(text, value): prints text followed by value
.script scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "plain AB at 10,4 (10,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 24
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "plain AB at 10,4 (24,19) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "plain AB at 10,4 (25,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "plain AB at 10,4 (9,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "plain AB at 10,4 (10,20) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    pushi.e 52
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (52,24) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 39
    conv.i.v
    pushi.e 59
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (59,39) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 51
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (51,30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 60
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (60,30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 55
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (55,40) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 23
    conv.i.v
    pushi.e 55
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "right/bottom A at 60,40 (55,23) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    pushi.e 24
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (24,16) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 38
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (38,31) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 23
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (23,20) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 39
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (39,20) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (30,15) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "centre/middle AB at 32,24 (30,32) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "wrapped AB CD width 20 (0,0) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "wrapped AB CD width 20 (14,15) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "wrapped AB CD width 20 (0,16) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 31
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "wrapped AB CD width 20 (14,31) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "wrapped AB CD width 20 (20,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "leading spaces; width 0 draws nothing (13,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "leading spaces; width 0 draws nothing (14,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 27
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "leading spaces; width 0 draws nothing (27,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "leading spaces; width 0 draws nothing (40,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "CR LF and LF CR pairs (2,2) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "CR LF and LF CR pairs (2,18) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 34
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "CR LF and LF CR pairs (2,34) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "gradient red to blue (0,0) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 14
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "gradient red to blue (14,8) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 28
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "gradient red to blue (28,15) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (4,4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 27
    conv.i.v
    pushi.e 19
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (19,27) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (20,10) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 28
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (4,28) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 33
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (40,33) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 26
    conv.i.v
    pushi.e 55
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (55,26) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 33
    conv.i.v
    pushi.e 39
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (39,33) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 56
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "scaled 2x1.5 at 4,4; turned 90 at 40,40 (56,30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
