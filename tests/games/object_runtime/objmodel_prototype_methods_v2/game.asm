; A method found up a prototype chain (a.m() with m on the prototype of
; the prototype of a's prototype), called at the same sites again and
; again while the chain changes between the calls: the method replaced
; where it was found, shadowed by a new property nearer (on a prototype
; between, on the object itself), the shadows deleted, a deleted one set
; again in place, the constructor's prototype replaced, an accessor put
; where the method was. Each call must see the chain as it is now. The
; sites: o.m() on a local, on an argument and on this (P0.via, whose
; body is this.m()); method names through constant string keys.
.game name="objmodel_prototype_methods_v2" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function Base() {} (and Mid, the same body)
.func scr_base args=0
    pushi.e 0
    conv.i.v
    ret.v
; function Obj(k) { this.k = k }
.func scr_obj args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.k
    pushi.e 0
    conv.i.v
    ret.v
; fA: function () { return "A" + this.k }
.func scr_fA args=0
    push.s "A"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fB: function () { return "B" + this.k }
.func scr_fB args=0
    push.s "B"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fC: function () { return "C" + this.k }
.func scr_fC args=0
    push.s "C"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fD: function () { return "D" + this.k }
.func scr_fD args=0
    push.s "D"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fE: function () { return "E" + this.k }
.func scr_fE args=0
    push.s "E"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fF: function () { return "F" + this.k }
.func scr_fF args=0
    push.s "F"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fG: function () { return "G" + this.k }
.func scr_fG args=0
    push.s "G"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; fH: function () { return "H" + this.k }
.func scr_fH args=0
    push.s "H"
    conv.s.v
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    add.v.v mode=1
    ret.v
; get m() { return fH }
.func scr_getm args=0
    push.i scr_fH
    conv.i.v
    call.i scr_ref, 1
    ret.v
; P0.via: function () { return this.m() }
.func scr_via args=0
    call.i "@@This@@", 0
    push.s "m"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    callv.v 0
    ret.v
; function (x) { var s = x; return s.m() }
.func scr_call_local args=1
.local s
    push.v arg.0
    pop.v.v local.s
    push.v local.s
    push.s "m"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 0
    ret.v
; function (x) { return x.m() }
.func scr_call_arg args=1
    push.v arg.0
    push.s "m"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local Base Mid Obj P0 P1 a b phase r line
    ; P0 = Base.prototype (m = fA, via); Mid.prototype = P1 = new Base;
    ; Obj.prototype = new Mid; a = new Obj(1), b = new Obj(2)
    push.i scr_base
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.Base
    push.i scr_base
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.Mid
    push.i scr_obj
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.Obj
    push.s "prototype"
    conv.s.v
    push.v local.Base
    call.i scr_get, 2
    pop.v.v local.P0
    push.i scr_fA
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.P0
    call.i scr_set, 3
    popz.v
    push.i scr_via
    conv.i.v
    call.i scr_ref, 1
    push.s "via"
    conv.s.v
    push.v local.P0
    call.i scr_set, 3
    popz.v
    pushi.e 0
    conv.i.v
    push.v local.Base
    call.i scr_new1, 2
    pop.v.v local.P1
    push.v local.P1
    push.s "prototype"
    conv.s.v
    push.v local.Mid
    call.i scr_set, 3
    popz.v
    pushi.e 0
    conv.i.v
    push.v local.Mid
    call.i scr_new1, 2
    pop.v.v local.r
    push.v local.r
    push.s "prototype"
    conv.s.v
    push.v local.Obj
    call.i scr_set, 3
    popz.v
    pushi.e 1
    conv.i.v
    push.v local.Obj
    call.i scr_new1, 2
    pop.v.v local.a
    pushi.e 2
    conv.i.v
    push.v local.Obj
    call.i scr_new1, 2
    pop.v.v local.b
    pushi.e 0
    conv.i.v
    pop.v.v local.phase
phase_loop:
    push.v local.phase
    pushi.e 1
    conv.i.v
    cmp.v.v objseq
    bf not_1
    push.i scr_fB
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.P0
    call.i scr_set, 3
    popz.v
not_1:
    push.v local.phase
    pushi.e 2
    conv.i.v
    cmp.v.v objseq
    bf not_2
    push.i scr_fC
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.P1
    call.i scr_set, 3
    popz.v
not_2:
    push.v local.phase
    pushi.e 3
    conv.i.v
    cmp.v.v objseq
    bf not_3
    push.i scr_fD
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.a
    call.i scr_set, 3
    popz.v
not_3:
    push.v local.phase
    pushi.e 4
    conv.i.v
    cmp.v.v objseq
    bf not_4
    push.s "m"
    conv.s.v
    push.v local.a
    pop.v.del keyval.k
    popz.v
not_4:
    push.v local.phase
    pushi.e 5
    conv.i.v
    cmp.v.v objseq
    bf not_5
    push.s "m"
    conv.s.v
    push.v local.P1
    pop.v.del keyval.k
    popz.v
not_5:
    push.v local.phase
    pushi.e 6
    conv.i.v
    cmp.v.v objseq
    bf not_6
    push.i scr_fE
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.P1
    call.i scr_set, 3
    popz.v
not_6:
    push.v local.phase
    pushi.e 7
    conv.i.v
    cmp.v.v objseq
    bf not_7
    push.s "m"
    conv.s.v
    push.v local.P1
    pop.v.del keyval.k
    popz.v
not_7:
    push.v local.phase
    pushi.e 8
    conv.i.v
    cmp.v.v objseq
    bf not_8
    pushi.e 0
    conv.i.v
    push.v local.Mid
    call.i scr_new1, 2
    pop.v.v local.r
    push.i scr_fF
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.r
    call.i scr_set, 3
    popz.v
    push.v local.r
    push.s "prototype"
    conv.s.v
    push.v local.Obj
    call.i scr_set, 3
    popz.v
    pushi.e 2
    conv.i.v
    push.v local.Obj
    call.i scr_new1, 2
    pop.v.v local.b
not_8:
    push.v local.phase
    pushi.e 9
    conv.i.v
    cmp.v.v objseq
    bf not_9
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.i scr_getm
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "m"
    conv.s.v
    push.v local.P0
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
not_9:
    push.v local.phase
    pushi.e 10
    conv.i.v
    cmp.v.v objseq
    bf not_10
    push.s "m"
    conv.s.v
    push.v local.P0
    pop.v.del keyval.k
    popz.v
    push.i scr_fA
    conv.i.v
    call.i scr_ref, 1
    push.s "m"
    conv.s.v
    push.v local.P0
    call.i scr_set, 3
    popz.v
not_10:
    push.s ""
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    conv.i.v
    pop.v.v local.r
round_loop:
    push.v local.line
    push.v local.a
    call.i scr_call_local, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.v local.b
    call.i scr_call_arg, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.v local.a
    push.s "via"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.v local.b
    push.s "via"
    conv.s.v
    push.v local.b
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.r
    pushi.e 1
    conv.i.v
    add.v.v mode=2
    pop.v.v local.r
    push.v local.r
    pushi.e 3
    conv.i.v
    cmp.v.v objlt
    bt round_loop
    push.v local.line
    push.s "phase "
    conv.s.v
    push.v local.phase
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.phase
    pushi.e 1
    conv.i.v
    add.v.v mode=2
    pop.v.v local.phase
    push.v local.phase
    pushi.e 11
    conv.i.v
    cmp.v.v objlt
    bt phase_loop
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
