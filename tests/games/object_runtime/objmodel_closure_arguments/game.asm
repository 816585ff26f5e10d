; A nested function reads the arguments of the functions around it through
; the argument selector with a scope depth: makeAdder(5)(10) reads k one scope
; out, and a three-deep maker reads a two scopes out and b one out. The
; makers declare no locals of their own, so their locals object exists only to
; carry the arguments object in its slot 0.
.game name="objmodel_closure_arguments" width=64 height=64 objectmodel=1
.script scr_fns
    b fns_end
; function makeAdder(k) { return function (x) { return x + k; }; }
.func mk_adder args=1 flags=3
    push.i fn_add_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func fn_add_k args=1
    push.v arg.0
    push.v arg(1).0
    add.v.v mode=2
    ret.v
; function sum3(a) { return function (b) { return function (c) { return a * 100 + b * 10 + c; }; }; }
.func mk_sum3 args=1 flags=3
    push.i fn_sum3_b
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func fn_sum3_b args=1 flags=3
    push.i fn_sum3_c
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func fn_sum3_c args=1
    push.v arg(2).0
    push.d 100
    conv.d.v
    mul.v.v mode=2
    push.v arg(1).0
    push.d 10
    conv.d.v
    mul.v.v mode=2
    add.v.v mode=2
    push.v arg.0
    add.v.v mode=2
    ret.v
fns_end:
    exit.i
.object obj_main
.event create
.local f r
    push.d 5
    conv.d.v
    call.i "@@This@@", 0
    push.i mk_adder
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    callv.v 1
    pop.v.v local.f
    push.d 10
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    pop.v.v local.r
    push.s "makeAdder(5)(10)="
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
; sum3(1)(2)(3)
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    push.i mk_sum3
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    callv.v 1
    pop.v.v local.f
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    pop.v.v local.f
    push.d 3
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    pop.v.v local.r
    push.s "sum3(1)(2)(3)="
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
.room rm_main speed=60
.instance obj_main 0 0
