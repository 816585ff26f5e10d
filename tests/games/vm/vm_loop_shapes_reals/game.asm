; Loops in the form a compiler emits with every constant a real made a
; value and every operator on two values (push.d K; conv.d.v; add.v.v),
; tested at the top and at the bottom: counting up and down, a test
; against a second local, a step into another local, steps that meet the
; compare's epsilon, a counter that becomes an int64 and one that becomes
; a text inside the loop, and each compare kind.
.game name="vm_loop_shapes_reals" width=64 height=64

.include "../../lib/say.inc"

; scr_upto(n): counts i from 0 while i < n (a bound held by an argument)
.script scr_upto args=1
    push.d 0
    conv.d.v
    pop.v.v local.i
rx_up:
    push.v local.i
    push.v arg.0
    cmp.v.v lt
    bf rx_up_done
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b rx_up
rx_up_done:
    push.v local.i
    ret.v


.object obj_main
.event create
    ; i from 0 while i < 10, sum of i
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.s
up:
    push.v local.i
    push.d 10
    conv.d.v
    cmp.v.v lt
    bf up_done
    push.v local.s
    push.v local.i
    add.v.v
    pop.v.v local.s
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b up
up_done:
    push.v local.i
    push.s "up: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.s
    push.s "up: sum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; i from 10 down by 1.5 while i >= 0.5
    push.d 10
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
down:
    push.v local.i
    push.d 0.5
    conv.d.v
    cmp.v.v ge
    bf down_done
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1.5
    conv.d.v
    sub.v.v
    pop.v.v local.i
    b down
down_done:
    push.v local.i
    push.s "down: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.n
    push.s "down: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; i by 2 while i < lim (a local)
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 7.5
    conv.d.v
    pop.v.v local.lim
vs:
    push.v local.i
    push.v local.lim
    cmp.v.v lt
    bf vs_done
    push.v local.i
    push.d 2
    conv.d.v
    add.v.v
    pop.v.v local.i
    b vs
vs_done:
    push.v local.i
    push.s "against a local: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; j = i + 0.25 each turn, i = j + 0.75, until i > 4 (bt at the bottom)
    push.d 0
    conv.d.v
    pop.v.v local.i
other:
    push.v local.i
    push.d 0.25
    conv.d.v
    add.v.v
    pop.v.v local.j
    push.v local.j
    push.d 0.75
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v le
    bt other
    push.v local.i
    push.s "other local: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.j
    push.s "other local: j "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; i by 0.1 while i < 1: ten steps reach 0.9999999999999999, equal to 1 within the epsilon
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
eps:
    push.v local.i
    push.d 1
    conv.d.v
    cmp.v.v lt
    bf eps_done
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 0.1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b eps
eps_done:
    push.v local.n
    push.s "epsilon: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the counter made an int64 at 3
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
wide:
    push.v local.i
    push.d 6
    conv.d.v
    cmp.v.v lt
    bf wide_done
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v eq
    bf wide_keep
    push.l 3
    conv.l.v
    pop.v.v local.i
wide_keep:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b wide
wide_done:
    push.v local.i
    push.s "int64 counter: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.n
    push.s "int64 counter: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    call.i typeof, 1
    push.s "int64 counter: kind "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the counter made a text at 2: the text is not below 5, the loop ends
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
text:
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v lt
    bf text_done
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    cmp.v.v eq
    bf text_keep
    push.s "7"
    conv.s.v
    pop.v.v local.i
    b text
text_keep:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b text
text_done:
    push.v local.i
    push.s "text counter: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.n
    push.s "text counter: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_lt:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bt k_lt
    push.v local.n
    push.s "lt 3 from 0: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_le:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v le
    bt k_le
    push.v local.n
    push.s "le 3 from 0: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_eq:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 0
    conv.d.v
    cmp.v.v eq
    bt k_eq
    push.v local.n
    push.s "eq 0 from 0: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_ne:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v ne
    bt k_ne
    push.v local.n
    push.s "ne 4 from 0: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_ge:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d -1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 2
    conv.d.v
    cmp.v.v ge
    bt k_ge
    push.v local.n
    push.s "ge 2 from 5: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
k_gt:
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d -1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 2
    conv.d.v
    cmp.v.v gt
    bt k_gt
    push.v local.n
    push.s "gt 2 from 5: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a counter that becomes NaN inside the loop: the test after the step
    ; fails for every kind (i != 10 too), and the loop ends
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
rx_nan:
    push.v local.i
    push.d 10
    conv.d.v
    cmp.v.v ne
    bf rx_nan_done
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.n
    push.d 2
    conv.d.v
    cmp.v.v eq
    bf rx_nan_step
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    pop.v.v local.i
rx_nan_step:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b rx_nan
rx_nan_done:
    push.v local.n
    push.s "NaN counter: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a bound lowered inside the loop: each test reads it anew
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 10
    conv.d.v
    pop.v.v local.lim
rx_shrink:
    push.v local.i
    push.v local.lim
    cmp.v.v lt
    bf rx_shrink_done
    push.v local.lim
    push.d 2
    conv.d.v
    sub.v.v
    pop.v.v local.lim
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b rx_shrink
rx_shrink_done:
    push.v local.i
    push.s "lowered bound: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a counter stepped inside the body as well as by the loop
    push.d 0
    conv.d.v
    pop.v.v local.i
    push.d 0
    conv.d.v
    pop.v.v local.n
rx_twice:
    push.v local.i
    push.d 10
    conv.d.v
    cmp.v.v lt
    bf rx_twice_done
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.n
    push.v local.i
    push.d 2
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b rx_twice
rx_twice_done:
    push.v local.i
    push.s "stepped twice: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.n
    push.s "stepped twice: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a bound held by an argument: a real, NaN and a text
    push.d 3.5
    conv.d.v
    call.i scr_upto, 1
    pop.v.v local.n
    push.v local.n
    push.s "argument bound 3.5: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    call.i scr_upto, 1
    pop.v.v local.n
    push.v local.n
    push.s "argument bound NaN: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "2"
    conv.s.v
    call.i scr_upto, 1
    pop.v.v local.n
    push.v local.n
    push.s "argument bound text: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
