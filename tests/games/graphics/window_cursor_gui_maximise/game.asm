; Drawing in window coordinates over a letterboxed game image, in a game
; without layers and the aspect ratio kept (header flag 0x10). Window and
; room are 40 x 40; the application surface is made 40 x 20, so the image is
; rows 10..29 of the window (the room, red with a green square at (0..9,
; 0..9), at half height) and the bars are the grey window colour.
; - The GUI maximised with scales 2, 2 and offsets 4, 6 puts GUI (0, 0) at
;   window (4, 6): a cyan GUI square (0..2, 0..2) covers window (4..9, 6..11),
;   across the upper bar and the image.
; - The cursor sprite (4 x 4 fuchsia) follows the mouse, moved to window
;   (30, 35) by the input script: it is drawn there, in the lower bar.
; The mouse maps into the room through the image (x 30, y (35 - 10) x 2 = 50)
; and into the GUI through the maximised GUI space (x 13, y 14).
; screen_save keeps to the image; screen_save_part takes the whole window.
.game name="window_cursor_gui_maximise" width=40 height=40 flags=0x10

.include "../../lib/window_reads.inc"

.sprite spr_cursor fill=0xFFFF00FF width=4 height=4 xorigin=0 yorigin=0

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    popz.v
    push.i spr_cursor
    conv.i.v
    pop.v.v builtin.cursor_sprite
    pushi.e 6
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i display_set_gui_maximise, 4
    popz.v
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 10
    cmp.i.v eq
    bf skip0
    pushi.e 7
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "GUI square in the bar: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 11
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "GUI square on the image: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "image below it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 3
    conv.i.v
    push.s "bar beside it: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 36
    conv.i.v
    pushi.e 31
    conv.i.v
    push.s "cursor: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 36
    conv.i.v
    pushi.e 34
    conv.i.v
    push.s "bar beside the cursor: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.v builtin.mouse_x
    push.s "mouse_x: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.mouse_y
    push.s "mouse_y: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i window_mouse_get_x, 0
    pop.v.v self.m
    push.v self.m
    push.s "window_mouse_get_x: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i window_mouse_get_y, 0
    pop.v.v self.m
    push.v self.m
    push.s "window_mouse_get_y: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i device_mouse_x_to_gui, 1
    pop.v.v self.m
    push.v self.m
    push.s "device_mouse_x_to_gui: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i device_mouse_y_to_gui, 1
    pop.v.v self.m
    push.v self.m
    push.s "device_mouse_y_to_gui: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "image.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "window.png"
    conv.s.v
    call.i screen_save_part, 5
    popz.v
    call.i game_end, 0
    popz.v
skip0:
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
    push.i 0xFFFF00
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v

.room rm_main width=40 height=40 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
