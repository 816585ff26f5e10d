; The drawing scene of rooms_depth_order_v1 in a game with layers: each
; depth is a layer of its own, drawn from the deepest; the two instances
; sharing a layer draw in the order of the room file. The draw-begin pass
; visits the layers in the same order. The application surface, read in
; the next frame's step, shows what ended on top.
.game name="rooms_depth_order_v2" width=64 height=64 major=2 fps=60

.sprite spr_red fill=0xFFFF0000 width=16 height=16

; scr_drawn(): "draw <object> <id>"
.script scr_drawn args=0
    push.s "draw "
    conv.s.v
    push.v self.object_index
    call.i object_get_name, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v self.id
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_box(x1, y1, x2, y2, colour): a filled rectangle
.script scr_box args=5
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

; scr_probe(x, y): "pixel x,y = colour" of the last frame drawn
.script scr_probe args=2
    push.s "pixel "
    conv.s.v
    push.v arg.0
    call.i string, 1
    add.v.v
    push.s ","
    conv.s.v
    add.v.v
    push.v arg.1
    call.i string, 1
    add.v.v
    push.s " = "
    conv.s.v
    add.v.v
    push.v arg.1
    push.v arg.0
    push.v builtin.application_surface
    call.i surface_getpixel, 3
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_filler depth=100
.event draw
    call.i scr_drawn, 0
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v

; blue 0..47
.object obj_d10 depth=10
.event draw begin
    push.s "begin obj_d10"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw
    call.i scr_drawn, 0
    popz.v
    push.i 16711680
    conv.i.v
    pushi.e 47
    conv.i.v
    pushi.e 47
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i scr_box, 5
    popz.v

; green 8..31
.object obj_d0 depth=0
.event draw
    call.i scr_drawn, 0
    popz.v
    push.i 65280
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i scr_box, 5
    popz.v

; yellow 16..23
.object obj_dm10 depth=-10
.event draw begin
    push.s "begin obj_dm10"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw
    call.i scr_drawn, 0
    popz.v
    push.i 65535
    conv.i.v
    pushi.e 23
    conv.i.v
    pushi.e 23
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 16
    conv.i.v
    call.i scr_box, 5
    popz.v

.object obj_probe depth=-1000
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf going
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 12
    conv.i.v
    pushi.e 12
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 52
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i scr_probe, 2
    popz.v
    pushi.e 56
    conv.i.v
    pushi.e 56
    conv.i.v
    call.i scr_probe, 2
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_main width=64 height=64 speed=60
.layer Probe instances depth=-1000
.instance obj_probe 0 0 id=100001
; red over the filler, in front of everything
.layer Top assets depth=-20
.layertile spr_red 0 48 left=0 top=0 w=8 h=8
.layer Near instances depth=-10
.instance obj_dm10 0 0 id=100002
.layer Middle instances depth=0
.instance obj_d0 0 0 id=100003
.instance obj_d0 0 0 id=100006
; red over the blue box's corner, under the green one
.layer Tiles assets depth=5
.layertile spr_red 32 32 left=0 top=0 w=16 h=16
.layer Far instances depth=10
.instance obj_d10 0 0 id=100005
.layer Back instances depth=100
.instance obj_filler 0 0 id=100004
