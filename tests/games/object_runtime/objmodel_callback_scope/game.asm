; Script functions called from native code (sort, map) that close over a
; function reading its Arguments object: the callbacks leave that object in
; place (it is the maker's, not theirs), read the maker's argument through
; it, and a compare function that writes its own arguments leaves the
; strings it was handed whole.
.game name="objmodel_callback_scope" width=64 height=64 objectmodel=1
.script scr_fns
    b fns_end
.include "../../lib/show_func.inc"
; function maker(k) {
;     var a = ["b", "a", "c"]; a.sort(order); show("sorted: ", a);
;     show("mapped: ", [1, 2, 3].map(function (v) { return v + k; }));
;     return function () { return k; };
; }
.func mk args=1 flags=3
.local a
    push.s "c"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "b"
    conv.s.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.i fn_order
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.a
    push.v local.a
    push.v objval.sort
    callv.v 1
    popz.v
    push.v local.a
    push.s "sorted: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_plus_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.v local.a
    push.v local.a
    push.v objval.map
    callv.v 1
    push.s "mapped: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; function order(p, q) { var r = (p < q) * -2 + 1; p = 0; q = 0; return r; }
.func fn_order args=2
.local r
    push.v arg.0
    push.v arg.1
    cmp.v.v objlt
    conv.b.v
    push.d -2
    conv.d.v
    mul.v.v mode=1
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    push.d 0
    conv.d.v
    pop.v.v arg.0
    push.d 0
    conv.d.v
    pop.v.v arg.1
    push.v local.r
    ret.v
.func fn_plus_k args=1
    push.v arg.0
    push.v arg(1).0
    add.v.v mode=1
    ret.v
.func fn_k args=0
    push.v arg(1).0
    ret.v
fns_end:
    exit.i
.object obj_main
.event create
.local f r
    push.d 5
    conv.d.v
    call.i "@@This@@", 0
    push.i mk
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    callv.v 1
    pop.v.v local.f
    call.i "@@This@@", 0
    push.v local.f
    callv.v 0
    pop.v.v local.r
    push.v local.r
    push.s "maker(5)()="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v
.room rm_main speed=60
.instance obj_main 0 0
