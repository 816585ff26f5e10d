; with-blocks over every kind of target: an object with one, two, three and
; five instances (the visiting order of each case), a break out of the
; five, other, self, noone, all, an instance id, and one with inside
; another; self and other are restored after each.
.game name="vm_with_forms" width=64 height=64

.include "../../lib/say.inc"

.object obj_one
.object obj_two
.object obj_three
.object obj_five
.object obj_main
.event create
    push.s "main"
    pop.v.s self.tag
.event step
    push.i obj_one
    pushenv w1_end
w1_start:
    push.v self.tag
    push.s "with one: "
    conv.s.v
    call.i scr_say, 2
    popz.v
w1_end:
    popenv w1_start

    push.i obj_two
    pushenv w2_end
w2_start:
    push.v self.tag
    push.s "with two: "
    conv.s.v
    call.i scr_say, 2
    popz.v
w2_end:
    popenv w2_start

    push.i obj_three
    pushenv w3_end
w3_start:
    push.v self.tag
    push.s "with three: "
    conv.s.v
    call.i scr_say, 2
    popz.v
w3_end:
    popenv w3_start

    ; leave the five after the second visit
    pushi.e 0
    pop.v.i global.n
    push.i obj_five
    pushenv w5_end
w5_start:
    push.v self.tag
    push.s "with five: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.n
    pushi.e 1
    add.i.v
    pop.v.v global.n
    push.v global.n
    pushi.e 2
    cmp.i.v ge
    bf w5_end
    popenv exit
    b w5_after
w5_end:
    popenv w5_start
w5_after:
    push.v self.tag
    push.s "self after the break: "
    conv.s.v
    call.i scr_say, 2
    popz.v

    push.i other
    pushenv wo_end
wo_start:
    push.v self.tag
    push.s "with other: "
    conv.s.v
    call.i scr_say, 2
    popz.v
wo_end:
    popenv wo_start

    push.i self
    pushenv ws_end
ws_start:
    push.v other.tag
    push.s "with self, other is "
    conv.s.v
    call.i scr_say, 2
    popz.v
ws_end:
    popenv ws_start

    push.i noone
    pushenv wn_end
wn_start:
    push.s "with noone ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
wn_end:
    popenv wn_start

    pushi.e 0
    pop.v.i global.n
    push.i all
    pushenv wa_end
wa_start:
    push.v global.n
    pushi.e 1
    add.i.v
    pop.v.v global.n
wa_end:
    popenv wa_start
    push.v global.n
    push.s "with all visits: "
    conv.s.v
    call.i scr_say, 2
    popz.v

    push.i 100003
    pushenv wi_end
wi_start:
    push.v self.tag
    push.s "with id 100003: "
    conv.s.v
    call.i scr_say, 2
    popz.v
wi_end:
    popenv wi_start

    push.i obj_two
    pushenv wt_end
wt_start:
    push.i obj_one
    pushenv wu_end
wu_start:
    push.v other.tag
    push.s ">"
    conv.s.v
    add.v.v
    push.v self.tag
    add.v.v
    push.s "nested: "
    conv.s.v
    call.i scr_say, 2
    popz.v
wu_end:
    popenv wu_start
wt_end:
    popenv wt_start

    push.v self.tag
    push.s "self at the end: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v other.tag
    push.s "other at the end: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_one 0 0 id=100001
.instancecode
    push.s "one"
    pop.v.s self.tag
.instance obj_two 0 0 id=100002
.instancecode
    push.s "two-a"
    pop.v.s self.tag
.instance obj_two 0 0 id=100003
.instancecode
    push.s "two-b"
    pop.v.s self.tag
.instance obj_three 0 0 id=100004
.instancecode
    push.s "t1"
    pop.v.s self.tag
.instance obj_three 0 0 id=100005
.instancecode
    push.s "t2"
    pop.v.s self.tag
.instance obj_three 0 0 id=100006
.instancecode
    push.s "t3"
    pop.v.s self.tag
.instance obj_five 0 0 id=100007
.instancecode
    push.s "f1"
    pop.v.s self.tag
.instance obj_five 0 0 id=100008
.instancecode
    push.s "f2"
    pop.v.s self.tag
.instance obj_five 0 0 id=100009
.instancecode
    push.s "f3"
    pop.v.s self.tag
.instance obj_five 0 0 id=100010
.instancecode
    push.s "f4"
    pop.v.s self.tag
.instance obj_five 0 0 id=100011
.instancecode
    push.s "f5"
    pop.v.s self.tag
.instance obj_main 0 0 id=100012
