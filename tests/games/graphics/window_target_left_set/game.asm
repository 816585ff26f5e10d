; A surface target the game sets in its Draw event and leaves set, in a game
; without layers. The room clears the application surface red, an instance
; draws a green square (0..9, 0..9), post-draw a blue one (20..29, 0..9) and
; Draw GUI a yellow one (30..39, 20..29); the window colour is grey.
;   frame 2  Draw sets a game surface as target and never resets it. The
;            room's own reset after the views then takes the game's entry off
;            the stack, so the window-colour clear and post-draw go into the
;            application surface, which stays on the stack: the frame ends
;            with the unbalanced-stack error, without the application surface
;            on the window and without Draw GUI. The window keeps frame 1.
;   frame 3  the step takes the application surface's entry off the stack and
;            the frames are whole again.
; An unforced surface_free of the application surface leaves it alone; a
; surface on the target stack is not freed.
.game name="window_target_left_set" width=40 height=30

.include "../../lib/window_reads.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip0
    push.v builtin.application_surface
    call.i surface_free, 1
    popz.v
    push.v builtin.application_surface
    call.i surface_exists, 1
    pop.v.v self.e
    push.v self.e
    push.s "application surface after surface_free: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 3, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 3, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 3, window at the yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "step 3, surface at the green square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.v builtin.application_surface
    push.s "step 3, surface at the blue square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.v builtin.application_surface
    push.s "step 3, surface at the yellow square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.s
    push.s "step 3, game surface: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    call.i surface_get_target, 0
    pop.v.v self.t
    push.v builtin.application_surface
    push.v self.t
    cmp.v.v eq
    conv.b.v
    push.s "step 3, target is the application surface: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i surface_reset_target, 0
    pop.v.v self.r
    push.v self.r
    push.s "step 3, reset: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i surface_get_target, 0
    pop.v.v self.t
    push.v self.t
    push.s "step 3, target after it: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "kept.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip1:
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip2
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 4, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 4, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 4, window at the yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    call.i draw_getpixel, 2
    pop.v.v self.p
    push.v self.p
    push.s "step 4, its colour without alpha: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
skip2:
.event draw
    push.i 0x00FF00
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip3
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.i 0xFFFFFF
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.v self.s
    call.i surface_free, 1
    popz.v
    push.v self.s
    call.i surface_exists, 1
    pop.v.v self.e
    push.v self.e
    push.s "game surface after surface_free while set: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_free, 1
    popz.v
    push.v builtin.application_surface
    call.i surface_exists, 1
    pop.v.v self.e
    push.v self.e
    push.s "application surface after surface_free while drawing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip3:
.event draw post
    push.i 0xFF0000
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_fill, 5
    popz.v
.event draw gui
    push.i 0x00FFFF
    conv.i.v
    pushi.e 29
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip4
    push.s "Draw GUI ran in frame 2"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
skip4:

.room rm_main width=40 height=30 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
