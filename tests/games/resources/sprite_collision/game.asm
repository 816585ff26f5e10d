; Precise collision masks of data-file sprites: the point, rectangle, line,
; circle and ellipse queries read the mask where the bounding box alone would
; answer, sprite against sprite follows scaling, mirroring and rotation, and
; a collision event of a precise sprite fires only once solid pixels meet.
; spr_quarter is 16 x 16 with only its top-left 8 x 8 quarter opaque and a
; full-image box, so the box and the mask disagree over three quarters.
.game name="sprite_collision" width=64 height=64

.sprite spr_quarter "quarter.png" collision=1 bboxmode=1
; Two frames with a mask each: frame 0 solid in its top-left quarter, frame 1
; in its bottom-right quarter.
.sprite spr_two "two_frames.png" frames=2 collision=1 bboxmode=1

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_target sprite=spr_quarter

; Each probe asks, in its create event, whether it meets the target where it
; was placed (with the scale and angle of its room record).
.object obj_probe sprite=spr_quarter
.event create
    push.v self.id
    push.s "probe "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_target
    conv.i.v
    push.v self.y
    push.v self.x
    call.i place_meeting, 3
    push.s "  meets "
    conv.s.v
    call.i scr_say, 2
    popz.v

; Shown at frame 1 (the room record's image index): the point tests read
; frame 1's mask, then frame 0's once the index changes.
.object obj_framed sprite=spr_two
.event create
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_framed
    conv.i.v
    push.v self.y
    pushi.e 2
    conv.i.v
    add.v.v
    push.v self.x
    pushi.e 2
    conv.i.v
    add.v.v
    call.i collision_point, 5
    push.s "frame 1 at +2: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_framed
    conv.i.v
    push.v self.y
    pushi.e 12
    conv.i.v
    add.v.v
    push.v self.x
    pushi.e 12
    conv.i.v
    add.v.v
    call.i collision_point, 5
    push.s "frame 1 at +12: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    pop.v.i self.image_index
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_framed
    conv.i.v
    push.v self.y
    pushi.e 2
    conv.i.v
    add.v.v
    push.v self.x
    pushi.e 2
    conv.i.v
    add.v.v
    call.i collision_point, 5
    push.s "frame 0 at +2: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_framed
    conv.i.v
    push.v self.y
    pushi.e 12
    conv.i.v
    add.v.v
    push.v self.x
    pushi.e 12
    conv.i.v
    add.v.v
    call.i collision_point, 5
    push.s "frame 0 at +12: "
    conv.s.v
    call.i scr_say, 2
    popz.v

; Moves left one pixel a frame; the collision event reports where it was.
.object obj_mover sprite=spr_quarter
.event collision obj_target
    push.v self.x
    push.s "mover meets the target at x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 18
    conv.i.v
    pushi.e 18
    conv.i.v
    call.i collision_point, 5
    push.s "point in the solid quarter "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 28
    conv.i.v
    pushi.e 28
    conv.i.v
    call.i collision_point, 5
    push.s "point in the empty part "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 28
    conv.i.v
    pushi.e 28
    conv.i.v
    call.i collision_point, 5
    push.s "same point by box "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 24
    conv.i.v
    pushi.e 24
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle over the empty part "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle reaching the solid quarter "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i collision_line, 7
    push.s "line along the empty bottom row "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 40
    conv.i.v
    call.i collision_line, 7
    push.s "line across the empty corner "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i collision_line, 7
    push.s "line through the solid quarter "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 28
    conv.i.v
    pushi.e 28
    conv.i.v
    call.i collision_circle, 6
    push.s "circle in the empty part "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 22
    conv.i.v
    pushi.e 22
    conv.i.v
    call.i collision_circle, 6
    push.s "circle over the solid quarter "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_target
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 31
    conv.i.v
    pushi.e 25
    conv.i.v
    pushi.e 25
    conv.i.v
    call.i collision_ellipse, 7
    push.s "ellipse in the empty part "
    conv.s.v
    call.i scr_say, 2
    popz.v

.room rm_main speed=60
.instance obj_target 16 16
.instance obj_ctrl 0 0
; solid 24..31: only over the target's empty part
.instance obj_probe 24 24
; solid 10..17: reaches the target's solid quarter
.instance obj_probe 10 10
; turned half round at (32, 32): solid 24..31, the empty part
.instance obj_probe 32 32 angle=180
; turned half round at (24, 24): solid 16..23, meets
.instance obj_probe 24 24 angle=180
; doubled at (0, 0): solid 0..15, short of the target
.instance obj_probe 0 0 xscale=2 yscale=2
; doubled at (2, 2): solid 2..17, meets
.instance obj_probe 2 2 xscale=2 yscale=2
; mirrored at (40, 16): solid columns 32..39, beside the target
.instance obj_probe 40 16 xscale=-1
; mirrored at (31, 16): solid columns 23..30, meets at column 23
.instance obj_probe 31 16 xscale=-1
.instance obj_framed 44 40 imageindex=1 imagespeed=0
.instance obj_mover 40 17
; moving left: its box touches the target from x 31, its solid quarter at 23
.instancecode
    pushi.e -1
    conv.i.v
    pop.v.v self.hspeed
; a quarter turn (counter-clockwise) at (16, 24): solid columns 16..23, rows
; 16..23, meets
.instance obj_probe 16 24 angle=90
; a quarter turn at (24, 24): solid columns 24..31, rows 16..23, the empty part
.instance obj_probe 24 24 angle=90
