; Real products and quotients of two values in the plain case and beside
; every other kind an operand may hold (a bool, a text, an int64), with
; zero divisors and a product past the largest real; the operands come
; from locals (locals) or from self's variables (instance). A text
; times a real is the last: the fatal report. Both games print the same
; lines. Played with -noerrors, so no dialog is shown.
.game name="vm_mul_div_kinds_locals" width=64 height=64
.include "../../lib/say.inc"

.object obj_main
.event step
    push.d 3.5
    conv.d.v
    pop.v.v local.a
    push.d -2.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    push.s "3.5 * -2: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1e+308
    conv.d.v
    pop.v.v local.a
    push.d 10.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    push.s "1e308 * 10: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -0.0
    conv.d.v
    pop.v.v local.a
    push.d 5.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    pop.v.v local.z
    push.d 1.0
    conv.d.v
    push.v local.z
    div.v.v
    push.d 0.0
    conv.d.v
    cmp.v.v lt
    conv.b.v
    push.s "-0 * 5 < 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 7.0
    conv.d.v
    pop.v.v local.a
    push.d 2.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "7 / 2: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 7.0
    conv.d.v
    pop.v.v local.a
    push.d 0.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "7 / 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -7.0
    conv.d.v
    pop.v.v local.a
    push.d 0.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "-7 / 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    pop.v.v local.a
    push.d 0.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "0 / 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    cmp.v.v gt
    conv.b.v
    pop.v.v local.a
    push.d 2.5
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    push.s "true * 2.5: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.5
    conv.d.v
    pop.v.v local.a
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    cmp.v.v gt
    conv.b.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "2.5 / true: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.0
    conv.d.v
    call.i int64, 1
    pop.v.v local.a
    push.d 2.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    div.v.v
    push.s "int64 5 / 2: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 6.0
    conv.d.v
    pop.v.v local.a
    push.d 4.0
    conv.d.v
    call.i int64, 1
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    push.s "6 * int64 4: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    conv.s.v
    pop.v.v local.a
    push.d 3.0
    conv.d.v
    pop.v.v local.b
    push.v local.a
    push.v local.b
    mul.v.v
    push.s "ab * 3: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
