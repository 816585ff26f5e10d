; The transparent rows a TrueType glyph's cell has above its ink are part of
; the glyph's quad: with blending off they overwrite what is beneath with
; the draw colour at alpha 0, and with the default blending they leave it as
; it was (the renderer may then leave them out). "a" is drawn in green at
; the line's top onto a red surface, once with blending off and once on; the
; pixel at (3, 1), above the letter's ink and inside its quad, is printed
; (surface_getpixel_ext) and so is one beside the quad, red in both.
.game name="font_glyph_blank_rows" width=64 height=32 major=2
.include "../../lib/say.inc"

.script scr_draw_a args=1
    ; argument 0: blending on (1) or off (0)
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_red
    conv.i.v
    call.i draw_clear_alpha, 2
    popz.v
    push.v arg.0
    call.i gpu_set_blendenable, 1
    popz.v
    push.i c_lime
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.s "a"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 1
    conv.i.v
    call.i gpu_set_blendenable, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.script scr_show args=1
    ; argument 0: the label
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.v arg.0
    push.s " above the ink: "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.v arg.0
    push.s " beside the quad: "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_text
.event draw
    pushi.e 127
    conv.i.v
    pushi.e 32
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "mono.ttf"
    conv.s.v
    call.i font_add, 6
    call.i draw_set_font, 1
    popz.v
    pushi.e 32
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    pushi.e 0
    conv.i.v
    call.i scr_draw_a, 1
    popz.v
    push.s "blending off"
    conv.s.v
    call.i scr_show, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i scr_draw_a, 1
    popz.v
    push.s "blending on"
    conv.s.v
    call.i scr_show, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=32 colour=0 showcolour=1
.layer Instances instances depth=0
.instance obj_text 0 0
