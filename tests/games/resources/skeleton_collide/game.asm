; Skeleton sprites in the instance-against-instance tests: the skeleton's
; bounding polygon (a square on a bone that a path constraint moves 20 pixels
; along the rail, away from the instance's origin but inside the sprite's
; 40 x 8 box) decides place_meeting, instance_place and the collision event
; against plain sprites, and two skeletons meet where their polygons cross.
; A moving skeleton whose sprite box is a single pixel enters the collision
; tree with its skeleton's box, so its collision event still fires.
.game name="skeleton_collide" width=64 height=64 major=2

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.skeleton spr_rail "rail.json" "rail.atlas" "rail.png" width=40 height=8 xorigin=0 yorigin=4 collision=1
.skeleton spr_dot "rail.json" "rail.atlas" "rail.png" collision=1
.sprite spr_block fill=0xFFFFFF00 width=4 height=4 xorigin=2 yorigin=2

.object obj_skel sprite=spr_rail
.object obj_skel2 sprite=spr_rail

; Block A sits on the moved square, block B on the skeleton's origin.
.object obj_block sprite=spr_block
.event collision obj_skel
    push.v self.x
    push.s "collision event of the block at "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_tiny sprite=spr_dot
.event create
    call.i skeleton_animation_get, 0
    popz.v
    pushi.e 1
    conv.i.v
    pop.v.v self.hspeed

.object obj_block_c sprite=spr_block
.event collision obj_tiny
    push.v self.x
    push.s "collision event with the one-pixel skeleton sprite, block at "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_ctrl
.event step
    pushi.e obj_skel
    pushenv skel_end
skel_start:
    push.i obj_block
    conv.i.v
    push.v self.y
    push.v self.x
    call.i place_meeting, 3
    push.s "skeleton meets a block: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_block
    conv.i.v
    push.v self.y
    push.v self.x
    call.i instance_place, 3
    conv.v.i
    pushenv hit_end
hit_start:
    push.v self.x
    push.s "the block it meets is at "
    conv.s.v
    call.i scr_say, 2
    popz.v
hit_end:
    popenv hit_start
    push.i obj_block
    conv.i.v
    push.v self.y
    push.v self.x
    pushi.e 18
    conv.i.v
    add.v.v
    call.i place_meeting, 3
    push.s "18 pixels to the right: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skel_end:
    popenv skel_start
    pushi.e obj_skel2
    pushenv skel2_end
skel2_start:
    push.i obj_skel
    conv.i.v
    push.v self.y
    push.v self.x
    call.i place_meeting, 3
    push.s "the squares cross: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_skel
    conv.i.v
    push.v self.y
    push.v self.x
    pushi.e 10
    conv.i.v
    add.v.v
    call.i place_meeting, 3
    push.s "10 pixels apart: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skel2_end:
    popenv skel2_start
.event step end
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 colour=0x000000 showcolour=1 speed=30
.instance obj_ctrl 0 0
.instance obj_skel 10 30
.instance obj_skel2 12 32
.instance obj_block 30 30
.instance obj_block 10 30
.instance obj_tiny 9 50
.instance obj_block_c 30 50
