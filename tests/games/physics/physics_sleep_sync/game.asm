; Two boxes resting one on the other on a static floor fall asleep; then the
; game changes them while they sleep, and the world answers each change as
; it answers it for a body that is awake:
; - an instance moved or turned by the game goes back to its body's place at
;   the next step;
; - a static plank moved through phy_position_x takes its instance along;
; - the lower box destroyed in a step event loses its body before that
;   frame's physics step, so the upper box, pushed down in the same event,
;   falls into the room it leaves;
; - a new scale places every instance again.
.game name="physics_sleep_sync" width=320 height=240

; scr_say(text, n): prints text followed by round(n)
.script scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i round, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_pos(label, x, y, angle): prints "label x,y angle", rounded
.script scr_pos args=4
    push.v arg.0
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.1
    call.i round, 1
    call.i string, 1
    add.v.v
    push.s ","
    conv.s.v
    add.v.v
    push.v arg.2
    call.i round, 1
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v arg.3
    call.i round, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8
.sprite spr_floor fill=0xFF00FF00 width=320 height=16 xorigin=160 yorigin=8

.object obj_floor sprite=spr_floor physics=1 shape=1 density=0 friction=0.5 points="-160,-8 160,-8 160,8 -160,8"

.object obj_plank sprite=spr_box physics=1 shape=1 density=0 friction=0.5 points="-8,-8 8,-8 8,8 -8,8"

.object obj_box sprite=spr_box physics=1 shape=1 density=1 friction=0.5 points="-8,-8 8,-8 8,8 -8,8"
.event collision obj_floor
    pushi.e 0
    conv.i.v
    popz.v
.event collision obj_box
    pushi.e 0
    conv.i.v
    popz.v

; Box A is 100002 (on the floor), box B 100003 (on A), the plank 100004.
.object obj_ctl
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
    pushi.e 90
    cmp.i.v eq
    bf not90
    push.v 100002.phy_sleeping
    push.s "A sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v 100003.phy_sleeping
    push.s "B sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v 100002.image_angle
    push.v 100002.y
    push.v 100002.x
    push.s "A before"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    ; the game moves A and turns B
    push.v 100002.x
    pushi.e 40
    add.i.v
    pop.v.v 100002.x
    pushi.e 30
    conv.i.v
    pop.v.v 100003.image_angle
    push.v 100002.image_angle
    push.v 100002.y
    push.v 100002.x
    push.s "A moved"
    conv.s.v
    call.i scr_pos, 4
    popz.v
not90:
    push.v self.t
    pushi.e 92
    cmp.i.v eq
    bf not92
    push.d 200.0
    conv.d.v
    pop.v.v 100004.phy_position_x
not92:
    push.v self.t
    pushi.e 94
    cmp.i.v eq
    bf not94
    ; A goes; B is pushed down into its place in the same event
    push.i 100002
    conv.i.v
    call.i instance_destroy, 1
    popz.v
    push.d 120.0
    conv.d.v
    pop.v.v 100003.phy_linear_velocity_y
not94:
    push.v self.t
    pushi.e 130
    cmp.i.v eq
    bf not130
    push.d 0.05
    conv.d.v
    call.i physics_world_create, 1
    popz.v
not130:
.event step end
    push.v self.t
    pushi.e 90
    cmp.i.v eq
    bf e90
    push.v 100002.image_angle
    push.v 100002.y
    push.v 100002.x
    push.s "A after its step"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    push.v 100003.image_angle
    push.v 100003.y
    push.v 100003.x
    push.s "B after its step"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    push.v 100002.phy_sleeping
    push.s "A still sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
e90:
    push.v self.t
    pushi.e 92
    cmp.i.v eq
    bf e92
    push.v 100004.image_angle
    push.v 100004.y
    push.v 100004.x
    push.s "plank"
    conv.s.v
    call.i scr_pos, 4
    popz.v
e92:
    push.v self.t
    pushi.e 94
    cmp.i.v eq
    bf e94
    push.v 100003.y
    pushi.e 10
    mul.i.v
    push.s "B y x10 as A goes "
    conv.s.v
    call.i scr_say, 2
    popz.v
e94:
    push.v self.t
    pushi.e 129
    cmp.i.v eq
    bf e129
    push.v 100003.image_angle
    push.v 100003.y
    push.v 100003.x
    push.s "B landed"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    push.v 100003.phy_sleeping
    push.s "B sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
e129:
    push.v self.t
    pushi.e 130
    cmp.i.v eq
    bf e130
    push.v 100003.image_angle
    push.v 100003.y
    push.v 100003.x
    push.s "B at scale 0.05"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    push.v 100004.image_angle
    push.v 100004.y
    push.v 100004.x
    push.s "plank at scale 0.05"
    conv.s.v
    call.i scr_pos, 4
    popz.v
    call.i game_end, 0
    popz.v
e130:

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_floor 160 200 id=100001
.instance obj_box 100 184 id=100002
.instance obj_box 100 168 id=100003
.instance obj_plank 250 100 id=100004
.instance obj_ctl 0 0 id=100005
