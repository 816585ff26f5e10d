; Script functions called from native code (map, sort, forEach): a
; callback that makes its locals on first use, one that closes over them
; (the closures it returns keep them past the call that made them, and
; past a frame of the game), one that writes into its maker's local, and
; a compare function that keeps a local of its own.
.game name="objmodel_native_callbacks" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.include "../../lib/show_func.inc"
; function (v) { var t = v * 10; return function () { return t + 1 } }
.func scr_make_adder args=1
.local t
    push.v arg.0
    push.d 10
    conv.d.v
    mul.v.v mode=1
    pop.v.v local.t
    push.i scr_adder
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_adder args=0
.local t
    push.v chain.t
    push.d 1
    conv.d.v
    add.v.v mode=1
    ret.v
; function (p, q) { var d = q - p; return d }  (descending)
.func scr_descending args=2
.local d
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    pop.v.v local.d
    push.v local.d
    ret.v
; makeCounter(a): var sum = 0; a.forEach(function (v) { sum = sum + v }); return sum
.func scr_count args=1
.local sum
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.i scr_count_one
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v arg.0
    push.v arg.0
    push.v objval.forEach
    callv.v 1
    popz.v
    push.v local.sum
    ret.v
.func scr_count_one args=1
.local sum
    push.v chain.sum
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.sum
    call.i "@@Null@@", 0
    ret.v
; show(label, fns[i]())
.func scr_show_call args=3
    push.v arg.1
    push.v arg.2
    push.v arg.1
    push.v keyval.k
    callv.v 0
    push.v arg.0
    call.i scr_show, 2
    ret.v
lib_end:
    exit.i

.object obj_test
.event create
.local a fns
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    ; fns = a.map(makeAdder): three closures, each over its own t
    push.i scr_make_adder
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.map
    callv.v 1
    pop.v.v local.fns
    push.v local.fns
    pop.v.v self.fns
    push.d 0
    conv.d.v
    push.v local.fns
    push.s "fns[0]()="
    conv.s.v
    call.i scr_show_call, 3
    popz.v
    push.d 2
    conv.d.v
    push.v local.fns
    push.s "fns[2]()="
    conv.s.v
    call.i scr_show_call, 3
    popz.v
    ; a.sort(descending)
    push.i scr_descending
    conv.i.v
    call.i scr_ref, 1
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
    ; forEach into the maker's local
    push.v local.a
    call.i scr_count, 1
    push.s "sum by forEach: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    ; a frame later: the closures' locals are still theirs
    push.d 1
    conv.d.v
    push.v self.fns
    push.s "a frame later fns[1]()="
    conv.s.v
    call.i scr_show_call, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_test 0 0
