; Recursion 3000 deep, deep enough that the interpreter's stack block must
; grow several times, with the argument read again after the recursive call
; returns (through the argument selector, the built-in argument0 through
; self, the argument array through builtin, and a local), one level calling
; through a with-block, and argument_count read after the call.
.game name="vm_deep_recursion_forms" width=64 height=64

.include "../../lib/say.inc"

; sum(n) = n + sum(n - 1), the argument read after the call
.script scr_sum_arg args=1
    push.v arg.0
    pushi.e 0
    cmp.i.v le
    bf sa_rec
    pushi.e 0
    conv.i.v
    ret.v
sa_rec:
    push.v arg.0
    pushi.e 1
    sub.i.v
    call.i scr_sum_arg, 1
    push.v arg.0
    add.v.v
    ret.v

.script scr_sum_self args=1
    push.v self.argument0
    push.d 0
    cmp.d.v gt
    bt ss_rec
    push.d 0
    conv.d.v
    ret.v
ss_rec:
    push.v self.argument0
    push.d 1
    sub.d.v
    call.i scr_sum_self, 1
    push.v self.argument0
    add.v.v
    ret.v

.script scr_sum_array args=2
    pushi.e 0
    push.v builtin.argument[]
    pushi.e 0
    cmp.i.v eq
    bf sr_rec
    pushi.e 1
    push.v builtin.argument[]
    ret.v
sr_rec:
    pushi.e 1
    push.v builtin.argument[]
    pushi.e 0
    push.v builtin.argument[]
    pushi.e 1
    sub.i.v
    call.i scr_sum_array, 2
    pushi.e 0
    push.v builtin.argument[]
    add.v.v
    push.v builtin.argument_count
    add.v.v
    pushi.e 2
    sub.i.v
    ret.v

; the recursive call made inside with (self), the local read afterwards
.script scr_sum_with args=1
    push.v arg.0
    pop.v.v local.n
    pushi.e 0
    pop.v.i local.r
    push.v local.n
    pushi.e 0
    cmp.i.v gt
    bf sw_done
    push.i self
    pushenv sw_end
sw_start:
    push.v local.n
    pushi.e 1
    sub.i.v
    call.i scr_sum_with, 1
    pop.v.v local.r
sw_end:
    popenv sw_start
sw_done:
    push.v local.r
    push.v local.n
    add.v.v
    ret.v

.object obj_main
.event create
    push.i 3000
    conv.i.v
    call.i scr_sum_arg, 1
    push.s "sum by arg.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 3000
    conv.i.v
    call.i scr_sum_self, 1
    push.s "sum by self.argument0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.i 3000
    conv.i.v
    call.i scr_sum_array, 2
    push.s "sum by argument[] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 3000
    conv.i.v
    call.i scr_sum_with, 1
    push.s "sum through with "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; and once more, now that the grown stack block is gone
    push.i 100
    conv.i.v
    call.i scr_sum_arg, 1
    push.s "sum of 100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
