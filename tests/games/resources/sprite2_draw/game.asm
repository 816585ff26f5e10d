; Sprites and backgrounds made from a surface at run time, drawn through the
; general, pos, part and tiled draws, a frame added from a surface, a sprite
; font drawn with a gradient, and the texture prefetch and flush built-ins.
; The 8 x 8 source image is red with a blue top-right and a green bottom-left
; quarter; its sprite has its origin at its centre.
.game name="sprite2_draw" width=64 height=64

.object obj_draw
.event step
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    push.i c_red
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.i c_blue
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 7
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i draw_rectangle, 5
    popz.v
    push.i c_lime
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 7
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i draw_rectangle, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    call.i sprite_create_from_surface, 9
    pop.v.v self.spr
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    call.i background_create_from_surface, 7
    pop.v.v self.bg
    push.s "sprite frames: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "sprite width: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "background width: "
    conv.s.v
    push.v self.bg
    call.i background_get_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; scene 1: the sprite tiled over the room from (2, 2); its centred origin
    ; plays no part in the grid
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite_tiled, 4
    popz.v
    push.s "tiled.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    ; scene 2: general (gradient, doubled, turned), pos, and background part and general
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite_general, 16
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 90
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 30
    conv.i.v
    pushi.e 22
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite_general, 16
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 22
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 26
    conv.i.v
    pushi.e 56
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 60
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite_pos, 11
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 40
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.bg
    call.i draw_background_part_ext, 11
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_black
    conv.i.v
    push.i c_black
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 40
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.bg
    call.i draw_background_general, 15
    popz.v
    pushi.e 44
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.bg
    call.i draw_background_part, 7
    popz.v
    push.s "general.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    ; a second frame from the surface after it changed to yellow
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    push.i c_yellow
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.spr
    call.i sprite_add_from_surface, 8
    popz.v
    push.s "sprite frames after the add: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; textures: flushed, then drawn again
    push.s "sprite_flush: "
    conv.s.v
    push.v self.spr
    call.i sprite_flush, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "sprite_prefetch: "
    conv.s.v
    push.v self.spr
    call.i sprite_prefetch, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "sprite_prefetch of a missing sprite: "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i sprite_prefetch, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "sprite_flush_multi of a number: "
    conv.s.v
    pushi.e 3
    conv.i.v
    call.i sprite_flush_multi, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "background_flush: "
    conv.s.v
    push.v self.bg
    call.i background_flush, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "background_prefetch_multi of a number: "
    conv.s.v
    pushi.e 3
    conv.i.v
    call.i background_prefetch_multi, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; scene 3: the background tiled, the two frames, a sprite font with a gradient
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.d 0.5
    conv.d.v
    push.i c_white
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.bg
    call.i draw_background_tiled_ext, 7
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 12
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 12
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 65
    conv.i.v
    push.v self.spr
    call.i font_add_sprite, 4
    pop.v.v self.fnt
    push.v self.fnt
    call.i draw_set_font, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_black
    conv.i.v
    push.i c_black
    conv.i.v
    push.i c_white
    conv.i.v
    push.i c_white
    conv.i.v
    push.s "AB"
    conv.s.v
    pushi.e 40
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_text_colour, 8
    popz.v
    push.s "frames.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    ; a sprite grabbed from the screen
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i sprite_create_from_screen, 8
    pop.v.v self.grab
    push.s "screen grab width: "
    conv.s.v
    push.v self.grab
    call.i sprite_get_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_draw width=64 height=64 speed=60
.instance obj_draw 0 0
