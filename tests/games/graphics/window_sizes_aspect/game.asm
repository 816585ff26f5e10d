; The application surface at another size than the window, with the aspect
; ratio kept (header flag 0x10), in a game without layers. Window and room
; are 40 x 40; the surface is resized to 40 x 20, so the room is drawn into it
; at half height and it shows as a 40 x 20 image centred in the window (rows
; 10..29). Post-draw paints the whole window blue: only the bars above and
; below the image keep it. GUI space is the image: GUI (30, 15, 39, 19) is
; yellow. The room is red with a green square at (0..9, 0..9).
;   frame 1  surface_resize: the size is taken at the next room drawing.
;   frame 3  window_set_size (80, 80): the window grows, the display reset
;            frees every surface, and the application surface comes back at
;            its own 40 x 20, drawn as an 80 x 40 image at rows 20..59.
;   frame 20 surface_resize from Draw GUI to 40 x 40: the next frame fills
;            the window, twice the surface's size.
.game name="window_sizes_aspect" width=40 height=40 flags=0x10

.include "../../lib/window_reads.inc"

.script scr_sizes args=1
    push.v builtin.application_surface
    call.i surface_get_width, 1
    pop.v.v self.w
    push.v builtin.application_surface
    call.i surface_get_height, 1
    pop.v.v self.h
    call.i application_get_position, 0
    pop.v.v self.pos
    push.v arg.0
    call.i show_debug_message, 1
    popz.v
    push.v self.w
    push.s "  width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    push.s "  height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.pos
    call.i array_get, 2
    pop.v.v self.p0
    pushi.e 1
    conv.i.v
    push.v self.pos
    call.i array_get, 2
    pop.v.v self.p1
    pushi.e 2
    conv.i.v
    push.v self.pos
    call.i array_get, 2
    pop.v.v self.p2
    pushi.e 3
    conv.i.v
    push.v self.pos
    call.i array_get, 2
    pop.v.v self.p3
    push.v self.p0
    push.s "  image left "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.p1
    push.s "  image top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.p2
    push.s "  image right "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.p3
    push.s "  image bottom "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
    push.i 0x808080
    conv.i.v
    call.i window_set_colour, 1
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf skip0
    pushi.e 20
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    pop.v.v self.r
    push.v self.r
    push.s "resize asked: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "surface before the next drawing: "
    conv.s.v
    call.i scr_sizes, 1
    popz.v
skip0:
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip1
    push.s "surface after it: "
    conv.s.v
    call.i scr_sizes, 1
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 3, bar above: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 3, image's green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 3, image's red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 27
    conv.i.v
    pushi.e 35
    conv.i.v
    push.s "step 3, GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 35
    conv.i.v
    pushi.e 5
    conv.i.v
    push.s "step 3, bar below: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "aspect.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
    pushi.e 80
    conv.i.v
    pushi.e 80
    conv.i.v
    call.i window_set_size, 2
    popz.v
skip1:
    push.v self.f
    pushi.e 20
    cmp.i.v eq
    bf skip2
    call.i window_get_width, 0
    pop.v.v self.ww
    push.v self.ww
    push.s "window width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.s
    call.i surface_exists, 1
    pop.v.v self.e
    push.v self.e
    push.s "game's surface after the display reset: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "surface after the display reset: "
    conv.s.v
    call.i scr_sizes, 1
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 20, bar above: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 25
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 20, image's green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 45
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 20, image's red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 55
    conv.i.v
    pushi.e 70
    conv.i.v
    push.s "step 20, GUI square: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 70
    conv.i.v
    pushi.e 70
    conv.i.v
    push.s "step 20, bar below: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "grown.png"
    conv.s.v
    call.i scr_save, 1
    popz.v
skip2:
    push.v self.f
    pushi.e 22
    cmp.i.v eq
    bf skip3
    push.s "surface resized from Draw GUI: "
    conv.s.v
    call.i scr_sizes, 1
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.s "step 22, green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 50
    conv.i.v
    push.s "step 22, red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    push.s "filled.png"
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
.event draw post
    push.i 0xFF0000
    conv.i.v
    pushi.e 99
    conv.i.v
    pushi.e 99
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v
.event draw gui
    push.i 0x00FFFF
    conv.i.v
    pushi.e 19
    conv.i.v
    pushi.e 39
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i scr_fill, 5
    popz.v
    push.v self.f
    pushi.e 20
    cmp.i.v eq
    bf skip4
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    push.v builtin.application_surface
    call.i surface_resize, 3
    pop.v.v self.r
    push.v self.r
    push.s "resize asked while drawing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "surface right after: "
    conv.s.v
    call.i scr_sizes, 1
    popz.v
skip4:

.room rm_main width=40 height=40 speed=60 colour=0x0000FF showcolour=1
.instance obj_ctrl 0 0
