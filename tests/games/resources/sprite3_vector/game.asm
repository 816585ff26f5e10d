; Vector sprites: a sprite read from a ".kxs" file (made by make_shapes.py)
; draws its timeline frames through the batch. In frame 0 a diamond with
; clip depth 3 masks the red square at depth 2, and the gradient square at
; depth 4 is drawn after the mask ends; drawing it twice shows the stencil
; balanced again after each draw. Frame 1's square is drawn with and without
; anti-aliasing fringes. draw_shape draws the same shapes one by one with a
; mask of its own, and collision_shape tests points against them.
.game name="sprite3_vector" width=128 height=128

.object obj_vector
.event step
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
    push.s "shapes.kxs"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.spr
    push.s "frames: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_number, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "width: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_width, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "height: "
    conv.s.v
    push.v self.spr
    call.i sprite_get_height, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; scene 1: frame 0 twice
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite, 4
    popz.v
    pushi.e 64
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.spr
    call.i draw_sprite, 4
    popz.v
    push.s "clip.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.s "square outside the diamond: "
    conv.s.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "square inside the diamond: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 29
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "second draw inside the diamond: "
    conv.s.v
    pushi.e 89
    conv.i.v
    pushi.e 29
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "second draw outside the diamond: "
    conv.s.v
    pushi.e 68
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "gradient left red: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 65
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "gradient right blue: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 102
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_blue, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; scene 2: fringes
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_enable_swf_aa, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_swf_aa_level, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i draw_sprite_ext, 9
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_enable_swf_aa, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 70
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i draw_sprite_ext, 9
    popz.v
    push.s "fringe.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.s "fringe beside the edge: "
    conv.s.v
    pushi.e 35
    conv.i.v
    pushi.e 9
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "no fringe beside the edge: "
    conv.s.v
    pushi.e 35
    conv.i.v
    pushi.e 69
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; scene 3: draw_shape with a mask of its own
    push.i c_black
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 64
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    push.d 0.5
    conv.d.v
    push.i c_blue
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 0.5
    conv.d.v
    push.d 2.0
    conv.d.v
    pushi.e 64
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -2
    conv.i.v
    push.v self.spr
    call.i draw_shape, 12
    popz.v
    push.s "shape.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.s "shape outside the mask: "
    conv.s.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "shape inside the mask: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 29
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "stretched shape red: "
    conv.s.v
    pushi.e 70
    conv.i.v
    pushi.e 50
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "stretched shape blue: "
    conv.s.v
    pushi.e 70
    conv.i.v
    pushi.e 50
    conv.i.v
    call.i draw_getpixel, 2
    call.i colour_get_blue, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    ; collision_shape: the diamond at (4, 4), the square doubled at (0, 0)
    push.s "diamond centre: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i collision_shape, 9
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "diamond corner: "
    conv.s.v
    pushi.e 6
    conv.i.v
    pushi.e 6
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.spr
    call.i collision_shape, 9
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "doubled square: "
    conv.s.v
    pushi.e 90
    conv.i.v
    pushi.e 90
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.spr
    call.i collision_shape, 9
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "turned square: "
    conv.s.v
    pushi.e -10
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 90
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.spr
    call.i collision_shape, 9
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "unknown shape: "
    conv.s.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v self.spr
    call.i collision_shape, 9
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_vector width=128 height=128 speed=60
.instance obj_vector 0 0
