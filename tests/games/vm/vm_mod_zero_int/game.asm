; A local made an int32 mod the constant 0 (pushi.e 0; mod.i.i) reports its
; fatal divide-by-zero with where it happened, after the same form by 3
; worked. Played with -noerrors, so no dialog is shown.
.game name="vm_mod_zero_int" width=64 height=64
.include "../../lib/say.inc"

.object obj_main
.event step
    push.d -17.5
    conv.d.v
    pop.v.v local.x
    push.v local.x
    conv.v.i
    pushi.e 3
    mod.i.i
    conv.i.v
    push.s "-17.5 mod 3: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.x
    conv.v.i
    pushi.e 0
    mod.i.i
    conv.i.v
    push.s "-17.5 mod 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
