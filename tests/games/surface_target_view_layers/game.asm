; Drawing into a surface and back in a version-2 game, which draws through
; cameras. A 128 x 128 room is drawn whole into a 64 x 64 window (half
; scale) through the default camera. After surface_set_target and
; surface_reset_target (and after surface_copy, which sets and resets the
; target itself) the rest of the draw event is drawn through that camera
; again: a rectangle at room 20..23 lands at 10..11. In the Draw GUI event
; the reset brings back the GUI space of display_set_gui_size (32 x 32, so
; twice the size in the window); the second step saves the finished frame.
.game name="surface_target_view_layers" width=64 height=64 major=2

; scr_probe(label, x, y): prints the application surface's pixel
.script scr_probe args=3
    push.v arg.0
    push.v arg.2
    push.v arg.1
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_rect(x1, y1, x2, y2, colour): a filled rectangle
.script scr_rect args=5
    push.v arg.4
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.v arg.3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    call.i draw_rectangle, 5
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_set_reset(surface): sets the surface as the target and resets it
.script scr_set_reset args=1
    push.v arg.0
    call.i surface_set_target, 1
    popz.v
    push.i c_blue
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.copy
    pushi.e 32
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
    pushi.e 0
    pop.v.i self.steps
.event step
    push.v self.steps
    pushi.e 1
    add.i.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 2
    cmp.i.v eq
    bf not_yet
    push.s "gui.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
not_yet:
.event draw
    push.v self.surf
    call.i scr_set_reset, 1
    popz.v
    pushi.e c_red
    conv.i.v
    pushi.e 23
    conv.i.v
    pushi.e 23
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_rect, 5
    popz.v
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    push.v self.surf
    call.i draw_surface, 3
    popz.v
    push.v self.surf
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.copy
    call.i surface_copy, 4
    popz.v
    push.i c_lime
    conv.i.v
    pushi.e 23
    conv.i.v
    pushi.e 43
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i scr_rect, 5
    popz.v
.event draw post
    push.v self.steps
    pushi.e 1
    cmp.i.v eq
    bf printed
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "rectangle after set and reset, at (10, 10): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 21
    conv.i.v
    push.s "nothing at the room's own coordinates (21, 21): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 35
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "surface drawn at room (64, 64), at (35, 35): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "rectangle after surface_copy, at (20, 10): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 41
    conv.i.v
    push.s "nothing at (41, 21): "
    conv.s.v
    call.i scr_probe, 3
    popz.v
printed:
.event draw gui
    push.v self.surf
    call.i scr_set_reset, 1
    popz.v
    push.i c_yellow
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 21
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_rect, 5
    popz.v

.room rm_main width=128 height=128 colour=0 showcolour=1
.instance obj_ctrl 0 0
