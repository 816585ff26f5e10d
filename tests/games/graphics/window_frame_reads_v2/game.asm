; What the window shows in a game with layers and two views with ports, read
; back pixel by pixel (unsigned 0xAABBGGRR) and saved as images. View 0 shows
; room (0, 0, 20, 30) in port (0, 0, 20, 30), view 1 room (40, 0, 20, 20) in
; port (20, 0, 20, 20); the application surface stays 40 x 30 (one surface
; pixel per port unit). The room's views clear with the window colour (grey)
; first, then each view clears its port red; the part of the surface no port
; covers (20..39, 20..29) keeps the grey. An instance draws a green square at
; room (0..9, 0..9) and a blue one at (45..54, 5..14).
;   frame 1  the window is cleared grey just before the first pre-draw event;
;            pre-draw paints a fuchsia square there, still on the window in
;            post-draw (no second clear) and covered by the surface in GUI.
;   frame 2  the GUI is 80 x 60, so GUI drawing is halved on the window.
;            While each view draws, draw_getpixel_ext maps room positions
;            through that view onto the window, cleared grey before the
;            pre-draw event (0 where the position falls outside the window).
;            View 1 sets the application surface, already the target, as the
;            target again: its drawing stays in room units, a white square at
;            room (41..42, 1..2) lands at surface (21..22, 1..2).
; view_current keeps the last view index (7) through post-draw and Draw GUI.
;   frame 3  room_goto to a room with the same views, no background colour
;            and no views' clear, where nothing is drawn: its frames show the
;            application surface as the last room left it.
.game name="window_frame_reads_v2" width=40 height=30 major=2

.include "../../lib/window_reads.inc"

.object obj_ctrl persistent=1
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip0
    push.s "views.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    ; the application surface's size through three encodings of the variable
    pushb.v application_surface
    call.i surface_get_width, 1
    push.s "surface width (pushb): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_get_height, 1
    push.s "surface height (builtin): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.application_surface
    call.i surface_get_width, 1
    push.s "surface width (self): "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e 80
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    ; typed and real coordinates reach the same pixel
    push.d 25.0
    conv.d.v
    push.i 35
    conv.i.v
    call.i draw_getpixel_ext, 2
    push.s "step 3, window at the GUI square: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 3, window beside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "gui_half.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e -1
    conv.i.v
    pushi.e -1
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
    push.i 0x00FFFF
    conv.i.v
    call.i window_set_colour, 1
    popz.v
    push.i rm_still
    conv.i.v
    call.i room_goto, 1
    popz.v
skip1:
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip2
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 4, first step in the new room: "
    conv.s.v
    call.i scr_px, 3
    popz.v
skip2:
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf skip3
    pushi.e 25
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "step 5, window where no port draws: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 5, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 30
    conv.i.v
    push.s "step 5, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "still.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    call.i game_end, 0
    popz.v
skip3:
.event draw
    push.v self.f
    pushi.e 3
    cmp.i.v lt
    bf skip4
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
    push.i 0xFF0000
    conv.i.v
    pushi.e 14
    conv.i.v
    pushi.e 54
    conv.i.v
    pushi.e 5
    conv.i.v
    pushi.e 45
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip4:
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip5
    pushb.v view_current
    push.s "drawing view "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "  window under room (5, 5): "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 45
    conv.i.v
    push.s "  window under room (45, 5): "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.view_current
    pushi.e 1
    cmp.i.v eq
    bf skip6
    push.v builtin.application_surface
    call.i surface_set_target, 1
    pop.v.v self.r
    push.i 0xFFFFFF
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 42
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 41
    conv.i.v
    call.i scr_fill, 5
    popz.v
    call.i surface_reset_target, 0
    pop.v.v self.r2
    push.v self.r
    push.s "  set and reset the target it draws into: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip6:
skip5:
.event draw pre
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip7
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "pre 1, window: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.view_current
    push.s "pre 1, view_current: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0xFF00FF
    conv.i.v
    pushi.e 27
    conv.i.v
    pushi.e 35
    conv.i.v
    pushi.e 22
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip7:
.event draw post
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip8
    pushi.e 24
    conv.i.v
    pushi.e 32
    conv.i.v
    push.s "post 1, window at the pre-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.view_current
    push.s "post 1, view_current: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 32
    conv.i.v
    push.v builtin.application_surface
    push.s "post 1, surface where no port draws: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 22
    conv.i.v
    push.v builtin.application_surface
    push.s "post 1, surface in view 1: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 30
    conv.i.v
    push.v builtin.application_surface
    push.s "post 1, surface at view 1's blue: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
skip8:
.event draw gui
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip9
    pushi.e 24
    conv.i.v
    pushi.e 32
    conv.i.v
    push.s "gui 1, window at the pre-draw square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.view_current
    push.s "gui 1, view_current: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip9:
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip10
    pushi.e 1
    conv.i.v
    pushi.e 21
    conv.i.v
    push.v builtin.application_surface
    push.s "gui 2, surface under the white square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.i 0xFFFF00
    conv.i.v
    pushi.e 59
    conv.i.v
    pushi.e 79
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 60
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip10:

.room rm_views width=60 height=30 speed=60 colour=0x0000FF showcolour=1 views=1 clearwindow=1
.view 0 visible=1 x=0 y=0 w=20 h=30 portx=0 porty=0 portw=20 porth=30
.view 1 visible=1 x=40 y=0 w=20 h=20 portx=20 porty=0 portw=20 porth=20
.layer Actors instances depth=0
.instance obj_ctrl 0 0
.room rm_still width=60 height=30 speed=60 colour=0x0000FF showcolour=0 views=1 clearwindow=0
.view 0 visible=1 x=0 y=0 w=20 h=30 portx=0 porty=0 portw=20 porth=30
.view 1 visible=1 x=40 y=0 w=20 h=20 portx=20 porty=0 portw=20 porth=20
.layer Actors instances depth=0
