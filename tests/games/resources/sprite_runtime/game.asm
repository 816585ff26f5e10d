; Sprites and backgrounds made while the game runs: a strip loaded from a
; PNG file of the game's folder, its box and collision mask, duplicate,
; merge, frames and strips saved and loaded back (the saved frame with its
; background colour removed, so its box shows its pixels came back), deletion,
; a background made from a colour, saved and loaded back, and copies of a
; data-file sprite and background, which (unlike their sources) can be saved.
.game name="sprite_runtime_test" width=64 height=64

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

; A sprite and a background of the data file: their frames live on texture
; pages until a duplicate reads them back.
.sprite spr_file "strip.png" frames=2
.background bg_file "strip.png"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "strip.png"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.s
    push.v self.s
    call.i real, 1
    push.s "s = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_number, 1
    push.s "number "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_width, 1
    push.s "width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_height, 1
    push.s "height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_left, 1
    push.s "bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_top, 1
    push.s "bbox_top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_right, 1
    push.s "bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_bottom, 1
    push.s "bbox_bottom "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_mode, 1
    push.s "bbox_mode "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_precise, 1
    push.s "precise "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_name, 1
    push.s "name "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "missing.png"
    conv.s.v
    call.i sprite_add, 6
    push.s "missing file "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 13
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.s
    call.i sprite_collision_mask, 9
    popz.v
    push.v self.s
    call.i sprite_get_bbox_left, 1
    push.s "masked bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_top, 1
    push.s "masked bbox_top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_right, 1
    push.s "masked bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_bbox_bottom, 1
    push.s "masked bbox_bottom "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_get_precise, 1
    push.s "masked precise "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i sprite_duplicate, 1
    pop.v.v self.d
    push.v self.d
    call.i real, 1
    push.s "d = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    push.v self.d
    call.i sprite_merge, 2
    popz.v
    push.v self.d
    call.i sprite_get_number, 1
    push.s "merged number "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "frame1.png"
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.s
    call.i sprite_save, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "frame1.png"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.t
    push.v self.t
    call.i real, 1
    push.s "t = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_number, 1
    push.s "saved frame number "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_width, 1
    push.s "saved frame width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_bbox_left, 1
    push.s "saved frame bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_bbox_top, 1
    push.s "saved frame bbox_top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_bbox_right, 1
    push.s "saved frame bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_xoffset, 1
    push.s "saved frame xoffset "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_yoffset, 1
    push.s "saved frame yoffset "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "strip4.png"
    conv.s.v
    push.v self.d
    call.i sprite_save_strip, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "strip4.png"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.u
    push.v self.u
    call.i real, 1
    push.s "u = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.u
    call.i sprite_get_number, 1
    push.s "saved strip number "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.u
    call.i sprite_get_width, 1
    push.s "saved strip width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_delete, 1
    push.s "delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_exists, 1
    push.s "exists after delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_get_width, 1
    push.s "width after delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    call.i sprite_delete, 1
    push.s "delete again "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "strip.png"
    conv.s.v
    call.i sprite_add, 6
    push.s "next add "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 6
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.s
    call.i sprite_set_offset, 3
    popz.v
    push.v self.s
    call.i sprite_get_xoffset, 1
    push.s "xoffset "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i c_red
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i background_create_colour, 3
    pop.v.v self.b
    push.v self.b
    call.i real, 1
    push.s "b = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.b
    call.i background_get_width, 1
    push.s "background width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "bg.png"
    conv.s.v
    push.v self.b
    call.i background_save, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "bg.png"
    conv.s.v
    call.i background_add, 3
    pop.v.v self.c
    push.v self.c
    call.i real, 1
    push.s "c = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i background_get_width, 1
    push.s "added background width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i background_get_height, 1
    push.s "added background height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "nothere.png"
    conv.s.v
    call.i background_add, 3
    push.s "missing background "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i background_delete, 1
    push.s "background delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.c
    call.i background_exists, 1
    push.s "background exists after delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "file0.png"
    conv.s.v
    pushi.e 0
    conv.i.v
    push.i spr_file
    conv.i.v
    call.i sprite_save, 3
    popz.v
    push.i spr_file
    conv.i.v
    call.i sprite_duplicate, 1
    pop.v.v self.e
    push.v self.e
    call.i real, 1
    push.s "e = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.e
    call.i sprite_get_number, 1
    push.s "duplicate number "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "dup1.png"
    conv.s.v
    pushi.e 1
    conv.i.v
    push.v self.e
    call.i sprite_save, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "dup1.png"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.f
    push.v self.f
    call.i real, 1
    push.s "f = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i sprite_get_width, 1
    push.s "duplicated frame width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i sprite_get_bbox_left, 1
    push.s "duplicated frame bbox_left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i sprite_get_bbox_top, 1
    push.s "duplicated frame bbox_top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    call.i sprite_get_bbox_right, 1
    push.s "duplicated frame bbox_right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "bgfile.png"
    conv.s.v
    push.i bg_file
    conv.i.v
    call.i background_save, 2
    popz.v
    push.i bg_file
    conv.i.v
    call.i background_duplicate, 1
    pop.v.v self.g
    push.v self.g
    call.i real, 1
    push.s "g = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "bgdup.png"
    conv.s.v
    push.v self.g
    call.i background_save, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "bgdup.png"
    conv.s.v
    call.i background_add, 3
    pop.v.v self.h
    push.v self.h
    call.i real, 1
    push.s "h = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    call.i background_get_width, 1
    push.s "duplicated background width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    call.i background_get_height, 1
    push.s "duplicated background height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
