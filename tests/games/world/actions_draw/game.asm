; The drawing actions in a step event, the frame saved with action_snapshot
; and compared with the expected image: filled and outline rectangles, an
; outline ellipse, horizontal, vertical and elliptic gradients, a line, an
; arrow, health bars with and without their background, and a rectangle
; placed relative to the instance.
.game name="actions_draw" width=128 height=96

.object obj_draw
.event step
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.i c_red
    conv.i.v
    call.i action_color, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 19
    conv.i.v
    pushi.e 27
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i action_draw_rectangle, 5
    popz.v
    push.i c_lime
    conv.i.v
    call.i action_color, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 19
    conv.i.v
    pushi.e 59
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i action_draw_rectangle, 5
    popz.v
    push.i c_yellow
    conv.i.v
    call.i action_color, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 43
    conv.i.v
    pushi.e 27
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i action_draw_ellipse, 5
    popz.v
    push.i c_white
    conv.i.v
    push.i c_blue
    conv.i.v
    pushi.e 43
    conv.i.v
    pushi.e 59
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 32
    conv.i.v
    call.i action_draw_gradient_hor, 6
    popz.v
    push.i c_blue
    conv.i.v
    push.i c_red
    conv.i.v
    pushi.e 43
    conv.i.v
    pushi.e 91
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i action_draw_gradient_vert, 6
    popz.v
    push.i c_green
    conv.i.v
    push.i c_white
    conv.i.v
    pushi.e 43
    conv.i.v
    pushi.e 123
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 96
    conv.i.v
    call.i action_draw_ellipse_gradient, 6
    popz.v
    push.i c_aqua
    conv.i.v
    call.i action_color, 1
    popz.v
    pushi.e 60
    conv.i.v
    pushi.e 60
    conv.i.v
    pushi.e 50
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i action_draw_line, 4
    popz.v
    pushi.e 8
    conv.i.v
    pushi.e 55
    conv.i.v
    pushi.e 120
    conv.i.v
    pushi.e 55
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i action_draw_arrow, 5
    popz.v
    ; health 50: half a red-to-green bar on black, none on the second
    pushi.e 50
    conv.i.v
    call.i action_set_health, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 74
    conv.i.v
    pushi.e 60
    conv.i.v
    pushi.e 66
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i action_draw_health, 6
    popz.v
    pushi.e 13
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 74
    conv.i.v
    pushi.e 120
    conv.i.v
    pushi.e 66
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i action_draw_health, 6
    popz.v
    ; relative: the rectangle lands at the instance (100, 80)
    pushi.e 1
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    push.i c_fuchsia
    conv.i.v
    call.i action_color, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_draw_rectangle, 5
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    push.s "actions.png"
    conv.s.v
    call.i action_snapshot, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_draw width=128 height=96 speed=30
.instance obj_draw 100 80
