; A force and a torque applied once, before the first frame step, in a
; 30-frame room stepped 60 times a second: the frame takes two substeps of
; 1/60 s, and both act in each of them. The body (1.6 m square of density
; 1, mass 2.56 kg) takes 76.8 N upwards for 1/30 s: -1 m/s, -10 px/s at
; 0.1 m a pixel. The next frame finds them removed: the speeds stay.
.game name="physics_force_substeps" width=64 height=64

; say2(text, n): prints text followed by n with two decimals
.script say2 args=2
    push.v arg.0
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v arg.1
    call.i string_format, 3
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_box fill=0xFFFF0000 width=16 height=16 xorigin=8 yorigin=8

.object obj_box sprite=spr_box physics=1 shape=1 density=1 lineardamping=0 angulardamping=0 friction=0 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 60
    conv.i.v
    call.i physics_world_update_speed, 1
    popz.v
    pushi.e 0
    pop.v.i self.frames
    push.d -76.8
    conv.d.v
    pushi.e 0
    conv.i.v
    push.v self.y
    push.v self.x
    call.i physics_apply_force, 4
    popz.v
    push.d 10
    conv.d.v
    call.i physics_apply_torque, 1
    popz.v
.event step end
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.phy_linear_velocity_y
    push.s "linear velocity y: "
    conv.s.v
    call.i say2, 2
    popz.v
    push.v self.phy_angular_velocity
    push.s "angular velocity: "
    conv.s.v
    call.i say2, 2
    popz.v
    push.v self.frames
    pushi.e 2
    cmp.i.v ge
    bf keep_going
    call.i game_end, 0
    popz.v
keep_going:

.room rm_main width=64 height=64 speed=30 physics=1 gravityx=0 gravityy=0 metres=0.1
.instance obj_box 32 32
