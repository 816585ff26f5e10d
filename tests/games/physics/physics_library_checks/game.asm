; Values the physics library would stop the program on are refused (and
; reported with the library's condition text in debug runs) and the game
; goes on: joints given one instance twice (distance, revolute, gear), mass
; properties whose inertia is below mass x (centre offset)^2, and a friction
; joint's maximum torque and force set negative (the creator clamps them,
; the setter refuses them).
.game name="physics_library_checks" width=320 height=240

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

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8

.object obj_anchor sprite=spr_box physics=1 shape=1 density=0 points="-8,-8 8,-8 8,8 -8,8"
.object obj_box sprite=spr_box physics=1 shape=1 density=1 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    push.b false
    conv.b.v
    push.d 100.0
    conv.d.v
    push.d 140.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.i obj_box
    conv.i.v
    push.i obj_box
    conv.i.v
    call.i physics_joint_distance_create, 7
    pop.v.v self.j
    push.v self.j
    push.s "distance over one instance "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.i obj_box
    conv.i.v
    push.i obj_box
    conv.i.v
    call.i physics_joint_revolute_create, 11
    pop.v.v self.j
    push.v self.j
    push.s "revolute over one instance "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.i obj_box
    conv.i.v
    push.i obj_anchor
    conv.i.v
    call.i physics_joint_revolute_create, 11
    pop.v.v self.r1
    push.v self.r1
    push.s "first revolute "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 120.0
    conv.d.v
    push.i obj_box
    conv.i.v
    push.i obj_anchor
    conv.i.v
    call.i physics_joint_revolute_create, 11
    pop.v.v self.r2
    push.v self.r2
    push.s "second revolute "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.r2
    push.v self.r1
    push.i obj_box
    conv.i.v
    push.i obj_box
    conv.i.v
    call.i physics_joint_gear_create, 5
    pop.v.v self.j
    push.v self.j
    push.s "gear over one instance "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i physics_mass_properties, 4
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i physics_mass_properties, 4
    popz.v
    push.b false
    conv.b.v
    push.d 4.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.d 100.0
    conv.d.v
    push.i obj_box
    conv.i.v
    push.i obj_anchor
    conv.i.v
    call.i physics_joint_friction_create, 7
    pop.v.v self.f
    push.v self.f
    push.s "friction "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.i 23
    conv.i.v
    push.v self.f
    call.i physics_joint_set_value, 3
    popz.v
    push.d -5.0
    conv.d.v
    push.i 24
    conv.i.v
    push.v self.f
    call.i physics_joint_set_value, 3
    popz.v
    push.i 23
    conv.i.v
    push.v self.f
    call.i physics_joint_get_value, 2
    push.s "friction torque kept "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 24
    conv.i.v
    push.v self.f
    call.i physics_joint_get_value, 2
    push.s "friction force kept "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.phy_mass
    push.s "mass "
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
    bf wait
    push.s "still running after two frames"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
wait:

.room rm_main width=320 height=240 speed=30 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_anchor 100 60
.instance obj_box 100 100
