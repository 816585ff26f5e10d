; Property reads that a compare and its branch, or arithmetic, take at
; once, in both forms a compiler emits (the object selector with int
; constants, a constant key with real ones): one site of each runs over
; receivers whose property is a real, an int32, an int64, NaN, -0, a
; numeric string, a bool, a getter, inherited, missing, or an Array's
; length. A computed real is written to a property at once (in place,
; missing, over a string, frozen). Then loops closed by such a compare
; run long enough that the loop's periodic checks fall between their
; reads.
.game name="objmodel_property_operands" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; get pv() { return 1 }
.func scr_get_pv args=0
    push.d 1
    conv.d.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local objs Obj proto q k p j line A B C D E F G H I J
    call.i "@@NewArray@@", 0
    pop.v.v local.objs
; q = {qy: 2}
    push.d 2
    conv.d.v
    push.s "qy"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.q
; receivers 0-5: 2.5, int32 7, int64 5000000000, NaN, -0, "5"
    push.d 2.5
    conv.d.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.i 7
    conv.i.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.l 5000000000
    conv.l.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.s "5"
    conv.s.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
; 6: true; 7: a getter giving 1; 8: inherited 4; 9: missing; 10: the Array [9, 8]
    push.b 1
    conv.b.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.i scr_get_pv
    conv.i.v
    call.i scr_ref, 1
    push.v builtin.undefined
    call.i "@@NewProperty@@", 2
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 4
    conv.d.v
    push.s "pv"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.proto
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    pop.v.v local.Obj
    push.v local.proto
    push.s "create"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 1
    conv.d.v
    push.s "other"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 8
    conv.d.v
    push.d 9
    conv.d.v
    call.i "@@NewArray@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    pop.v.v local.j
    push.d 0
    conv.d.v
    pop.v.v local.k
each:
    push.v local.k
    push.v local.objs
    push.v objval.length
    cmp.v.v objlt
    bf each_done
    push.v local.k
    push.v local.objs
    push.v keyval.k
    pop.v.v local.p
    push.v local.k
    pop.v.v local.line
; named: pv < 3 (bf), pv >= 0 (bt), j < pv, 2 < pv typed, 10 + pv, 10 - pv typed,
;   pv * q.qy, q.qy - pv, length > 1, 1 < length
    push.v local.p
    push.v objval.pv
    push.i 3
    cmp.i.v objlt
    bf yes_1
    push.s "T"
    conv.s.v
    pop.v.v local.A
    b end_2
yes_1:
    push.s "F"
    conv.s.v
    pop.v.v local.A
end_2:
    push.v local.p
    push.v objval.pv
    push.i 0
    cmp.i.v objge
    bt yes_3
    push.s "F"
    conv.s.v
    pop.v.v local.B
    b end_4
yes_3:
    push.s "T"
    conv.s.v
    pop.v.v local.B
end_4:
    push.v local.j
    push.v local.p
    push.v objval.pv
    cmp.v.v objlt
    bf yes_5
    push.s "T"
    conv.s.v
    pop.v.v local.C
    b end_6
yes_5:
    push.s "F"
    conv.s.v
    pop.v.v local.C
end_6:
    push.i 2
    push.v local.p
    push.v objval.pv
    cmp.v.i objlt
    bf yes_7
    push.s "T"
    conv.s.v
    pop.v.v local.D
    b end_8
yes_7:
    push.s "F"
    conv.s.v
    pop.v.v local.D
end_8:
    push.d 10
    conv.d.v
    push.v local.p
    push.v objval.pv
    add.v.v mode=1
    pop.v.v local.E
    push.i 10
    push.v local.p
    push.v objval.pv
    sub.v.i mode=1
    pop.v.v local.F
    push.v local.p
    push.v objval.pv
    push.v local.q
    push.v objval.qy
    mul.v.v mode=1
    pop.v.v local.G
    push.v local.q
    push.v objval.qy
    push.v local.p
    push.v objval.pv
    sub.v.v mode=1
    pop.v.v local.H
    push.v local.p
    push.v objval.length
    push.i 1
    cmp.i.v objgt
    bf yes_9
    push.s "T"
    conv.s.v
    pop.v.v local.I
    b end_10
yes_9:
    push.s "F"
    conv.s.v
    pop.v.v local.I
end_10:
    push.i 1
    push.v local.p
    push.v objval.length
    cmp.v.i objlt
    bf yes_11
    push.s "T"
    conv.s.v
    pop.v.v local.J
    b end_12
yes_11:
    push.s "F"
    conv.s.v
    pop.v.v local.J
end_12:
    push.v local.line
    push.s " |"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.A
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.B
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.C
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.D
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.E
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.F
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.G
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.H
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.I
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.J
    add.v.v mode=1
    pop.v.v local.line
; keyed: pv < 3 (bf), pv >= 0 (bt), j < pv, 2 < pv typed, 10 + pv, 10 - pv typed,
;   pv * q.qy, q.qy - pv, length > 1, 1 < length
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf yes_13
    push.s "T"
    conv.s.v
    pop.v.v local.A
    b end_14
yes_13:
    push.s "F"
    conv.s.v
    pop.v.v local.A
end_14:
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.d 0
    conv.d.v
    cmp.v.v objge
    bt yes_15
    push.s "F"
    conv.s.v
    pop.v.v local.B
    b end_16
yes_15:
    push.s "T"
    conv.s.v
    pop.v.v local.B
end_16:
    push.v local.j
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    cmp.v.v objlt
    bf yes_17
    push.s "T"
    conv.s.v
    pop.v.v local.C
    b end_18
yes_17:
    push.s "F"
    conv.s.v
    pop.v.v local.C
end_18:
    push.i 2
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    cmp.v.i objlt
    bf yes_19
    push.s "T"
    conv.s.v
    pop.v.v local.D
    b end_20
yes_19:
    push.s "F"
    conv.s.v
    pop.v.v local.D
end_20:
    push.d 10
    conv.d.v
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.E
    push.i 10
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    sub.v.i mode=1
    pop.v.v local.F
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "qy"
    conv.s.v
    push.v local.q
    push.v keyval.k
    mul.v.v mode=1
    pop.v.v local.G
    push.s "qy"
    conv.s.v
    push.v local.q
    push.v keyval.k
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    sub.v.v mode=1
    pop.v.v local.H
    push.s "length"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.d 1
    conv.d.v
    cmp.v.v objgt
    bf yes_21
    push.s "T"
    conv.s.v
    pop.v.v local.I
    b end_22
yes_21:
    push.s "F"
    conv.s.v
    pop.v.v local.I
end_22:
    push.i 1
    push.s "length"
    conv.s.v
    push.v local.p
    push.v keyval.k
    cmp.v.i objlt
    bf yes_23
    push.s "T"
    conv.s.v
    pop.v.v local.J
    b end_24
yes_23:
    push.s "F"
    conv.s.v
    pop.v.v local.J
end_24:
    push.v local.line
    push.s " |"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.A
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.B
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.C
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.D
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.E
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.F
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.G
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.H
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.I
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.J
    add.v.v mode=1
    pop.v.v local.line
; the two forms mixed: p.pv + q.qy with the first named, then keyed first
    push.v local.p
    push.v objval.pv
    push.s "qy"
    conv.s.v
    push.v local.q
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.E
    push.s "pv"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.v local.q
    push.v objval.qy
    div.v.v mode=1
    pop.v.v local.F
    push.v local.line
    push.s " |"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.E
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.F
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    b each
each_done:
; writes of a computed real: p.s = p.s + p.t, then p.s = 10 - p.t, over
; {s: 1, t: 2}, {t: 2} (s missing), {s: "a", t: 2} and a frozen {s: 1, t: 2}
    call.i "@@NewArray@@", 0
    pop.v.v local.objs
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.k
writes_25:
    push.v local.k
    push.v local.objs
    push.v objval.length
    cmp.v.v objlt
    bf writes_done_26
    push.v local.k
    push.v local.objs
    push.v keyval.k
    pop.v.v local.p
    push.v local.p
    push.v objval.s
    push.v local.p
    push.v objval.t
    add.v.v mode=1
    push.v local.p
    pop.v.v objval.s
    push.v local.p
    push.v objval.s
    pop.v.v local.E
    push.d 10
    conv.d.v
    push.v local.p
    push.v objval.t
    sub.v.v mode=1
    push.v local.p
    pop.v.v objval.s
    push.v local.p
    push.v objval.s
    pop.v.v local.F
    push.v local.k
    push.s " named writes: "
    conv.s.v
    add.v.v mode=1
    push.v local.E
    add.v.v mode=1
    push.s " then "
    conv.s.v
    add.v.v mode=1
    push.v local.F
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    b writes_25
writes_done_26:
    call.i "@@NewArray@@", 0
    pop.v.v local.objs
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "t"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "s"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "push"
    conv.s.v
    push.v local.objs
    call.i scr_m1, 3
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.k
writes_27:
    push.v local.k
    push.v local.objs
    push.v objval.length
    cmp.v.v objlt
    bf writes_done_28
    push.v local.k
    push.v local.objs
    push.v keyval.k
    pop.v.v local.p
    push.s "s"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "t"
    conv.s.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.s "s"
    conv.s.v
    push.v local.p
    push.v keyval.k
    pop.v.v local.E
    push.d 10
    conv.d.v
    push.s "t"
    conv.s.v
    push.v local.p
    push.v keyval.k
    sub.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.s "s"
    conv.s.v
    push.v local.p
    push.v keyval.k
    pop.v.v local.F
    push.v local.k
    push.s " keyed writes: "
    conv.s.v
    add.v.v mode=1
    push.v local.E
    add.v.v mode=1
    push.s " then "
    conv.s.v
    add.v.v mode=1
    push.v local.F
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    b writes_27
writes_done_28:
; named: 20000 rounds closed by k < lim.n (a backward bt), summing p.a * p.b + p.a
    push.d 20000
    conv.d.v
    push.s "n"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.proto
    push.d 0.5
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.p
    push.d 0
    conv.d.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.E
round_29:
    push.v local.E
    push.v local.p
    push.v objval.a
    push.v local.p
    push.v objval.b
    mul.v.v mode=1
    add.v.v mode=1
    push.v local.p
    push.v objval.a
    add.v.v mode=1
    pop.v.v local.E
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    push.v local.k
    push.v local.proto
    push.v objval.n
    cmp.v.v objlt
    bt round_29
    push.v local.E
    push.s "named sum "
    conv.s.v
    call.i scr_show, 2
    popz.v
; keyed: 20000 rounds closed by k < lim.n (a backward bt), summing p.a * p.b + p.a
    push.d 20000
    conv.d.v
    push.s "n"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.proto
    push.d 0.5
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.p
    push.d 0
    conv.d.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.E
round_30:
    push.v local.E
    push.s "a"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "b"
    conv.s.v
    push.v local.p
    push.v keyval.k
    mul.v.v mode=1
    add.v.v mode=1
    push.s "a"
    conv.s.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.E
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    push.v local.k
    push.s "n"
    conv.s.v
    push.v local.proto
    push.v keyval.k
    cmp.v.v objlt
    bt round_30
    push.v local.E
    push.s "keyed sum "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
