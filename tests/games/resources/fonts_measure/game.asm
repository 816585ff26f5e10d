; Fonts measured: a data-file font, the built-in default font and TrueType
; fonts read with FreeType: their properties, and string_width/height with
; line breaks, wrap widths (an over-long word, leading spaces, width 0).
.game name="fonts_measure" width=64 height=64 major=2

.font fnt_grid fill=0xFFFFFFFF width=128 height=64 cellwidth=8 cellheight=16 first=32 last=90 face="Grid" size=10.5 bold=1 shift=7

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    call.i font_exists, 1
    push.s "font_exists(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_name, 1
    push.s "font_get_name(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_fontname, 1
    push.s "font_get_fontname(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_size, 1
    push.s "font_get_size(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_bold, 1
    push.s "font_get_bold(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_italic, 1
    push.s "font_get_italic(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_first, 1
    push.s "font_get_first(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i font_get_last, 1
    push.s "font_get_last(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i font_exists, 1
    push.s "font_exists(5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i font_get_name, 1
    push.s "font_get_name(5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i font_get_fontname, 1
    push.s "font_get_fontname(5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i font_get_first, 1
    push.s "font_get_first(5) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i draw_get_font, 0
    push.s "draw_get_font() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    call.i draw_get_font, 0
    push.s "draw_get_font() after draw_set_font(fnt_grid) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "HELLO"
    conv.s.v
    call.i string_width, 1
    push.s "string_width(HELLO) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "HELLO"
    conv.s.v
    call.i string_height, 1
    push.s "string_height(HELLO) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 12345
    conv.i.v
    call.i string_width, 1
    push.s "string_width(12345) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "AB#CD"
    conv.s.v
    call.i string_width, 1
    push.s "string_width(AB#CD) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A\nB"
    conv.s.v
    call.i string_height, 1
    push.s "string_height(A LF B) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A\r\nB"
    conv.s.v
    call.i string_height, 1
    push.s "string_height(A CR LF B) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A\n\nB"
    conv.s.v
    call.i string_height, 1
    push.s "string_height(A LF LF B) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    push.i -1
    conv.i.v
    push.s "ABC DEF GH"
    conv.s.v
    call.i string_width_ext, 3
    push.s "string_width_ext(ABC DEF GH, -1, 30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "ABC DEF GH"
    conv.s.v
    call.i string_height_ext, 3
    push.s "string_height_ext(ABC DEF GH, 20, 30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 30
    conv.i.v
    push.i -1
    conv.i.v
    push.s "ABCDEFGHIJ"
    conv.s.v
    call.i string_width_ext, 3
    push.s "string_width_ext(ABCDEFGHIJ, -1, 30) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 14
    conv.i.v
    push.i -1
    conv.i.v
    push.s "   AB"
    conv.s.v
    call.i string_width_ext, 3
    push.s "string_width_ext(   AB, -1, 14) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.i -1
    conv.i.v
    push.s "ABC"
    conv.s.v
    call.i string_height_ext, 3
    push.s "string_height_ext(ABC, -1, 0) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.v
    call.i string_width, 1
    push.s "string_width(empty) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.v
    call.i string_height, 1
    push.s "string_height(empty) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    call.i draw_get_font, 0
    push.s "draw_get_font() after draw_set_font(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "AB"
    conv.s.v
    call.i string_width, 1
    push.s "default string_width(AB) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "AB"
    conv.s.v
    call.i string_height, 1
    push.s "default string_height(AB) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i font_get_dynamic_texture_size, 0
    push.s "font_get_dynamic_texture_size() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i font_add_get_enable_aa, 0
    push.s "font_add_get_enable_aa() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 127
    conv.i.v
    pushi.e 32
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "mono.ttf"
    conv.s.v
    call.i font_add, 6
    pop.v.v self.tt
    push.v self.tt
    push.s "font_add(mono.ttf) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_name, 1
    push.s "font_get_name(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_fontname, 1
    push.s "font_get_fontname(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_size, 1
    push.s "font_get_size(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_bold, 1
    push.s "font_get_bold(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_italic, 1
    push.s "font_get_italic(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_first, 1
    push.s "font_get_first(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_get_last, 1
    push.s "font_get_last(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i draw_set_font, 1
    popz.v
    push.s "Hello"
    conv.s.v
    call.i string_width, 1
    push.s "truetype string_width(Hello) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Hello"
    conv.s.v
    call.i string_height, 1
    push.s "truetype string_height(Hello) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Hello\nWorld!"
    conv.s.v
    call.i string_width, 1
    push.s "truetype string_width(Hello LF World!) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 60
    conv.i.v
    push.i -1
    conv.i.v
    push.s "one two three"
    conv.s.v
    call.i string_height_ext, 3
    push.s "truetype string_height_ext(one two three, -1, 60) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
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
    push.s "nothere.ttf"
    conv.s.v
    call.i font_add, 6
    pop.v.v self.gone
    pushi.e 2
    conv.i.v
    call.i font_exists, 1
    push.s "font_exists(font_add(nothere.ttf)) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.gone
    call.i draw_set_font, 1
    popz.v
    push.s "abc"
    conv.s.v
    call.i string_width, 1
    push.s "missing file string_width(abc) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 512
    conv.i.v
    call.i font_set_dynamic_texture_size, 1
    popz.v
    call.i font_get_dynamic_texture_size, 0
    push.s "font_get_dynamic_texture_size() after 512 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushb.v font_texture_page_size
    push.s "font_texture_page_size = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 256
    conv.i.v
    pop.v.v self.font_texture_page_size
    call.i font_get_dynamic_texture_size, 0
    push.s "font_get_dynamic_texture_size() after font_texture_page_size = 256: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_delete, 1
    push.s "font_delete(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tt
    call.i font_exists, 1
    push.s "font_exists(tt) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i font_set_cache_size, 2
    push.s "font_set_cache_size(fnt_grid, 4) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
