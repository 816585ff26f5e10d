; Sprite fonts: a font made from a three-frame sprite of solid 8 x 8 green
; frames, measured with string_width and string_height and drawn into a
; surface that is read back pixel by pixel; the refusals of the add and
; replace built-ins (reported errors make the exit code 1).
.game name="sprite_fonts" width=64 height=64 major=2

.sprite spr_abc fill=0xFF00FF00 width=24 height=8 frames=3

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ABC"
    conv.s.v
    push.i spr_abc
    conv.i.v
    call.i font_add_sprite_ext, 4
    pop.v.v self.f
    push.v self.f
    call.i font_exists, 1
    push.s "ext ABC exists "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i font_get_first, 1
    push.s "ext ABC first "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i font_get_last, 1
    push.s "ext ABC last "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i font_get_name, 1
    push.s "ext ABC name "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i draw_set_font, 1
    popz.v
    push.s "AB"
    conv.s.v
    call.i string_width, 1
    push.s "width AB "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A B"
    conv.s.v
    call.i string_width, 1
    push.s "width A B (space as wide as the widest) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "AxB"
    conv.s.v
    call.i string_width, 1
    push.s "width AxB (no glyph for x) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "A"
    conv.s.v
    call.i string_height, 1
    push.s "height A "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 48
    conv.i.v
    push.i spr_abc
    conv.i.v
    call.i font_add_sprite, 4
    pop.v.v self.g
    push.v self.g
    call.i font_get_first, 1
    push.s "digits first "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i font_get_last, 1
    push.s "digits last "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i draw_set_font, 1
    popz.v
    push.s "012"
    conv.s.v
    call.i string_width, 1
    push.s "width 012 proportional sep 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "0 2"
    conv.s.v
    call.i string_width, 1
    push.s "width 0 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 48
    conv.i.v
    pushi.e 999
    conv.i.v
    call.i font_add_sprite, 4
    push.s "no sprite "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "AB"
    conv.s.v
    pushi.e 999
    conv.i.v
    call.i font_add_sprite_ext, 4
    push.s "no sprite ext "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 65
    conv.i.v
    push.i spr_abc
    conv.i.v
    pushi.e 50
    conv.i.v
    call.i font_replace_sprite, 5
    push.s "replace past the end "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 65
    conv.i.v
    pushi.e 999
    conv.i.v
    push.v self.g
    call.i font_replace_sprite, 5
    push.s "replace from no sprite "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i font_delete, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "XYZ"
    conv.s.v
    push.i spr_abc
    conv.i.v
    push.v self.g
    call.i font_replace_sprite_ext, 5
    push.s "replace deleted "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i font_exists, 1
    push.s "replaced exists "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i font_get_first, 1
    push.s "replaced first "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i font_get_name, 1
    push.s "replaced name "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    push.v self.f
    call.i draw_set_font, 1
    popz.v
    push.i 16777215
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.s "A B"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_text, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "AB"
    conv.s.v
    pushi.e 0
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i draw_text_transformed, 6
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 0,0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 7
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 7,7 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 8
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 8,4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 9,4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 15
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 15,4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 20,0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 27
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 27,7 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 28
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 28,4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 4,8 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 40,15 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 47
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 47,15 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 48
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 48,8 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 50
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 50,15 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "pixel 40,16 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ABC D"
    conv.s.v
    push.i spr_abc
    conv.i.v
    call.i font_add_sprite_ext, 4
    pop.v.v self.h
    push.v self.h
    call.i font_get_first, 1
    push.s "map with a space first "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    call.i font_get_last, 1
    push.s "map with a space last "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    call.i draw_set_font, 1
    popz.v
    push.s "A B"
    conv.s.v
    call.i string_width, 1
    push.s "map with a space, width A B "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
