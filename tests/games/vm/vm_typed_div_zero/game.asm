; A typed integer division by zero inside a loop (12 div (3 - i), the
; divisor converted to int32) reports its fatal error with where it happened.
; Played with -noerrors, so no dialog is shown.
.game name="vm_typed_div_zero" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event step
    pushi.e 0
    pop.v.i local.i
loop:
    push.i 12
    push.i 3
    push.v local.i
    sub.v.i
    conv.v.i
    div.i.i
    conv.i.v
    push.s "12 div (3 - i) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt loop
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
