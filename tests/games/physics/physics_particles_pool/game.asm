; A pool of liquid particles between two walls on a static floor; a light box
; is dropped into it and floats (the floor never touches it). Positions are printed rounded after whole
; frames: the box's, the liquid group's centre and the particle count.
.game name="physics_particles_pool" width=320 height=240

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

; scr_report(label): the box's position, the liquid's centre and count
.script scr_report args=1
    push.v self.x
    push.v arg.0
    push.s " box x "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    push.v self.y
    push.v arg.0
    push.s " box y "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i physics_particle_group_get_centre_y, 1
    push.v arg.0
    push.s " liquid centre y "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    call.i physics_particle_count, 0
    push.v arg.0
    push.s " particles "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.sprite spr_box fill=0xFFFF0000 width=20 height=20 xorigin=10 yorigin=10
.sprite spr_floor fill=0xFF00FF00 width=320 height=16 xorigin=160 yorigin=8
.sprite spr_wall fill=0xFF0000FF width=16 height=100 xorigin=8 yorigin=50

.object obj_floor sprite=spr_floor physics=1 shape=1 density=0 friction=0.5 points="-160,-8 160,-8 160,8 -160,8"
.event collision obj_box
    pushi.e 0
    conv.i.v
    popz.v

.object obj_wall sprite=spr_wall physics=1 shape=1 density=0 friction=0.5 points="-8,-50 8,-50 8,50 -8,50"
.event collision obj_box
    pushi.e 0
    conv.i.v
    popz.v

; The liquid: radius 3 pixels, a box of 180 by 36 pixels resting on the floor.
.object obj_liquid
.event create
    pushi.e 3
    conv.i.v
    call.i physics_particle_set_radius, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 172
    conv.i.v
    pushi.e 160
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i physics_particle_group_begin, 12
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 18
    conv.i.v
    pushi.e 90
    conv.i.v
    call.i physics_particle_group_box, 3
    popz.v
    call.i physics_particle_group_end, 0
    push.s "group "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i physics_particle_count, 0
    push.s "particles at start "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_box sprite=spr_box physics=1 shape=1 density=0.3 friction=0.2 points="-10,-10 10,-10 10,10 -10,10"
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
    pushi.e 30
    cmp.i.v eq
    bf not30
    push.s "30"
    conv.s.v
    call.i scr_report, 1
    popz.v
not30:
    push.v self.t
    pushi.e 90
    cmp.i.v eq
    bf not90
    push.s "90"
    conv.s.v
    call.i scr_report, 1
    popz.v
    call.i game_end, 0
    popz.v
not90:
.event collision obj_floor
    push.s "box touched the floor"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event collision obj_wall
    pushi.e 0
    conv.i.v
    popz.v

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=20 metres=0.1
.instance obj_floor 160 200
.instance obj_wall 60 142
.instance obj_wall 260 142
.instance obj_liquid 0 0
.instance obj_box 160 130
