; A distance joint holds a falling body at its length until the joint is
; deleted; a joint over an instance without a body is refused. In a second
; room without gravity an impulse sets a body moving, a rotation set through
; phy_rotation shows as the opposite image_angle, and an impulse on an
; instance without a body is reported. The spinner also checks the fixture
; and joint built-ins' edge cases.
.game name="physics_joints_forces" width=320 height=240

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

; scr_pos(label): prints "label x,y" of the calling instance, rounded
.script scr_pos args=1
    push.v arg.0
    push.s " "
    conv.s.v
    add.v.v
    push.v self.x
    call.i round, 1
    call.i string, 1
    add.v.v
    push.s ","
    conv.s.v
    add.v.v
    push.v self.y
    call.i round, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8

.object obj_anchor sprite=spr_box physics=1 shape=1 density=0 points="-8,-8 8,-8 8,8 -8,8"
.object obj_bob sprite=spr_box physics=1 shape=0 density=1 points="0,0 8,0"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    ; j = physics_joint_distance_create(obj_anchor, obj_bob, 160, 40, 220, 40, false)
    push.b false
    conv.b.v
    push.d 40.0
    conv.d.v
    push.d 220.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.d 160.0
    conv.d.v
    push.i obj_bob
    conv.i.v
    push.i obj_anchor
    conv.i.v
    call.i physics_joint_distance_create, 7
    pop.v.v self.j
    push.v self.j
    push.s "joint "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; length (value 15) in pixels
    pushi.e 15
    conv.i.v
    push.v self.j
    call.i physics_joint_get_value, 2
    push.s "joint length "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the controller has no body: refused
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.i obj_bob
    conv.i.v
    push.i obj_ctrl
    conv.i.v
    call.i physics_joint_distance_create, 7
    push.s "refused joint "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 60
    cmp.i.v eq
    bf not60
    push.v obj_bob.y
    push.v obj_bob.x
    push.v obj_anchor.y
    push.v obj_anchor.x
    call.i point_distance, 4
    push.s "distance after 60 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.j
    call.i physics_joint_delete, 1
    popz.v
    push.v self.j
    call.i physics_joint_delete, 1
    popz.v
not60:
    push.v self.t
    pushi.e 90
    cmp.i.v eq
    bf not90
    push.v obj_bob.y
    push.v obj_bob.x
    push.v obj_anchor.y
    push.v obj_anchor.x
    call.i point_distance, 4
    push.s "distance 30 frames after the delete "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i room_goto_next, 0
    popz.v
not90:

.object obj_puck sprite=spr_box physics=1 shape=0 density=1 points="0,0 8,0"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    ; physics_apply_impulse(x, y, 10, 0)
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.y
    push.v self.x
    call.i physics_apply_impulse, 4
    popz.v
    push.v self.phy_linear_velocity_x
    push.s "puck velocity "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.phy_mass
    pushi.e 100
    mul.i.v
    push.s "puck mass x100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 60
    cmp.i.v eq
    bf not60
    push.s "puck after 60"
    conv.s.v
    call.i scr_pos, 1
    popz.v
    push.v self.phy_speed_x
    pushi.e 100
    mul.i.v
    push.s "puck speed x100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
not60:

.object obj_spinner sprite=spr_box physics=1 shape=1 density=1 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    pushi.e 45
    conv.i.v
    pop.v.v self.phy_rotation
    ; a second fixture whose definition had a negative friction: stored as 0
    call.i physics_fixture_create, 0
    pop.v.v self.fix
    push.d -0.5
    conv.d.v
    push.v self.fix
    call.i physics_fixture_set_friction, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.v self.fix
    call.i physics_fixture_set_circle_shape, 2
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.fix
    call.i physics_fixture_bind, 2
    pop.v.v self.index
    push.v self.index
    push.s "spinner second fixture "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.index
    call.i physics_get_friction, 1
    push.s "its friction "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; an index never bound removes nothing
    pushi.e 7
    conv.i.v
    pushi.e -1
    conv.i.v
    call.i physics_remove_fixture, 2
    push.s "removing fixture 7 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a deleted definition binds nothing
    push.v self.fix
    call.i physics_fixture_delete, 1
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.fix
    call.i physics_fixture_bind, 2
    push.s "binding a deleted fixture "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; an object without instances in this room names no joint body
    push.b false
    conv.b.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    push.i obj_bob
    conv.i.v
    call.i physics_joint_distance_create, 7
    push.s "joint to an absent object "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf not1
    push.v self.image_angle
    push.s "spinner image_angle "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.phy_rotation
    push.s "spinner phy_rotation "
    conv.s.v
    call.i scr_say, 2
    popz.v
not1:

.object obj_ctrl2
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i physics_apply_impulse, 4
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 60
    cmp.i.v eq
    bf not60
    call.i game_end, 0
    popz.v
not60:

.room rm_joints width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_anchor 160 40
.instance obj_bob 220 40
.instance obj_ctrl 0 0

.room rm_forces width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=0 metres=0.1
.instance obj_puck 50 100
.instance obj_spinner 200 100
.instance obj_ctrl2 0 0
