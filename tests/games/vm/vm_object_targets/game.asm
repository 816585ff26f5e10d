; Writes through an object index reach every instance of the object, reads
; take the first: a plain write, a compound x += 1 (read from the first,
; written to all), an element write (each instance gets an array of its
; own), a write through one instance's id, and the same in a loop.
.game name="vm_object_targets" width=64 height=64

.include "../../lib/say.inc"

; sums of v, x and arr[1] over the instances of obj_item
.script scr_sum_v args=0
    pushi.e 0
    pop.v.i global.s
    push.i obj_item
    pushenv sv_end
sv_start:
    push.v global.s
    push.v self.v
    add.v.v
    pop.v.v global.s
sv_end:
    popenv sv_start
    push.v global.s
    ret.v

.script scr_sum_x args=0
    pushi.e 0
    pop.v.i global.s
    push.i obj_item
    pushenv sx_end
sx_start:
    push.v global.s
    push.v self.x
    add.v.v
    pop.v.v global.s
sx_end:
    popenv sx_start
    push.v global.s
    ret.v

.script scr_sum_arr args=0
    pushi.e 0
    pop.v.i global.s
    push.i obj_item
    pushenv sa_end
sa_start:
    push.v global.s
    pushi.e 1
    push.v self.arr[]
    add.v.v
    pop.v.v global.s
sa_end:
    popenv sa_start
    push.v global.s
    ret.v

.object obj_item
.object obj_main
.event step
    pushi.e 7
    pop.v.i obj_item.v
    call.i scr_sum_v, 0
    push.s "sum of v after obj_item.v = 7 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_item.x
    push.s "obj_item.x reads the first "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_item
    dup.i 0
    push.v stack.x
    push.e 1
    add.i.v
    pop.i.v stack.x
    call.i scr_sum_x, 0
    push.s "sum of x after obj_item.x += 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 9
    conv.i.v
    push.i obj_item
    pushi.e 1
    pop.v.v stack.arr[]
    call.i scr_sum_arr, 0
    push.s "sum of arr[1] after obj_item.arr[1] = 9 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 100
    conv.i.v
    pop.v.v 100002.v
    call.i scr_sum_v, 0
    push.s "sum of v after one id's v = 100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; obj_item.v += i for i < 4, in a loop
    pushi.e 0
    pop.v.i local.i
loop:
    push.v obj_item.v
    push.v local.i
    add.v.v
    pop.v.v obj_item.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt loop
    call.i scr_sum_v, 0
    push.s "sum of v after the loop "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_item 10 0 id=100001
.instance obj_item 20 0 id=100002
.instance obj_item 30 0 id=100003
.instance obj_main 0 0 id=100004
