; Remainders of values the code computed (array elements, not locals) by
; a divisor in each form a compiler emits: a value, an int, a double, a
; value made of an int, a small double and two doubles; the dividends
; whole, negative, fractional, past 2^53 and large. A whole pair divides as
; integers, any other takes fmod, the sign that of the dividend.
.game name="vm_remainder_forms" width=64 height=64
.include "../../lib/say.inc"
.object obj_main
.event create
    ; the dividends: whole, negative, fractions, past 2^53, large
    push.d 7
    conv.d.v
    pushi.e 0
    pop.v.v local.a[]
    push.d -7
    conv.d.v
    pushi.e 1
    pop.v.v local.a[]
    push.d 7.75
    conv.d.v
    pushi.e 2
    pop.v.v local.a[]
    push.d -7.75
    conv.d.v
    pushi.e 3
    pop.v.v local.a[]
    push.d 18014398509481988.0
    conv.d.v
    pushi.e 4
    pop.v.v local.a[]
    push.d 123456789012.0
    conv.d.v
    pushi.e 5
    pop.v.v local.a[]
    pushi.e 0
    pop.v.i local.i
each:
    ; a[i] mod 3 (a value), mod 3 (an int), mod 2.5 (a double), mod -4 (a
    ; value made of an int), mod 1e-9 (small, still no zero), and as two
    ; doubles mod 2.5
    push.v local.i
    conv.v.i
    push.v local.a[]
    push.d 3
    conv.d.v
    mod.v.v
    pop.v.v local.r1
    push.v local.i
    conv.v.i
    push.v local.a[]
    pushi.e 3
    mod.i.v
    pop.v.v local.r2
    push.v local.i
    conv.v.i
    push.v local.a[]
    push.d 2.5
    mod.d.v
    pop.v.v local.r3
    push.v local.i
    conv.v.i
    push.v local.a[]
    pushi.e -4
    conv.i.v
    mod.v.v
    pop.v.v local.r4
    push.v local.i
    conv.v.i
    push.v local.a[]
    push.d 0.000000001
    mod.d.v
    push.d 1000000000000
    conv.d.v
    mul.v.v
    call.i round, 1
    pop.v.v local.r5
    push.v local.i
    conv.v.i
    push.v local.a[]
    conv.v.d
    push.d 2.5
    mod.d.d
    conv.d.v
    pop.v.v local.r6
    push.v local.r1
    call.i string, 1
    push.s " "
    conv.s.v
    add.v.v
    push.v local.r2
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.r3
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.r4
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.r5
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.r6
    call.i string, 1
    add.v.v
    push.s "remainders of a"
    conv.s.v
    push.v local.i
    call.i string, 1
    add.v.v
    push.s ": "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 6
    cmp.i.v lt
    bt each
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
