; The textures of fonts as scripts name them: a data-file font's page
; entry (with its place on the page), a TrueType font's glyph cache (a
; texture id of its own, whole: uvs 0, 0, 1, 1) and the refusal for a font
; that does not exist. Text in the TrueType font draws through the cache,
; and the cache texture itself is then drawn by its id.
.game name="font3_texture" width=128 height=64
.sprite spr_block fill=0xFFFF0000 width=16 height=16
.font fnt_grid fill=0xFFFFFFFF width=128 height=64 cellwidth=8 cellheight=16 first=32 last=90 face="Grid" size=12 shift=7

.object obj_fonts
.event step
    push.s "data font texture is a page entry: "
    conv.s.v
    push.i fnt_grid
    conv.i.v
    call.i font_get_texture, 1
    push.i 536870912
    cmp.i.v ge
    conv.b.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "data font uvs: "
    conv.s.v
    push.i fnt_grid
    conv.i.v
    call.i font_get_uvs, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 127
    conv.i.v
    pushi.e 32
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 16
    conv.i.v
    push.s "mono.ttf"
    conv.s.v
    call.i font_add, 6
    pop.v.v self.ttf
    push.v self.ttf
    call.i font_get_texture, 1
    pop.v.v self.tex
    push.s "truetype texture is an id: "
    conv.s.v
    push.v self.tex
    push.i 536870912
    cmp.i.v lt
    conv.b.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "truetype texture is live: "
    conv.s.v
    push.v self.tex
    pushi.e 0
    cmp.i.v ge
    conv.b.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "truetype uvs: "
    conv.s.v
    push.v self.ttf
    call.i font_get_uvs, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "cache texture uv width: "
    conv.s.v
    push.v self.tex
    call.i texture_get_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "missing font: "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i font_get_texture, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.v self.ttf
    call.i draw_set_font, 1
    popz.v
    push.i c_white
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.s "Abc"
    conv.s.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i draw_text, 3
    popz.v
    push.v self.tex
    pushi.e 5
    conv.i.v
    call.i draw_primitive_begin_texture, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i draw_vertex_texture, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 128
    conv.i.v
    call.i draw_vertex_texture, 4
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i draw_vertex_texture, 4
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 64
    conv.i.v
    pushi.e 128
    conv.i.v
    call.i draw_vertex_texture, 4
    popz.v
    call.i draw_primitive_end, 0
    popz.v
    push.s "cache.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_fonts width=128 height=64 speed=60
.instance obj_fonts 0 0
