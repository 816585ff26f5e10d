; One write site o.p = v and one read site o.p (the object selector), then
; one keyed write site o[k] = v and read site o[k], each run over eight
; objects whose p takes the store differently: an own data property, a
; read-only one on the prototype, a getter without a setter on the
; prototype, a writable one on the prototype of a non-extensible object, a
; frozen own one, a writable one on the prototype (the write makes an own
; one and leaves the prototype's), an own one after another name, and a
; getter and setter pair on the prototype (the setter runs with the object
; as this). Then one read site of o.length over an Array, a text, a
; function, an object with its own length and one inheriting it.
.game name="objmodel_put_site_refusals" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; get p() { return 3 }
.func scr_get3 args=0
    push.d 3
    conv.d.v
    ret.v
; get p() { return this.seen }
.func scr_get_seen args=0
    call.i "@@This@@", 0
    push.v objval.seen
    ret.v
; set p(n) { this.seen = n * 2 }
.func scr_set_seen args=1
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.seen
    pushi.e 0
    conv.i.v
    ret.v
; function (a, b) {}
.func scr_two args=2
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local Obj objs o i ro acc w w2 accs k lens
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    pop.v.v local.Obj
    call.i "@@NewArray@@", 0
    pop.v.v local.objs
    ; objs[0] = {p: 1}
    push.d 1
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 0
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; ro = {}; Object.defineProperty(ro, "p", {value: 2, writable: false}); objs[1] = Object.create(ro)
    call.i "@@NewObject@@", 0
    pop.v.v local.ro
    push.b 0
    conv.b.v
    push.s "writable"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "p"
    conv.s.v
    push.v local.ro
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.v local.ro
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.d 1
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; acc = {}; Object.defineProperty(acc, "p", {get: scr_get3}); objs[2] = Object.create(acc)
    call.i "@@NewObject@@", 0
    pop.v.v local.acc
    push.i scr_get3
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "p"
    conv.s.v
    push.v local.acc
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.v local.acc
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.d 2
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; w = {p: 4}; objs[3] = Object.preventExtensions(Object.create(w))
    push.d 4
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.w
    push.v local.w
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "preventExtensions"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.d 3
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; objs[4] = Object.freeze({p: 5})
    push.d 5
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.d 4
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; w2 = {p: 6}; objs[5] = Object.create(w2)
    push.d 6
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.w2
    push.v local.w2
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.d 5
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; objs[6] = {q: 0, p: 7}
    push.d 7
    conv.d.v
    push.s "p"
    conv.s.v
    push.d 0
    conv.d.v
    push.s "q"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.d 6
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k
    ; accs = {}; Object.defineProperty(accs, "p", {get: scr_get_seen, set: scr_set_seen})
    ; objs[7] = Object.create(accs); objs[7].seen = 8
    call.i "@@NewObject@@", 0
    pop.v.v local.accs
    push.i scr_set_seen
    conv.i.v
    call.i scr_ref, 1
    push.s "set"
    conv.s.v
    push.i scr_get_seen
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "p"
    conv.s.v
    push.v local.accs
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.v local.accs
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    pop.v.v local.o
    push.d 8
    conv.d.v
    push.v local.o
    pop.v.v objval.seen
    push.v local.o
    push.d 7
    conv.d.v
    push.v local.objs
    pop.v.v keyval.k

    ; o.p = 100 + i; then o.p read back, one site each
    push.d 0
    conv.d.v
    pop.v.v local.i
objval_pass:
    push.v local.i
    push.v local.objs
    push.v keyval.k
    pop.v.v local.o
    push.d 100
    conv.d.v
    push.v local.i
    add.v.v mode=1
    push.v local.o
    pop.v.v objval.p
    push.v local.o
    push.v objval.p
    push.s "o.p of "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 8
    conv.d.v
    cmp.v.v objlt
    bt objval_pass
    push.v local.w
    push.v objval.p
    push.s "w.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.w2
    push.v objval.p
    push.s "w2.p="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; o[k] = 200 + i with k = "p"; then o[k] read back, the loop tested at the top
    push.s "p"
    conv.s.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.i
keyed_test:
    push.v local.i
    push.d 8
    conv.d.v
    cmp.v.v objlt
    bf keyed_done
    push.v local.i
    push.v local.objs
    push.v keyval.k
    pop.v.v local.o
    push.d 200
    conv.d.v
    push.v local.i
    add.v.v mode=1
    push.v local.k
    push.v local.o
    pop.v.v keyval.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    push.s "o[k] of "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b keyed_test
keyed_done:
    push.v local.w2
    push.v objval.p
    push.s "w2.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.objs
    push.v keyval.k
    push.v objval.seen
    push.s "seen="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; one read site of .length over
    ; [Object.create({length: 11}), {length: 9}, function (a, b), "hello", [1, 2, 3]]
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    push.s "hello"
    conv.s.v
    push.i scr_two
    conv.i.v
    call.i scr_ref, 1
    push.d 9
    conv.d.v
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 11
    conv.d.v
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    call.i "@@NewArray@@", 5
    pop.v.v local.lens
    push.d 0
    conv.d.v
    pop.v.v local.i
len_loop:
    push.v local.i
    push.v local.lens
    push.v keyval.k
    push.v objval.length
    push.s "length of "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v objlt
    bt len_loop
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
