; Loops whose step and test look alike but differ: the step on a local and
; the test on an instance variable of the same slot number (and the other
; way round), a step on a global, a test with != and one counting down,
; the test on a variable other than the stepped one, nested loops over a
; 2-D array, a step of a double by an int16 immediate, and a continue and
; a break taken by branches into the loop's own step.
.game name="vm_loop_shapes" width=64 height=64

.include "../../lib/say.inc"

; scr_upto(n): counts i from 0 while i < n (a bound held by an argument)
.script scr_upto args=1
    pushi.e 0
    pop.v.i local.i
ix_up:
    push.v local.i
    push.v arg.0
    cmp.v.v lt
    bf ix_up_done
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b ix_up
ix_up_done:
    push.v local.i
    ret.v


.object obj_main
.event create
    ; local i (slot 0) stepped, self.j (slot 0) tested; j grows by 2 in the body
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i self.j
l1:
    push.v self.j
    pushi.e 2
    add.i.v
    pop.v.v self.j
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v self.j
    push.i 10
    cmp.i.v lt
    bt l1
    push.v local.i
    push.s "local stepped, self tested: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; self.j stepped, local.i tested; i grows by 3 in the body
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i self.j
l2:
    push.v local.i
    pushi.e 3
    add.i.v
    pop.v.v local.i
    push.v self.j
    push.e 1
    add.i.v
    pop.v.v self.j
    push.v local.i
    push.i 10
    cmp.i.v lt
    bt l2
    push.v self.j
    push.s "self stepped, local tested: j "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a global stepped until it is not 7 (test with !=)
    pushi.e 0
    pop.v.i global.g
l3:
    push.v global.g
    pushi.e 7
    cmp.i.v eq
    bt l3_done
    push.v global.g
    push.e 1
    add.i.v
    pop.v.v global.g
    push.v global.g
    pushi.e 7
    cmp.i.v ne
    bt l3
l3_done:
    push.v global.g
    push.s "global counted to "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; counting down from 10 while above 0, summing
    push.i 10
    pop.v.i local.k
    pushi.e 0
    pop.v.i local.s
l4:
    push.v local.k
    pushi.e 0
    cmp.i.v gt
    bf l4_done
    push.v local.s
    push.v local.k
    add.v.v
    pop.v.v local.s
    push.v local.k
    push.e 1
    sub.i.v
    pop.v.v local.k
    b l4
l4_done:
    push.v local.s
    push.s "count-down sum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; nested: g[r, c] = r * 10 + c for r < 3, c < 4, then summed
    pushi.e 0
    pop.v.i local.r
l5_rows:
    pushi.e 0
    pop.v.i local.c
l5_cols:
    push.v local.r
    push.i 10
    mul.i.v
    push.v local.c
    add.v.v
    push.v local.r
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.c
    conv.v.i
    add.i.i
    pop.v.v self.g[]
    push.v local.c
    push.e 1
    add.i.v
    pop.v.v local.c
    push.v local.c
    pushi.e 4
    cmp.i.v lt
    bt l5_cols
    push.v local.r
    push.e 1
    add.i.v
    pop.v.v local.r
    push.v local.r
    pushi.e 3
    cmp.i.v lt
    bt l5_rows
    pushi.e 0
    pop.v.i local.s
    pushi.e 0
    pop.v.i local.r
l6_rows:
    pushi.e 0
    pop.v.i local.c
l6_cols:
    push.v local.s
    push.v local.r
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.c
    conv.v.i
    add.i.i
    push.v self.g[]
    add.v.v
    pop.v.v local.s
    push.v local.c
    push.e 1
    add.i.v
    pop.v.v local.c
    push.v local.c
    push.v local.r
    push.v self.g
    call.i array_length_2d, 2
    cmp.v.v lt
    bt l6_cols
    push.v local.r
    push.e 1
    add.i.v
    pop.v.v local.r
    push.v local.r
    push.v self.g
    call.i array_height_2d, 1
    cmp.v.v lt
    bt l6_rows
    push.v local.s
    push.s "2-D sum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a double stepped by an int16 immediate from 0.5 while below 5
    push.d 0.5
    pop.v.d local.d
    pushi.e 0
    pop.v.i local.n
l7:
    push.v local.n
    push.e 1
    add.i.v
    pop.v.v local.n
    push.v local.d
    push.e 1
    add.i.v
    pop.v.v local.d
    push.v local.d
    push.d 5
    cmp.d.v lt
    bt l7
    push.v local.d
    push.s "double after steps of 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; continue on odd i, break at i == 8: the sum of 0, 2, 4, 6
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.s
l8:
    push.v local.i
    pushi.e 8
    cmp.i.v eq
    bt l8_done
    push.v local.i
    pushi.e 2
    mod.i.v
    pushi.e 1
    cmp.i.v eq
    bt l8_step
    push.v local.s
    push.v local.i
    add.v.v
    pop.v.v local.s
l8_step:
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 100
    cmp.i.v lt
    bt l8
l8_done:
    push.v local.s
    push.s "continue and break sum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a counter that becomes NaN inside the loop: the test after the step
    ; fails for every kind (i != 10 too), and the loop ends
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.n
ix_nan:
    push.v local.i
    pushi.e 10
    cmp.i.v ne
    bf ix_nan_done
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    push.v local.n
    pushi.e 2
    cmp.i.v eq
    bf ix_nan_step
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    pop.v.v local.i
ix_nan_step:
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b ix_nan
ix_nan_done:
    push.v local.n
    push.s "NaN counter: turns "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a bound lowered inside the loop: each test reads it anew
    pushi.e 0
    pop.v.i local.i
    pushi.e 10
    pop.v.i local.lim
ix_shrink:
    push.v local.i
    push.v local.lim
    cmp.v.v lt
    bf ix_shrink_done
    push.v local.lim
    pushi.e 2
    sub.i.v
    pop.v.v local.lim
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b ix_shrink
ix_shrink_done:
    push.v local.i
    push.s "lowered bound: i "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a counter stepped inside the body as well as by the loop
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.n
ix_twice:
    push.v local.i
    pushi.e 10
    cmp.i.v lt
    bf ix_twice_done
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    push.v local.i
    pushi.e 2
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b ix_twice
ix_twice_done:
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
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
