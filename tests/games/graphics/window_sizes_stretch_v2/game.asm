; The application surface stretched to the window without keeping the aspect
; ratio, in a game with layers and a view. Window, room and the view's port
; are 40 x 40; the surface is resized to 20 x 80, so the view is drawn into
; it at half width and double height, and the window stretches it back: the
; room's green square (0..9, 0..9) on red shows at the same place. GUI space
; is the surface's 20 x 80 until display_set_gui_size (40, 40); a yellow GUI
; square at (10, 40, 19, 79), then at (20, 20, 39, 39), fills the window's
; lower right quarter (20..39, 20..39) both times.
;   frame 6  window_set_size (20, 20): smaller than the surface, which now
;            shows at a quarter of its height and its own width.
.game name="window_sizes_stretch_v2" width=40 height=40 major=2

.include "../../lib/window_reads.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip0
    pushi.e 80
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    pushi.e 19
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v builtin.application_surface
    push.s "surface at the green square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v builtin.application_surface
    push.s "surface below it: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "surface beside it: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.s "step 3, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 3, window beside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "step 3, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 19
    conv.i.v
    push.s "step 3, window before it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "stretched.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
skip1:
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf skip2
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    push.s "step 5, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 19
    conv.i.v
    push.s "step 5, window before it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i window_set_size, 2
    popz.v
skip2:
    push.v self.f
    pushi.e 24
    cmp.i.v eq
    bf skip3
    call.i window_get_width, 0
    pop.v.v self.ww
    push.v self.ww
    push.s "window width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_get_height, 1
    pop.v.v self.sh
    push.v self.sh
    push.s "surface height: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "step 24, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "step 24, window below it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 24, window beside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 24, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.s "step 24, window before it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "shrunk.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    call.i game_end, 0
    popz.v
skip3:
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
.event draw gui
    push.v self.f
    pushi.e 3
    cmp.i.v lt
    bf skip4
    push.i 0x00FFFF
    conv.i.v
    pushi.e 79
    conv.i.v
    pushi.e 19
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip4:
    push.v self.f
    pushi.e 3
    cmp.i.v ge
    bf skip5
    push.i 0x00FFFF
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip5:

.room rm_main width=40 height=40 speed=60 colour=0x0000FF showcolour=1 views=1
.view 0 visible=1 x=0 y=0 w=40 h=40 portx=0 porty=0 portw=40 porth=40
.layer Actors instances depth=0
.instance obj_ctrl 0 0
