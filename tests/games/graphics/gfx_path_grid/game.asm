; draw_path and mp_grid_draw in a step event, read back with draw_getpixel:
; the grid's cells in green and red, an open path drawn from a point and at
; its own place, a closed path's closing segment, a path long enough to
; need many strips, and the report of a path that does not exist.
.game name="gfx_path_grid" width=64 height=64

.path pth_line smooth=0 closed=0 precision=4
.point 32 40 speed=100
.point 60 40 speed=100

.path pth_square smooth=0 closed=1 precision=4
.point 4 24 speed=100
.point 14 24 speed=100
.point 14 34 speed=100
.point 4 34 speed=100

; out along the top and back 8 pixels lower: the way back lies in the
; strips after the first
.path pth_long smooth=0 closed=0 precision=4
.point 0 0 speed=100
.point 200000 0 speed=100
.point 200000 8 speed=100
.point 0 8 speed=100

; scr_show(label, value): prints the label followed by the value
.include "../../lib/show.inc"

.object obj_draw
.event step
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    ; a 2 x 2 grid of 8-pixel cells whose top right cell is forbidden; a
    ; grid that does not exist draws nothing
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i mp_grid_create, 6
    pop.v.v self.g
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i mp_grid_add_cell, 3
    popz.v
    push.v self.g
    call.i mp_grid_draw, 1
    popz.v
    pushi.e 99
    conv.i.v
    call.i mp_grid_draw, 1
    popz.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "free cell: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.d 12.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "forbidden cell: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 12.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "free cell below: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 12.0
    conv.d.v
    push.d 12.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "free cell diagonal: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "outside the grid: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 16777215
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    ; the line drawn starting at (20.5, 46.5), and at its own place moved by
    ; half a pixel
    pushi.e 0
    conv.i.v
    push.d 46.5
    conv.d.v
    push.d 20.5
    conv.d.v
    push.i pth_line
    conv.i.v
    call.i draw_path, 4
    popz.v
    pushi.e 1
    conv.i.v
    push.d 0.5
    conv.d.v
    push.d 0.5
    conv.d.v
    push.i pth_line
    conv.i.v
    call.i draw_path, 4
    popz.v
    push.d 46.0
    conv.d.v
    push.d 30.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "relative path: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 44.0
    conv.d.v
    push.d 30.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "beside the relative path: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 40.0
    conv.d.v
    push.d 40.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "absolute path: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 40.0
    conv.d.v
    push.d 20.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "before the absolute path: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.d 0.5
    conv.d.v
    push.d 0.5
    conv.d.v
    push.i pth_square
    conv.i.v
    call.i draw_path, 4
    popz.v
    push.d 26.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "closing segment of the closed path: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.d 52.5
    conv.d.v
    push.d 0.5
    conv.d.v
    push.i pth_long
    conv.i.v
    call.i draw_path, 4
    popz.v
    push.d 52.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "long path out: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 56.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "between the legs: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 60.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "long path back: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    pushi.e 42
    conv.i.v
    call.i draw_path, 4
    popz.v
    call.i game_end, 0
    popz.v

.room rm_draw width=64 height=64 speed=60
.instance obj_draw 0 0
