; Indexed reads and writes through the other selector inside a with-block
; over the instances of an object: each instance reads other.arr[k] by its
; own k and writes other.out[k] = its v from one site each, so the array
; of the instance that ran the block is read and grown (the gap between the
; written elements reads as 0); self.arr inside the block is the
; instance's own array.
.game name="vm_other_index_with" width=64 height=48

.include "../../lib/say.inc"

.object obj_holder
.event create
    push.v self.id
    push.i 100001
    conv.i.v
    sub.v.v
    push.d 2
    mul.d.v
    pop.v.v self.k
    push.v self.k
    push.d 100
    add.d.v
    pop.v.v self.v
    push.d -1
    conv.d.v
    pushi.e 0
    pop.v.v self.arr[]

.object obj_main
.event create
    push.d 5
    conv.d.v
    pushi.e 0
    pop.v.v self.arr[]
    push.d 6
    conv.d.v
    pushi.e 1
    pop.v.v self.arr[]
    push.d 7
    conv.d.v
    pushi.e 2
    pop.v.v self.arr[]
    push.i obj_holder
    pushenv with_end
with_start:
    ; got = other.arr[k] + self.arr[0]
    push.v self.k
    conv.v.i
    push.v other.arr[]
    pushi.e 0
    push.v self.arr[]
    add.v.v
    pop.v.v self.got
    ; other.out[k] = v
    push.v self.v
    push.v self.k
    conv.v.i
    pop.v.v other.out[]
with_end:
    popenv with_start
    push.v 100001.got
    push.s "got of 100001 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v 100002.got
    push.s "got of 100002 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.out
    push.s "out "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48
.instance obj_holder 0 0 id=100001
.instance obj_holder 0 0 id=100002
.instance obj_main 0 0 id=100003
