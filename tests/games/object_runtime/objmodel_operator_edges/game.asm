; Object-model operators at the edges of their rules: int64 values past
; 2^53 compared, added, taken modulo and turned into text as the reals
; they convert to; a bool key of an Array naming the property of its text
; for both the write and the read; a keyed write into an array of the
; language that another variable shares goes to a copy; texts ordered by
; code point (U+FF61 before U+1F600) and by prefix; -0 kept by +, -, * and
; % and by the unary plus of "-0"; every compare and arithmetic operator
; converting its left operand first; a valueOf answering a bool; "in" on
; an Array; a valueOf that throws inside <, and an object with no
; primitive in +, caught.
.game name="objmodel_operator_edges" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.func fn_vo_log args=0
    push.s "order"
    conv.s.v
    call.i scr_g, 1
    call.i "@@This@@", 0
    push.v objval.name
    add.v.v mode=1
    push.s "order"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    call.i "@@This@@", 0
    push.v objval.val
    ret.v
.func fn_throw args=0
    push.s "boom"
    conv.s.v
    call.i "@@throw@@", 1
    ret.v
.func fn_true args=0
    push.b true
    conv.b.v
    ret.v
.func fn_obj args=0
    call.i "@@NewObject@@", 0
    ret.v
lib_end:
    exit.i
.object obj_main
.event create
.local a b t
    ; P1 [10,20][true]
    push.d 20
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 2
    pop.v.v local.a
    push.b true
    conv.b.v
    push.v local.a
    push.v keyval.k
    push.s "arr[true]: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; int64 beyond 2^53
    push.l 9007199254740993
    conv.l.v
    push.l 9007199254740992
    conv.l.v
    cmp.v.v objeq
    conv.b.v
    push.s "int64 2^53+1 == 2^53: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 9007199254740993
    conv.l.v
    push.l 9007199254740992
    conv.l.v
    cmp.v.v objseq
    conv.b.v
    push.s "int64 2^53+1 === 2^53: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 9007199254740992
    conv.l.v
    push.l 9007199254740993
    conv.l.v
    cmp.v.v objlt
    conv.b.v
    push.s "int64 2^53 < 2^53+1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 9007199254740993
    conv.l.v
    push.d 9007199254740992
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.s "int64 2^53+1 === real 2^53: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    push.l 2
    conv.l.v
    add.v.v mode=1
    add.v.v mode=1
    push.s "int64 2^53+1 + int64 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    push.l 2
    conv.l.v
    mod.v.v mode=1
    add.v.v mode=1
    push.s "int64 2^53+1 % int64 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    add.v.v mode=1
    push.s "text of int64 2^53+1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    neg.v mode=1
    add.v.v mode=1
    push.s "-int64 2^53+1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    push.l 1
    conv.l.v
    sub.v.v mode=1
    add.v.v mode=1
    push.s "int64 2^53+1 - int64 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    push.l 3
    mul.l.v mode=1
    add.v.v mode=1
    push.s "int64 2^53+1 * typed int64 3: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; arr[true] written then read
    push.d 5
    conv.d.v
    push.b true
    conv.b.v
    push.v local.a
    pop.v.v keyval.k
    push.b true
    conv.b.v
    push.v local.a
    push.v keyval.k
    push.s "arr[true] after arr[true] = 5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.s "arr[1] after it: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; undefined >= 0, null < 1, NaN <= NaN
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    push.d 0
    conv.d.v
    cmp.v.v objge
    conv.b.v
    push.s "undefined >= 0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@Null@@", 0
    push.d 1
    conv.d.v
    cmp.v.v objlt
    conv.b.v
    push.s "null < 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "10"
    conv.s.v
    push.s "9"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    push.s "'10' < '9': "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "abc"
    conv.s.v
    cmp.v.v objle
    conv.b.v
    push.s "'b' <= 'abc': "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P3 pwl single holder
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewPWLArray@@", 3
    pop.v.v local.b
    push.d 9
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.b
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.v local.b
    push.v keyval.k
    push.s "pwl single holder b[1] after write 9: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    pop.v.v local.t
    push.d 7
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.b
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.v local.b
    push.v keyval.k
    push.s "pwl two holders b[0] after write 7: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.t
    push.v keyval.k
    push.s "pwl two holders t[0]: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P4 code point order
    push.s "\uFF61"
    conv.s.v
    push.s "\xF0\x9F\x98\x80"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    push.s "U+FF61 < U+1F600: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P5 signs
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    neg.v mode=1
    push.d 0
    conv.d.v
    neg.v mode=1
    add.v.v mode=1
    div.v.v mode=1
    push.s "1/(-0 + -0): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    neg.v mode=1
    push.d 5
    conv.d.v
    mod.v.v mode=1
    div.v.v mode=1
    push.s "1/(-0 % 5): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "-0"
    conv.s.v
    neg.v mode=2
    div.v.v mode=1
    push.s "1/(+\"-0\"): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.d -5
    conv.d.v
    mul.v.v mode=1
    div.v.v mode=1
    push.s "1/(0 * -5): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    neg.v mode=1
    push.d 0
    conv.d.v
    sub.v.v mode=1
    div.v.v mode=1
    push.s "1/(-0 - 0): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P6 order
    push.s ""
    conv.s.v
    push.s "order"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.s "val"
    conv.s.v
    push.s "A"
    conv.s.v
    push.s "name"
    conv.s.v
    push.i fn_vo_log
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.a
    push.d 2
    conv.d.v
    push.s "val"
    conv.s.v
    push.s "B"
    conv.s.v
    push.s "name"
    conv.s.v
    push.i fn_vo_log
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.b
    push.v local.a
    push.v local.b
    cmp.v.v objlt
    popz.b
    push.v local.a
    push.v local.b
    cmp.v.v objgt
    popz.b
    push.v local.a
    push.v local.b
    cmp.v.v objle
    popz.b
    push.v local.a
    push.v local.b
    cmp.v.v objge
    popz.b
    push.v local.a
    push.v local.b
    cmp.v.v objeq
    popz.b
    push.v local.a
    push.v local.b
    sub.v.v mode=1
    popz.v
    push.v local.a
    push.v local.b
    add.v.v mode=1
    popz.v
    push.s "order"
    conv.s.v
    call.i scr_g, 1
    push.s "valueOf order of < > <= >= == - +: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P8
    push.d 1
    conv.d.v
    push.i fn_true
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    add.v.v mode=1
    push.s "{valueOf: true} + 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P9 in
    push.d 1
    conv.d.v
    push.d 6
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 2
    cmp.v.v in
    conv.b.v
    push.s "1 in [5,6]: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 6
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 2
    cmp.v.v in
    conv.b.v
    push.s "2 in [5,6]: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    call.i "@@NewArray@@", 0
    cmp.v.v in
    conv.b.v
    push.s "length in []: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; P7 valueOf throwing inside <
    push.i -1
    conv.i.v
    push.i @c1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_throw
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 1
    conv.d.v
    cmp.v.v objlt
    conv.b.v
    push.s "no throw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b d1
c1:
    pop.v.v local.t
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.v local.t
    push.s "caught from valueOf in <: "
    conv.s.v
    call.i scr_show, 2
    popz.v
d1:
    push.i -1
    conv.i.v
    push.i @c2
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 1
    conv.d.v
    push.i fn_obj
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    push.i fn_obj
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 4
    swap.v 1, 1
    add.v.v mode=1
    push.s "no throw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b d2
c2:
    pop.v.v local.t
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "message"
    conv.s.v
    push.v local.t
    push.v keyval.k
    push.s "caught from + of no primitive: "
    conv.s.v
    call.i scr_show, 2
    popz.v
d2:
.event step
    call.i game_end, 0
    popz.v
.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
