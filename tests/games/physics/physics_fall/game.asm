; Bodies falling onto a static floor: a box comes to rest on it, a bouncing
; ball settles, and a body whose object has no collision event with the floor
; falls through it. The box and the floor see each other in their collision
; events; positions are printed rounded after whole frames.
.game name="physics_fall" width=320 height=240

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
.sprite spr_floor fill=0xFF00FF00 width=320 height=16 xorigin=160 yorigin=8

.object obj_floor sprite=spr_floor physics=1 shape=1 density=0 friction=0.5 points="-160,-8 160,-8 160,8 -160,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.hits
.event collision obj_box
    push.v self.hits
    pushi.e 1
    add.i.v
    pop.v.v self.hits
    push.v self.hits
    pushi.e 1
    cmp.i.v eq
    bf done
    push.s "floor touched by "
    conv.s.v
    push.v other.object_index
    call.i object_get_name, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
done:

.object obj_box sprite=spr_box physics=1 shape=1 density=1 friction=0.5 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    pushi.e 0
    conv.i.v
    pop.v.v self.hits
    push.s "box created"
    conv.s.v
    call.i scr_pos, 1
    popz.v
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 30
    cmp.i.v eq
    bf not30
    push.s "box after 30"
    conv.s.v
    call.i scr_pos, 1
    popz.v
not30:
    push.v self.t
    pushi.e 120
    cmp.i.v eq
    bf not120
    push.s "box after 120"
    conv.s.v
    call.i scr_pos, 1
    popz.v
    push.v self.phy_sleeping
    push.s "box sleeping "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.phy_mass
    pushi.e 100
    mul.i.v
    push.s "box mass x100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
not120:
.event collision obj_floor
    push.v self.hits
    pushi.e 1
    add.i.v
    pop.v.v self.hits
    push.v self.hits
    pushi.e 1
    cmp.i.v eq
    bf done
    push.v self.phy_collision_points
    push.s "box hits floor, points "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    push.s "box first hit in frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
done:

.object obj_ball sprite=spr_box physics=1 shape=0 density=1 restitution=0.5 points="0,0 8,0"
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
    pushi.e 120
    cmp.i.v eq
    bf not120
    push.s "ball after 120"
    conv.s.v
    call.i scr_pos, 1
    popz.v
not120:
.event collision obj_floor
    pushi.e 0
    conv.i.v
    popz.v

; A crate that, in its first collision event, removes its own fixture and
; binds a new one: the contact being dispatched forgets the removed fixture,
; so the crate's collision readings are 0 from then on, even though the new
; fixture may take the old one's place in memory.
.object obj_crate sprite=spr_box physics=1 shape=1 density=1 points="-8,-8 8,-8 8,8 -8,8"
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.done
.event collision obj_floor
    push.v self.done
    pushi.e 0
    cmp.i.v eq
    bf crate_done
    pushi.e 1
    conv.i.v
    pop.v.v self.done
    push.v self.phy_collision_points
    push.s "crate hits floor, points "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    call.i physics_remove_fixture, 2
    push.s "crate fixture removed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i physics_fixture_create, 0
    pop.v.v self.fix
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.v self.fix
    call.i physics_fixture_set_box_shape, 3
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.fix
    call.i physics_fixture_bind, 2
    push.s "crate fixture bound "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.phy_collision_points
    push.s "crate points after removal "
    conv.s.v
    call.i scr_say, 2
    popz.v
crate_done:

.object obj_ghost sprite=spr_box physics=1 shape=1 density=1 points="-8,-8 8,-8 8,8 -8,8"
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
    pushi.e 120
    cmp.i.v eq
    bf not120
    push.s "ghost after 120"
    conv.s.v
    call.i scr_pos, 1
    popz.v
    call.i game_end, 0
    popz.v
not120:

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_floor 160 200
.instance obj_box 100 100
.instance obj_ball 200 60
.instance obj_ghost 260 100
.instance obj_crate 40 100
