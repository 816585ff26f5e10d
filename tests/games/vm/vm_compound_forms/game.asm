; Compound assignments as a compiler emits them, in loops: the target's
; selector and index duplicated (dup), read, changed, and stored with the
; value on top (the value-first pop): x += 1 through a selector on the stack,
; a[i] += i through the instance scope, a 2-D g[i, 1] *= 2, an instance
; variable of another object through its object index, a local through
; push.l and a global through push.g; also a dup of two typed items, a
; string dup, the copy of one item n deep, the swap form of dup and the
; exchange form of pop.
.game name="vm_compound_forms" width=64 height=64

.include "../../lib/say.inc"

.object obj_other
.event create
    pushi.e 0
    pop.v.i self.hits

.object obj_main
.event create
    pushi.e 0
    pop.v.i global.total
    pushi.e 0
    pop.v.i local.acc
    ; a[i] = 10 for i < 5, g[i, 1] = i
    pushi.e 0
    pop.v.i local.i
fill:
    pushi.e 10
    conv.i.v
    push.v local.i
    conv.v.i
    pop.v.v self.a[]
    push.v local.i
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    pushi.e 1
    add.i.i
    pop.v.v self.g[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt fill

    pushi.e 0
    pop.v.i local.i
loop:
    ; x += 1, the selector on the stack
    pushi.e -1
    dup.i 0
    push.v stack.x
    push.e 1
    add.i.v
    pop.i.v stack.x
    ; a[i] += i
    push.v local.i
    conv.v.i
    dup.i 0
    push.v self.a[]
    push.v local.i
    add.v.v
    pop.i.v self.a[]
    ; g[i, 1] *= 2, selector and index duplicated together
    pushi.e -1
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    pushi.e 1
    add.i.i
    dup.i 1
    push.v stack.g[]
    push.d 2
    mul.d.v
    pop.i.v stack.g[]
    ; obj_other.hits += 3
    push.i obj_other
    dup.i 0
    push.v stack.hits
    pushi.e 3
    add.i.v
    pop.i.v stack.hits
    ; acc += i through push.l, total += i through push.g
    pushl.v acc
    push.v local.i
    add.v.v
    pop.v.v local.acc
    pushg.v total
    push.v local.i
    add.v.v
    pop.v.v global.total
    ; i++
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt loop

    push.v self.x
    push.s "x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.a
    push.s "a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    push.s "g "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_other.hits
    push.s "other hits "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushl.v acc
    push.s "acc "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushg.v total
    push.s "total "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; dup of the top two typed items (7 8 9 -> 7 8 9 8 9), the copies added
    push.i 7
    push.i 8
    push.i 9
    dup.i 1
    add.i.i
    conv.i.v
    push.s "dup of two, added "
    conv.s.v
    call.i scr_say, 2
    popz.v
    popz.i
    popz.i
    popz.i
    ; a dup'd string item is a copy of its own
    push.s "ab"
    dup.s 0
    add.s.s
    conv.s.v
    push.s "string dup "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; swap mode: x y z with x on top, the top one moved beneath the two
    ; under it, leaves y z x with y on top
    push.s "z"
    conv.s.v
    push.s "y"
    conv.s.v
    push.s "x"
    conv.s.v
    swap.v 1, 2
    push.s "swapped, top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "swapped, second "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "swapped, third "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the copy of one item n deep (bit 15): 7 8 9 with 9 on top, the item
    ; two deep copied onto the top, 7 + 9 added, then a value one deep
    push.i 7
    push.i 8
    push.i 9
    dupat.i 2
    add.i.i
    conv.i.v
    push.s "dupat two deep, added "
    conv.s.v
    call.i scr_say, 2
    popz.v
    popz.i
    popz.i
    push.s "deep"
    conv.s.v
    push.s "top"
    conv.s.v
    dupat.v 1
    push.s "dupat one deep "
    conv.s.v
    call.i scr_say, 2
    popz.v
    popz.v
    popz.v
    ; the exchange form of pop: the top two values change places
    push.s "a"
    conv.s.v
    push.s "b"
    conv.s.v
    pop.e.v 4, 0
    push.s "exchanged, top "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "exchanged, second "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_other 0 0
.instance obj_main 0 0
