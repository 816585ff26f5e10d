; Surfaces drawn every way from a step event and saved with screen_save:
; a nested target of the same surface, surface_copy and surface_copy_part,
; draw_surface, _ext (rotated), _stretched and _part, then a draw on the
; screen after the targets are reset. draw_getpixel reads pixels back.
.game name="gfx_surfaces_draw" width=64 height=64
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
    push.d 16.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i surface_create, 2
    pop.v.v self.s
    push.d 16.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i surface_create, 2
    pop.v.v self.t
.event step
    ; s: red with a blue square (4,4)-(11,11) and, drawn from a nested target
    ; of the same surface, a green pixel row at y = 0
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.d 255.0
    conv.d.v
    call.i draw_clear, 1
    popz.v
    push.d 16711680.0
    conv.d.v
    call.i draw_set_colour, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.d 11.0
    conv.d.v
    push.d 11.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.d 65280.0
    conv.d.v
    call.i draw_set_colour, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 15.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    call.i surface_reset_target, 0
    popz.v
    ; t: a copy of s whose right half is the left half of s
    push.v self.s
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.t
    call.i surface_copy, 4
    popz.v
    push.d 16.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.s
    push.d 0.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.v self.t
    call.i surface_copy_part, 8
    popz.v
    ; the screen
    push.d 0.0
    conv.d.v
    call.i draw_clear, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.s
    call.i draw_surface, 3
    popz.v
    push.d 1.0
    conv.d.v
    push.d 16777215.0
    conv.d.v
    push.d 90.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.v self.s
    call.i draw_surface_ext, 8
    popz.v
    push.d 8.0
    conv.d.v
    push.d 24.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.v self.s
    call.i draw_surface_stretched, 5
    popz.v
    push.d 40.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.v self.s
    call.i draw_surface_part, 7
    popz.v
    push.d 44.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.v self.t
    call.i draw_surface, 3
    popz.v
    ; drawing on the screen again after the targets: the whole screen is reachable
    push.d 16777215.0
    conv.d.v
    call.i draw_set_colour, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.d 33.0
    conv.d.v
    push.d 63.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 60.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.d 5.0
    conv.d.v
    push.d 5.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 21.0
    conv.d.v
    push.d 21.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 34.0
    conv.d.v
    push.d 34.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 42.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 32.0
    conv.d.v
    push.d 62.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 50.0
    conv.d.v
    push.d 45.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 50.0
    conv.d.v
    push.d 55.0
    conv.d.v
    call.i draw_getpixel, 2
    call.i scr_print, 1
    popz.v
    push.d 6.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.v self.t
    call.i surface_getpixel, 3
    call.i scr_print, 1
    popz.v
    push.s "surfaces.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_surfaces width=64 height=64 speed=30
.instance obj_surfaces 0 0
