; Array methods whose script callbacks answer with every kind of value,
; taken between two runs the quick way (reals) or the general way
; (anything else), in turn: a comparator and filter, every, some and map
; callbacks answering from a table (a real, fractions, NaN, -0, -Infinity,
; undefined, null, true and false, number texts and other texts, an object
; whose valueOf answers), over arrays of reals mixed with other values;
; reduce and reduceRight over reals and a text; each method called by
; a constant key and by a named property. Then callbacks that make
; garbage by the hundred thousand while filter, reduce and sort hold
; values: an element filter passed and its callback took out of the
; array, reduce's accumulator object, sort's objects.
.game name="objmodel_callback_answer_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (a, b) { k = k + 1; return table[k % n] }
.func fn_table args=2
    push.v global.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.k
    push.v global.k
    push.v global.n
    mod.v.v mode=1
    push.v global.table
    push.v keyval.k
    ret.v
; function () { return -1 }
.func fn_minus_one args=0
    push.d -1
    conv.d.v
    ret.v
; function (v) { return v === 30 }
.func fn_same args=1
    push.v arg.0
    push.d 30
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    ret.v
; function (acc, v) { return acc + v }
.func fn_add args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
; function () { for (var j = 0; j < 120000; j++) ({x: j}) }
.func fn_garbage args=0
.local j
    push.d 0
    conv.d.v
    pop.v.v local.j
garbage_top:
    push.v local.j
    push.d 120000
    conv.d.v
    cmp.v.v objlt
    bf garbage_end
    push.v local.j
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    popz.v
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.j
    b garbage_top
garbage_end:
    push.d 0
    conv.d.v
    ret.v
; function (v, i, arr) { if (i === 0) arr.length = 0; v = null; garbage(); return v === null }
.func fn_filter_cut args=3
    push.v arg.1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf filter_cut_go
    push.d 0
    conv.d.v
    push.v arg.2
    pop.v.v objval.length
filter_cut_go:
    call.i "@@Null@@", 0
    pop.v.v arg.0
    call.i fn_garbage, 0
    popz.v
    push.v arg.0
    call.i "@@Null@@", 0
    cmp.v.v objseq
    conv.b.v
    ret.v
; function (acc, v) { garbage(); return {sum: acc.sum + v.x} }
.func fn_reduce_obj args=2
    call.i fn_garbage, 0
    popz.v
    push.v arg.0
    push.v objval.sum
    push.v arg.1
    push.v objval.x
    add.v.v mode=1
    push.s "sum"
    conv.s.v
    call.i "@@NewObject@@", 2
    ret.v
; function (p, q) { calls = calls + 1; if (calls % 8 === 1) garbage(); return p.x - q.x }
.func fn_sort_obj args=2
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v global.calls
    push.d 8
    conv.d.v
    mod.v.v mode=1
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf sort_obj_go
    call.i fn_garbage, 0
    popz.v
sort_obj_go:
    push.v arg.0
    push.v objval.x
    push.v arg.1
    push.v objval.x
    sub.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a t r
    push.i fn_minus_one
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s ""
    conv.s.v
    push.s " 2 "
    conv.s.v
    push.s "x"
    conv.s.v
    push.s "-3"
    conv.s.v
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    call.i "@@Null@@", 0
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    push.s "Infinity"
    conv.s.v
    call.i scr_g, 1
    push.d -1
    conv.d.v
    mul.v.v mode=1
    push.s "NaN"
    conv.s.v
    call.i scr_g, 1
    push.d 7.25
    conv.d.v
    push.d -1.5
    conv.d.v
    push.d -0.5
    conv.d.v
    push.d 0.5
    conv.d.v
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 18
    pop.v.v local.t
    push.v local.t
    pop.v.v global.table
    push.d 18
    conv.d.v
    pop.v.v global.n
    push.s ","
    conv.s.v
    push.v local.t
    push.s "join"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "answers: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "sort"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    popz.v
    push.s ","
    conv.s.v
    push.v local.a
    push.s "join"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    push.s "sort (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "sort calls (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "filter"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "filter (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "map"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "map (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "every"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "every (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "every calls (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "some"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "some (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "some calls (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "forEach"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "forEach (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "forEach calls (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.i fn_same
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "filter"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "filter by === 30 (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.s "3"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.d 0
    conv.d.v
    push.i fn_add
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "reduce"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 2
    pop.v.v local.r
    push.v local.r
    push.s "reduce (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.s "3"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.d 0
    conv.d.v
    push.i fn_add
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "reduceRight"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 2
    pop.v.v local.r
    push.v local.r
    push.s "reduceRight (keyed): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.sort
    callv.v 1
    popz.v
    push.s ","
    conv.s.v
    push.v local.a
    push.s "join"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    push.s "sort (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "sort calls (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.filter
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "filter (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.map
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "map (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.every
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "every (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "every calls (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.some
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "some (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "some calls (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.k
    push.i fn_table
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.forEach
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "forEach (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.k
    push.s "forEach calls (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 75
    conv.d.v
    push.d 65
    conv.d.v
    push.d 55
    conv.d.v
    push.d 45
    conv.d.v
    push.d 35
    conv.d.v
    push.d 25
    conv.d.v
    push.d 15
    conv.d.v
    push.d 90
    conv.d.v
    push.s "s2"
    conv.s.v
    push.d 80
    conv.d.v
    push.d 70
    conv.d.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.d 60
    conv.d.v
    push.d 50
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 20
    conv.d.v
    push.d 30
    conv.d.v
    push.s "s1"
    conv.s.v
    push.d 10
    conv.d.v
    push.d 40
    conv.d.v
    call.i "@@NewArray@@", 20
    pop.v.v local.a
    push.i fn_same
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.filter
    callv.v 1
    pop.v.v local.r
    push.s ","
    conv.s.v
    push.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "filter by === 30 (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.s "3"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.d 0
    conv.d.v
    push.i fn_add
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.reduce
    callv.v 2
    pop.v.v local.r
    push.v local.r
    push.s "reduce (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.s "3"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.d 0
    conv.d.v
    push.i fn_add
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.reduceRight
    callv.v 2
    pop.v.v local.r
    push.v local.r
    push.s "reduceRight (named): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 2
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 1
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 0
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@NewArray@@", 4
    pop.v.v local.a
    push.i fn_filter_cut
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "filter"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.v objval.length
    push.s "filter kept: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.r
    push.v keyval.k
    push.v objval.x
    push.s "its element's x: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.v objval.length
    push.s "the array's length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 3
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 2
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 1
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@NewArray@@", 4
    pop.v.v local.a
    push.d 0
    conv.d.v
    push.s "sum"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.i fn_reduce_obj
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.v local.a
    push.v objval.reduce
    callv.v 2
    pop.v.v local.r
    push.v local.r
    push.v objval.sum
    push.s "reduce's sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 5
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 4
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 6
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 2
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 8
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 1
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 9
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 3
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 7
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@NewArray@@", 10
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i fn_sort_obj
    conv.i.v
    call.i scr_ref, 1
    push.v local.a
    push.s "sort"
    conv.s.v
    push.v local.a
    push.v keyval.k
    callv.v 1
    popz.v
    push.d 0
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 3: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 4: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 6: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 7: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 8: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v objval.x
    push.s "sorted 9: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "comparisons: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
