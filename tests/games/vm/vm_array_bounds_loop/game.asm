; An array of three read by a loop that goes one past its end, through a
; typed index: the fourth read reports its fatal error with the bounds.
; Played with -noerrors, so no dialog is shown.
.game name="vm_array_bounds_loop" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event create
    pushi.e 30
    conv.i.v
    pushi.e 2
    pop.v.v self.a[]
    pushi.e 20
    conv.i.v
    pushi.e 1
    pop.v.v self.a[]
    pushi.e 10
    conv.i.v
    pushi.e 0
    pop.v.v self.a[]
.event step
    pushi.e 0
    pop.v.i local.i
loop:
    push.v local.i
    conv.v.i
    push.v self.a[]
    push.s "a[i] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt loop
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
