; A real divisor counts as zero below 1e-10: a local made a real mod
; push.d 0.5 works, mod push.d 1e-11 reports the fatal
; divide-by-zero. Played with -noerrors, so no dialog is shown.
.game name="vm_mod_zero_real" width=64 height=64
.include "../../lib/say.inc"

.object obj_main
.event step
    push.d 7.25
    conv.d.v
    pop.v.v local.x
    push.v local.x
    conv.v.d
    push.d 0.5
    mod.d.d
    conv.d.v
    push.s "7.25 mod 0.5: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.x
    conv.v.d
    push.d 1e-11
    mod.d.d
    conv.d.v
    push.s "7.25 mod 1e-11: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
