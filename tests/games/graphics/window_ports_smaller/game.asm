; A room whose only view's port (20 x 20) is smaller than the 40 x 40 window
; of the game's header, in a game without layers. At room start the drawing
; area becomes the ports' size while the window keeps its own; the
; application surface keeps the header's 40 x 40, so the view (room 0..19,
; 0..19) is drawn into it at twice its size and the surface is drawn into the
; 20 x 20 drawing area at the window's top left. The room is red with a green
; square at (0..4, 0..4).
.game name="window_ports_smaller" width=40 height=40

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
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    pushi.e 3
    cmp.i.v eq
    bf skip0
    call.i window_get_width, 0
    pop.v.v self.w
    push.v self.w
    push.s "window width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_get_width, 1
    pop.v.v self.w
    push.v self.w
    push.s "surface width: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "green: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 7
    conv.i.v
    pushi.e 7
    conv.i.v
    push.s "red: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 19
    conv.i.v
    push.s "red edge: "
    conv.s.v
    call.i scr_px, 3
    popz.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    push.v builtin.application_surface
    push.s "surface green: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v builtin.application_surface
    push.s "surface red: "
    conv.s.v
    call.i scr_spx, 4
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "ports.png"
    conv.s.v
    call.i screen_save_part, 5
    popz.v
    call.i game_end, 0
    popz.v
skip0:
.event draw
    push.i 0x00FF00
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_fill, 5
    popz.v

.room rm_main width=40 height=40 speed=60 colour=0x0000FF showcolour=1 views=1
.view 0 visible=1 x=0 y=0 w=20 h=20 portx=0 porty=0 portw=20 porth=20
.instance obj_ctrl 0 0
