; Text drawn with a TrueType font (fonts-dejavu-core's mono face beside the
; game), a data-file font and a sprite font, saved as one frame: left,
; right and centred/middle alignment, a CR LF pair, a wrap width with
; leading spaces, an over-long word, a width of 0 (draws nothing), a colour
; gradient and a turned draw. string_width and string_height of the drawn
; texts are printed beside.
.game name="font3_text" width=160 height=160 major=2
.sprite spr_digits fill=0xFF00FFFF width=24 height=8 frames=3
.font fnt_grid fill=0xFFFFFFFF width=128 height=64 cellwidth=8 cellheight=16 first=32 last=90 face="Grid" size=12 shift=7

.object obj_text
.event step
    pushi.e 127
    conv.i.v
    pushi.e 32
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "mono.ttf"
    conv.s.v
    call.i font_add, 6
    pop.v.v self.ttf
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 48
    conv.i.v
    push.i spr_digits
    conv.i.v
    call.i font_add_sprite, 4
    pop.v.v self.digits
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.i c_white
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.v self.ttf
    call.i draw_set_font, 1
    popz.v
    push.s "Left\r\nCRLF"
    conv.s.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 2
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    push.s "Right"
    conv.s.v
    pushi.e 2
    conv.i.v
    pushi.e 158
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_valign, 1
    popz.v
    push.s "Mid"
    conv.s.v
    pushi.e 40
    conv.i.v
    pushi.e 80
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_halign, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_valign, 1
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "  lead spaces wrap"
    conv.s.v
    pushi.e 52
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "Overlongword"
    conv.s.v
    pushi.e 52
    conv.i.v
    pushi.e 62
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "Zero"
    conv.s.v
    pushi.e 70
    conv.i.v
    pushi.e 62
    conv.i.v
    call.i draw_text_ext, 5
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_red
    conv.i.v
    push.i c_blue
    conv.i.v
    push.i c_blue
    conv.i.v
    push.i c_red
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "Gradient"
    conv.s.v
    pushi.e 104
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_text_ext_colour, 10
    popz.v
    pushi.e 45
    conv.i.v
    push.d 1.5
    conv.d.v
    push.d 1.5
    conv.d.v
    push.s "Turn"
    conv.s.v
    pushi.e 120
    conv.i.v
    pushi.e 110
    conv.i.v
    call.i draw_text_transformed, 6
    popz.v
    push.i fnt_grid
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    push.s "AB"
    conv.s.v
    pushi.e 130
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_text, 3
    popz.v
    push.v self.digits
    call.i draw_set_font, 1
    popz.v
    push.s "0120"
    conv.s.v
    pushi.e 134
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i draw_text, 3
    popz.v
    push.s "text.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.v self.ttf
    call.i draw_set_font, 1
    popz.v
    push.s "width Left: "
    conv.s.v
    push.s "Left"
    conv.s.v
    call.i string_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "height of two lines: "
    conv.s.v
    push.s "Left\r\nCRLF"
    conv.s.v
    call.i string_height, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "width Mid: "
    conv.s.v
    push.s "Mid"
    conv.s.v
    call.i string_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "wrapped height: "
    conv.s.v
    pushi.e 60
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "  lead spaces wrap"
    conv.s.v
    call.i string_height_ext, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "over-long word width: "
    conv.s.v
    pushi.e 20
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "Overlongword"
    conv.s.v
    call.i string_width_ext, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "width 0 height: "
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    push.s "Zero"
    conv.s.v
    call.i string_height_ext, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.i fnt_grid
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    push.s "grid width AB: "
    conv.s.v
    push.s "AB"
    conv.s.v
    call.i string_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.digits
    call.i draw_set_font, 1
    popz.v
    push.s "digits width 0120: "
    conv.s.v
    push.s "0120"
    conv.s.v
    call.i string_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_text width=160 height=160 speed=60
.instance obj_text 0 0
