; What the window shows, frame by frame, in a game without layers, read back
; pixel by pixel (unsigned 0xAABBGGRR) and saved as images. The room clears
; the application surface red; the window colour is grey; an instance draws a
; green square (0..9, 0..9) into the room.
;   frame 1  post-draw paints a blue square (20..29, 0..9) on the window after
;            the window was cleared grey: the application surface, drawn over
;            the whole window after post-draw without blending, covers it.
;            Draw GUI adds a yellow square (30..39, 20..29) on the window.
;   frame 2  read during the Draw event, the window still shows frame 1 whole;
;            the application surface copied part by part (surface_copy) holds
;            what was drawn so far. Draw GUI draws white into the application
;            surface through surface_set_target: the window keeps red there.
;   frame 3  a GUI of 20 x 15 doubles GUI drawing; after a surface target is
;            set and reset inside Draw GUI the GUI space is in force again.
;   frame 4  draw-end clears the application surface to blue with alpha 0:
;            that alpha reaches the window, and screen_save makes it opaque.
;   frame 5  the automatic draw is off and the game draws the application
;            surface itself in Draw GUI at (10, 10) over the grey window.
;   frame 6  room_goto: the frame stops before drawing. The next room has no
;            background colour and nothing draws into it: its first frame
;            shows the application surface left by the last drawn frame.
.game name="window_frame_reads_v1" width=40 height=30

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
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 2, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 2, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 2, window at the yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "frame1.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    pushi.e 15
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
    call.i display_get_gui_width, 0
    pop.v.v self.gw
    push.v self.gw
    push.s "GUI width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip1:
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip2
    pushi.e 24
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "step 4, window at the GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 24
    conv.i.v
    pushi.e 12
    conv.i.v
    push.s "step 4, window outside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 22
    conv.i.v
    push.s "step 4, window at the target-stack square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e -1
    conv.i.v
    pushi.e -1
    conv.i.v
    call.i display_set_gui_size, 2
    popz.v
skip2:
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf skip3
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 5, window after the alpha clear: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "step 5, surface after the alpha clear: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.s "alpha.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    push.s "surface_alpha.png"
    conv.s.v
    push.v builtin.application_surface
    call.i scr_ssave, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i application_surface_draw_enable, 1
    popz.v
skip3:
    push.v self.f
    pushi.e 6
    cmp.i.v eq
    bf skip4
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 6, window outside the game's copy: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 15
    conv.i.v
    pushi.e 15
    conv.i.v
    push.s "step 6, window at the copy's green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 6, window at the copy's red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "drawn_by_game.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i application_surface_draw_enable, 1
    popz.v
    push.i rm_empty
    conv.i.v
    call.i room_goto, 1
    popz.v
skip4:
    push.v self.f
    pushi.e 7
    cmp.i.v eq
    bf skip5
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 7, first step in the new room: "
    conv.s.v
    call.i scr_px, 3
    popz.v
skip5:
    push.v self.f
    pushi.e 8
    cmp.i.v eq
    bf skip6
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 8, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "step 8, window at the blue square's place: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "new_room.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    call.i game_end, 0
    popz.v
skip6:
.event draw
    push.v self.f
    pushi.e 6
    cmp.i.v lt
    bf skip7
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
skip7:
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip8
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "draw 2, window at the yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "draw 2, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "during_draw.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    push.v builtin.application_surface
    pushi.e -6
    conv.i.v
    pushi.e -6
    conv.i.v
    push.v self.s
    call.i surface_copy, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.s
    push.s "draw 2, copy at the green square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 7
    conv.i.v
    push.v self.s
    push.s "draw 2, copy at the red clear: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.s "surface_draw.png"
    conv.s.v
    push.v builtin.application_surface
    call.i scr_ssave, 2
    popz.v
skip8:
.event draw end
    push.v self.f
    pushi.e 4
    cmp.i.v eq
    bf skip9
    pushi.e 0
    conv.i.v
    push.i 0xFF0000
    conv.i.v
    call.i draw_clear_alpha, 2
    popz.v
skip9:
.event draw post
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip10
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "post 1, window before drawing: "
    conv.s.v
    call.i scr_px, 3
    popz.v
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
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "post 1, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v builtin.application_surface
    push.s "post 1, surface at the green square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.s "post_draw.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip10:
.event draw gui
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip11
    pushi.e 5
    conv.i.v
    pushi.e 25
    conv.i.v
    push.s "gui 1, window at the blue square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "gui 1, window at the green square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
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
    pushi.e 25
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "gui 1, window at the yellow square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "gui.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip11:
    push.v self.f
    pushi.e 2
    cmp.i.v eq
    bf skip12
    push.v builtin.application_surface
    call.i surface_set_target, 1
    popz.v
    push.i 0xFFFFFF
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 35
    conv.i.v
    push.v builtin.application_surface
    push.s "gui 2, surface at the white square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "gui 2, window there: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.application_surface
    pushi.e 0
    conv.i.v
    pushi.e -30
    conv.i.v
    push.v self.s
    call.i surface_copy, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.s
    push.s "gui 2, copy of the white square: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    push.s "surface_gui.png"
    conv.s.v
    push.v builtin.application_surface
    call.i scr_ssave, 2
    popz.v
skip12:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip13
    push.v self.s
    call.i surface_set_target, 1
    popz.v
    push.i 0xFFFFFF
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    push.i 0xFF00FF
    conv.i.v
    pushi.e 14
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.i 0xFFFF00
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 11
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 11
    conv.i.v
    call.i scr_fill, 5
    popz.v
skip13:
    push.v self.f
    pushi.e 5
    cmp.i.v eq
    bf skip14
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v builtin.application_surface
    call.i draw_surface, 3
    popz.v
skip14:

.room rm_main width=40 height=30 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
.room rm_empty width=40 height=30 speed=60 colour=0xFFFFFF showcolour=0
