; The application surface switched off from a Draw event and on again, in a
; game without layers. Window and room are 40 x 30; the surface is made
; 20 x 15, so the room is drawn into it at half size and shown stretched. The
; room is red with a green square at (0..9, 0..9); Draw GUI adds a yellow
; square at GUI (15..19, 10..14), which is the window's (30..39, 20..29)
; while GUI space is the 20 x 15 surface and (15..19, 10..14) without it.
;   frame 3  application_surface_enable (0) from the Draw event: the frame
;            was begun with the surface and ends with it.
;   frame 4  no surface: the room is drawn straight into the window.
;   frame 5  switched on again from the step: the surface comes back at the
;            20 x 15 it had when it was switched off.
.game name="window_surface_off_midframe" width=40 height=30

.include "../../lib/window_reads.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    pushi.e 15
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip0
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    push.s "step 4, frame 3 green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 4, frame 3 red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "step 4, frame 3 yellow: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "last_with_surface.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip0:
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf skip1
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.s "step 5, no surface, green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 18
    conv.i.v
    pushi.e 18
    conv.i.v
    push.s "step 5, no surface, red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 15
    conv.i.v
    push.s "step 5, no surface, yellow: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "no_surface.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
skip1:
    push.v self.f
    pushi.e 6
    cmp.i.v eq
    bf skip2
    push.v builtin.application_surface
    call.i surface_get_width, 1
    pop.v.v self.w
    push.v self.w
    push.s "step 6, surface width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    push.s "step 6, green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 6, red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "step 6, yellow: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "back_again.png"
    conv.s.v
    call.i scr_save, 1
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
    pushi.e 3
    cmp.i.v eq
    bf skip3
    pushi.e 0
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
    call.i application_surface_is_enabled, 0
    pop.v.v self.e
    push.v self.e
    push.s "draw 3, enabled: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_exists, 1
    pop.v.v self.e
    push.v self.e
    push.s "draw 3, surface exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip3:
.event draw gui
    push.i 0x00FFFF
    conv.i.v
    pushi.e 14
    conv.i.v
    pushi.e 19
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 15
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip4
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v builtin.application_surface
    push.s "gui 3, surface still drawn into: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
skip4:

.room rm_main width=40 height=30 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
