; A step event that changes which step event its object has, in the middle
; of the step pass: the instances after it in the pass run the object's new
; event (frame 1: a new parent), or none (frame 2: the parent taken away).
.game name="step_event_changes" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.s "-- frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:

.object obj_p1
.event step
    push.v self.x
    push.s "first parent's step at x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.x
    pushi.e 1
    cmp.i.v eq
    bf kept
    push.i obj_p2
    conv.i.v
    push.i obj_a
    conv.i.v
    call.i object_set_parent, 2
    popz.v
kept:

.object obj_p2
.event step
    push.v self.x
    push.s "second parent's step at x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.x
    pushi.e 2
    cmp.i.v eq
    bf kept2
    push.v obj_ctrl.frame
    pushi.e 2
    cmp.i.v eq
    bf kept2
    pushi.e -1
    conv.i.v
    push.i obj_a
    conv.i.v
    call.i object_set_parent, 2
    popz.v
kept2:

.object obj_a parent=obj_p1

.room rm_main speed=60
.instance obj_ctrl 0 0
.instance obj_a 1 10
.instance obj_a 2 10
.instance obj_a 3 10
