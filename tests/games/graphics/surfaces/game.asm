; Surfaces from a create event: creation, sizes, the target stack, copies,
; draws, freeing, and the report for a freed surface
; (registered in tests/games/graphics/CMakeLists.txt).
.game name="surfaces" width=64 height=64

.script scr_print args=1
    push.v arg.0
    call.i string, 1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_surfaces
.event create
    ; s = surface_create(4, 3): its size, its texture, a transparent pixel
    push.d 3.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i surface_create, 2
    pop.v.v self.s
    push.v self.s
    call.i surface_exists, 1
    call.i scr_print, 1                 ; 1
    popz.v
    push.v self.s
    call.i surface_get_width, 1
    call.i scr_print, 1                 ; 4
    popz.v
    push.v self.s
    call.i surface_get_height, 1
    call.i scr_print, 1                 ; 3
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.s
    call.i surface_getpixel_ext, 3
    call.i scr_print, 1                 ; 0
    popz.v
    push.v self.s
    call.i surface_get_texture, 1
    call.i texture_exists, 1
    call.i scr_print, 1                 ; 1
    popz.v
    ; the target stack: set, read, reset, and one reset too many is refused
    push.v self.s
    call.i surface_set_target, 1
    call.i scr_print, 1                 ; 1
    popz.v
    call.i surface_get_target, 0
    call.i scr_print, 1                 ; 0
    popz.v
    call.i surface_reset_target, 0
    call.i scr_print, 1                 ; 1
    popz.v
    call.i surface_get_target, 0
    call.i scr_print, 1                 ; -1
    popz.v
    ; t = surface_create(2, 2); copy s into it, then draw it
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i surface_create, 2
    pop.v.v self.t
    push.v self.t
    call.i scr_print, 1                 ; 1
    popz.v
    push.v self.s
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.t
    call.i surface_copy, 4
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.t
    call.i surface_getpixel, 3
    call.i scr_print, 1                 ; 0
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.t
    call.i draw_surface, 3
    popz.v
    ; freeing s: gone, and its size answers -1
    push.v self.s
    call.i surface_free, 1
    popz.v
    push.v self.s
    call.i surface_exists, 1
    call.i scr_print, 1                 ; 0
    popz.v
    push.v self.s
    call.i surface_get_width, 1
    call.i scr_print, 1                 ; -1
    popz.v
    push.d -1.0
    conv.d.v
    call.i texture_get_width, 1
    call.i scr_print, 1                 ; 1
    popz.v
    push.d -1.0
    conv.d.v
    call.i texture_exists, 1
    call.i scr_print, 1                 ; 0
    popz.v
    ; reading a freed surface is reported, not fatal
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.s
    call.i surface_getpixel, 3
    call.i scr_print, 1                 ; 0
    popz.v
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_surfaces width=64 height=64 speed=30
.instance obj_surfaces 0 0
