; A vector sprite drawn on a surface made after surface_depth_disable: the
; flag is kept for the game to read back, and the surface still has its
; depth-stencil buffer, so frame 0's diamond masks the red square there as
; it does on the screen (the vector sprite of sprite3_vector).
.game name="surface_depth_disabled_clip" width=128 height=64

; red(x, y, label): prints label and the red of the surface's pixel at (x, y)
.script red args=3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    push.v self.surf
    call.i surface_getpixel, 3
    call.i colour_get_red, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_vector
.event draw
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
    pushi.e 1
    conv.i.v
    call.i surface_depth_disable, 1
    popz.v
    push.s "depth disabled: "
    conv.s.v
    call.i surface_get_depth_disable, 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 64
    conv.i.v
    pushi.e 128
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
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
    call.i surface_reset_target, 0
    popz.v
    push.s "surface.png"
    conv.s.v
    push.v self.surf
    call.i surface_save, 2
    popz.v
    push.s "square outside the diamond: "
    conv.s.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i red, 3
    popz.v
    push.s "square inside the diamond: "
    conv.s.v
    pushi.e 29
    conv.i.v
    pushi.e 29
    conv.i.v
    call.i red, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=128 height=64 speed=30
.instance obj_vector 0 0
