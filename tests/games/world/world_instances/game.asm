; Instance search and counting, an object change through the frame's queue,
; snapping, and collision queries on instances without sprites (which never
; collide).
.game name="world_instances" width=64 height=64

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_a
.event create
    push.v self.id
    push.s "a create "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_b
.event step
    pushi.e 1
    conv.i.v
    push.i obj_a
    conv.i.v
    call.i instance_change, 2
    popz.v
.event destroy
    push.v self.id
    push.s "b destroy "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_ctrl
.event create
    push.i obj_a
    conv.i.v
    call.i instance_number, 1
    push.s "number of a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e -3
    conv.i.v
    call.i instance_number, 1
    push.s "number of all "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.i obj_a
    conv.i.v
    call.i instance_find, 2
    push.s "second a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    push.i obj_a
    conv.i.v
    call.i instance_find, 2
    push.s "sixth a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_a
    conv.i.v
    push.d 45.0
    conv.d.v
    push.d 45.0
    conv.d.v
    call.i instance_nearest, 3
    push.s "nearest a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_a
    conv.i.v
    push.d 45.0
    conv.d.v
    push.d 45.0
    conv.d.v
    call.i instance_furthest, 3
    push.s "furthest a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; two instances at the same distance: the earlier one wins
    push.i obj_a
    conv.i.v
    push.d 10.0
    conv.d.v
    push.d 30.0
    conv.d.v
    call.i instance_nearest, 3
    push.s "nearest tie "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_b
    conv.i.v
    call.i instance_exists, 1
    push.s "b exists "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i obj_a
    conv.i.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i collision_point, 5
    push.s "collision at an a without sprite "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i place_snapped, 2
    push.s "snapped before "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i move_snap, 2
    popz.v
    push.v self.x
    push.s "snapped x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.y
    push.s "snapped y "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; point_in_triangle: the first vertex is inside, the third is not
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i point_in_triangle, 8
    push.s "triangle first vertex "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i point_in_triangle, 8
    push.s "triangle third vertex "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; rectangle_in_circle: inside (1), partly (2), apart (0)
    push.d 100.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.d -1.0
    conv.d.v
    call.i rectangle_in_circle, 7
    push.s "rectangle in circle "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i rectangle_in_circle, 7
    push.s "rectangle across circle "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    call.i rectangle_in_circle, 7
    push.s "rectangle apart from circle "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; distance from the one-pixel box at (10, 30) to (13, 34): 5
    push.d 34.0
    conv.d.v
    push.d 13.0
    conv.d.v
    call.i distance_to_point, 2
    push.s "distance to point "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; deactivation and activation by region: the a at (10, 10) leaves and returns
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i instance_deactivate_region, 6
    popz.v
    push.i obj_a
    conv.i.v
    call.i instance_number, 1
    push.s "a after deactivating the region "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 100001
    conv.i.v
    call.i instance_exists, 1
    push.s "first a exists "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i instance_activate_region, 5
    popz.v
    push.i obj_a
    conv.i.v
    call.i instance_number, 1
    push.s "a after activating the region "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step end
    push.i obj_a
    conv.i.v
    call.i instance_number, 1
    push.s "end step: number of a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_b
    conv.i.v
    call.i instance_number, 1
    push.s "end step: number of b "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_a 10 10 id=100001
.instance obj_a 50 10 id=100002
.instance obj_a 30 40 id=100003
.instance obj_b 10 50 id=100004
.instance obj_ctrl 13 27 id=100005
