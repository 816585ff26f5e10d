; Binary trees of script objects built by recursive closures (each refers
; to itself through the enclosing scope) in one event, with enough objects
; that the collector runs while a build is deep in its recursion: the
; half-built nodes are then held only by the callers' locals laid in their
; frames and by their stacks. One builder writes the properties through the
; object selector with int constants, the other through constant string
; keys with real constants; each tree is summed by the summer of the other
; form. The first tree is kept across every later collection and summed
; again at the end. Node value: its depth plus its position mod 7.
.game name="objmodel_gc_closure_trees" width=64 height=64 objectmodel=1

.script scr_lib args=0
.local build_n build_k sum_n sum_k
    b lib_end
; build_n(d, k): null at depth 0, else {left, right, val}
.func f_build_n args=2
.local build_n build_k sum_n sum_k
    push.v arg.0
    pushi.e 0
    cmp.i.v le
    bf go_build
    call.i "@@Null@@", 0
    ret.v
go_build:
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.v arg.1
    pushi.e 2
    mul.i.v
    push.v arg.0
    pushi.e 1
    sub.i.v
    call.i "@@This@@", 0
    push.v chain.build_n
    callv.v 2
    push.v local.o
    pop.v.v objval.left
    push.v arg.1
    pushi.e 2
    mul.i.v
    pushi.e 1
    add.i.v
    push.v arg.0
    pushi.e 1
    sub.i.v
    call.i "@@This@@", 0
    push.v chain.build_n
    callv.v 2
    push.v local.o
    pop.v.v objval.right
    push.v arg.0
    push.v arg.1
    pushi.e 7
    mod.i.v
    add.v.v
    push.v local.o
    pop.v.v objval.val
    push.v local.o
    ret.v
; build_k(d, k): the same through constant string keys
.func f_build_k args=2
.local build_n build_k sum_n sum_k
    push.v arg.0
    push.d 0.0
    conv.d.v
    cmp.v.v le
    bf go_build_k
    call.i "@@Null@@", 0
    ret.v
go_build_k:
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.v arg.1
    push.d 2.0
    conv.d.v
    mul.v.v
    push.v arg.0
    push.d 1.0
    conv.d.v
    sub.v.v
    call.i "@@This@@", 0
    push.v chain.build_k
    callv.v 2
    push.s "left"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v arg.1
    push.d 2.0
    conv.d.v
    mul.v.v
    push.d 1.0
    conv.d.v
    add.v.v
    push.v arg.0
    push.d 1.0
    conv.d.v
    sub.v.v
    call.i "@@This@@", 0
    push.v chain.build_k
    callv.v 2
    push.s "right"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v arg.0
    push.v arg.1
    push.d 7.0
    conv.d.v
    mod.v.v
    add.v.v
    push.s "val"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    ret.v
; sum_n(n): 0 for null, else n.val + sum_n(n.left) + sum_n(n.right)
.func f_sum_n args=1
.local build_n build_k sum_n sum_k
    push.v arg.0
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bf go_sum
    pushi.e 0
    conv.i.v
    ret.v
go_sum:
    push.v arg.0
    push.v objval.val
    push.v arg.0
    push.v objval.left
    call.i "@@This@@", 0
    push.v chain.sum_n
    callv.v 1
    add.v.v
    push.v arg.0
    push.v objval.right
    call.i "@@This@@", 0
    push.v chain.sum_n
    callv.v 1
    add.v.v
    ret.v
; sum_k(n): the same through constant string keys
.func f_sum_k args=1
.local build_n build_k sum_n sum_k
    push.v arg.0
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bf go_sum_k
    push.d 0.0
    conv.d.v
    ret.v
go_sum_k:
    push.s "val"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    push.s "left"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    call.i "@@This@@", 0
    push.v chain.sum_k
    callv.v 1
    add.v.v
    push.s "right"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    call.i "@@This@@", 0
    push.v chain.sum_k
    callv.v 1
    add.v.v
    ret.v
; run(rounds): round r builds a tree of depth 14 at position r (build_n on
; even rounds, build_k on odd ones), sums it with the other form's summer
; and says the sum; the first tree is summed again by both at the end.
.func f_run args=1
.local build_n build_k sum_n sum_k
    push.i f_build_n
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.build_n
    push.i f_build_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.build_k
    push.i f_sum_n
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.sum_n
    push.i f_sum_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.sum_k
    pushi.e 0
    pop.v.i local.r
rounds:
    push.v local.r
    push.v arg.0
    cmp.v.v lt
    bf rounds_done
    push.v local.r
    pushi.e 2
    mod.i.v
    pushi.e 0
    cmp.i.v eq
    bf odd_round
    push.v local.r
    pushi.e 14
    conv.i.v
    call.i "@@This@@", 0
    push.v local.build_n
    callv.v 2
    pop.v.v local.t
    push.v local.t
    call.i "@@This@@", 0
    push.v local.sum_k
    callv.v 1
    pop.v.v local.s
    b round_said
odd_round:
    push.v local.r
    pushi.e 14
    conv.i.v
    call.i "@@This@@", 0
    push.v local.build_k
    callv.v 2
    pop.v.v local.t
    push.v local.t
    call.i "@@This@@", 0
    push.v local.sum_n
    callv.v 1
    pop.v.v local.s
round_said:
    push.v local.r
    pushi.e 0
    cmp.i.v eq
    bf not_first
    push.v local.t
    pop.v.v local.keep
not_first:
    push.s "round "
    conv.s.v
    push.v local.r
    call.i string, 1
    add.v.v
    push.s ": "
    conv.s.v
    add.v.v
    push.v local.s
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v local.r
    pushi.e 1
    add.i.v
    pop.v.v local.r
    b rounds
rounds_done:
    push.s "first tree again: "
    conv.s.v
    push.v local.keep
    call.i "@@This@@", 0
    push.v local.sum_n
    callv.v 1
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v local.keep
    call.i "@@This@@", 0
    push.v local.sum_k
    callv.v 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    pushi.e 8
    conv.i.v
    call.i f_run, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
