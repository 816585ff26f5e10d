; The comparison epsilon is read by every typed comparison, loops included:
; with math_set_epsilon(0.5) a counter from 0.5 by 0.25 while below 10
; stops at 9.25 whatever the encoding of its test (double against variable
; at the top, variable against variable at the bottom, int32 against
; variable), equality and order move by the epsilon; math_set_epsilon(0)
; then makes the epsilon 1e-11.
.game name="vm_epsilon_compare" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event create
    push.d 0.5
    conv.d.v
    call.i math_set_epsilon, 1
    popz.v
    ; tested at the top, double constant against the variable
    push.d 0.5
    pop.v.d local.d
    pushi.e 0
    pop.v.i local.n
t1:
    push.v local.d
    push.d 10
    cmp.d.v lt
    bf t1_done
    push.v local.d
    push.d 0.25
    add.d.v
    pop.v.v local.d
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    b t1
t1_done:
    push.v local.n
    push.s "top-tested steps "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; tested at the bottom, variable against variable (the limit on the left)
    push.d 0.5
    pop.v.d local.d
    pushi.e 0
    pop.v.i local.n
    push.d 10
    pop.v.d local.lim
t2:
    push.v local.d
    push.d 0.25
    add.d.v
    pop.v.v local.d
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    push.v local.lim
    push.v local.d
    cmp.v.v gt
    bt t2
    push.v local.n
    push.s "bottom-tested steps "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the int32 limit on the right of a variable
    push.d 0.5
    pop.v.d local.d
    pushi.e 0
    pop.v.i local.n
t3:
    push.v local.d
    pushi.e 10
    cmp.i.v lt
    bf t3_done
    push.v local.d
    push.d 0.25
    add.d.v
    pop.v.v local.d
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    b t3
t3_done:
    push.v local.n
    push.s "int32-limit steps "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; equality and order within the epsilon
    push.d 1.3
    pushi.e 1
    cmp.i.d eq
    conv.b.v
    push.s "1.3 == 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.3
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v gt
    conv.b.v
    push.s "1.3 > 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.6
    conv.d.v
    push.i 1
    cmp.i.v lt
    conv.b.v
    push.s "0.6 < 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.4
    push.d 1
    cmp.d.d ne
    conv.b.v
    push.s "1.4 != 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.l 3
    push.d 3.4
    cmp.d.l ge
    conv.b.v
    push.s "int64 3 >= 3.4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; epsilon 0 is kept as 1e-11
    push.d 0
    conv.d.v
    call.i math_set_epsilon, 1
    popz.v
    call.i math_get_epsilon, 0
    push.d 1e-11
    cmp.d.v eq
    conv.b.v
    push.s "epsilon is 1e-11 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0000000001
    conv.d.v
    push.i 1
    cmp.i.v eq
    conv.b.v
    push.s "1.0000000001 == 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.1
    push.d 0.2
    add.d.d
    push.d 0.3
    cmp.d.d eq
    conv.b.v
    push.s "0.1 + 0.2 == 0.3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
