; A particle group whose shape cannot be filled (a size far past any sense,
; or a world scale that makes any size endless) is refused with a report and
; group index -1, and nothing is made: such a group once filled the particle
; ceiling with particles at positions that are not numbers, and the world's
; step took minutes. Shapes that can be filled still make their groups.
.game name="physics_particle_group_refused" width=320 height=240

.include "../../lib/say.inc"

; scr_end(label): ends the pending group and prints its index and the
; particle count
.script scr_end args=1
    call.i physics_particle_group_end, 0
    push.v arg.0
    push.s " group "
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

.object obj_groups
.event create
; A circle of 1e30 pixels: refused, nothing made.
    push.i 0
    conv.i.v
    push.i 1
    conv.i.v
    push.i 1
    conv.i.v
    push.i 255
    conv.i.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    push.i 120
    conv.i.v
    push.i 160
    conv.i.v
    push.i 0
    conv.i.v
    push.i 0
    conv.i.v
    call.i physics_particle_group_begin, 12
    popz.v
    pushi.e 0
    conv.i.v
    push.d 1e+30
    conv.d.v
    call.i physics_particle_group_circle, 2
    popz.v
    push.s "huge circle"
    conv.s.v
    call.i scr_end, 1
    popz.v
; A box one of whose half extents is 1e38 pixels: refused.
    pushi.e 0
    conv.i.v
    push.d 1e+38
    conv.d.v
    push.d 20.0
    conv.d.v
    call.i physics_particle_group_box, 3
    popz.v
    push.s "huge box"
    conv.s.v
    call.i scr_end, 1
    popz.v
; A scale of -1e30 makes a circle of 16 pixels endless: refused.
    push.d -1e+30
    conv.d.v
    call.i physics_world_create, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 16.0
    conv.d.v
    call.i physics_particle_group_circle, 2
    popz.v
    push.s "circle at scale -1e30"
    conv.s.v
    call.i scr_end, 1
    popz.v
; Back at a sane scale the same circle is a group of its own.
    push.d 0.1
    conv.d.v
    call.i physics_world_create, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 16.0
    conv.d.v
    call.i physics_particle_group_circle, 2
    popz.v
    push.s "circle at scale 0.1"
    conv.s.v
    call.i scr_end, 1
    popz.v
; A polygon with a point 1e30 pixels out: refused; the group before stays.
    pushi.e 0
    conv.i.v
    call.i physics_particle_group_polygon, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i physics_particle_group_add_point, 3
    popz.v
    pushi.e 0
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 1e+30
    conv.d.v
    call.i physics_particle_group_add_point, 3
    popz.v
    pushi.e 0
    conv.i.v
    push.d 40.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i physics_particle_group_add_point, 3
    popz.v
    push.s "far polygon"
    conv.s.v
    call.i scr_end, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=320 height=240 speed=60 physics=1 gravityx=0 gravityy=10 metres=0.1
.instance obj_groups 0 0
