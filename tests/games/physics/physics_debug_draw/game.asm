; The world's debug view (shapes and joints) and one body's own debug
; drawing, saved with screen_save and compared with the expected image. The
; world has no gravity, so the bodies stay where the room puts them.
.game name="physics_debug_draw" width=64 height=64

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8

.object obj_plate sprite=spr_box physics=1 shape=1 density=0 points="-24,-4 24,-4 24,4 -24,4"
.object obj_ball sprite=spr_box physics=1 shape=0 density=1 points="0,0 10,0"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf not2
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    ; shapes and joints
    pushi.e 3
    conv.i.v
    call.i physics_world_draw_debug, 1
    popz.v
    ; the ball's own outline, in yellow
    push.i 65535
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    call.i physics_draw_debug, 0
    popz.v
    push.s "debug.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
not2:


.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    ; a distance joint between the plate and the ball, drawn by the joint flag
    push.b false
    conv.b.v
    push.d 20.0
    conv.d.v
    push.d 32.0
    conv.d.v
    push.d 48.0
    conv.d.v
    push.d 32.0
    conv.d.v
    push.i obj_ball
    conv.i.v
    push.i obj_plate
    conv.i.v
    call.i physics_joint_distance_create, 7
    popz.v
.room rm_main width=64 height=64 speed=30 physics=1 gravityx=0 gravityy=0 metres=0.1
.instance obj_plate 32 48
.instance obj_ball 32 20
.instance obj_ctrl 0 0
