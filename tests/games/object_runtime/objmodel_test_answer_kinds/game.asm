; A test callback's answer of every kind - booleans, reals (0, -0, NaN),
; texts (empty, "0"), null, undefined, an object, typed int32 and int64
; values - decides what filter keeps and what some and every find: the
; answer read from an Array by key (filter over the kinds' indices) and
; from an object by name (some, every and filter over one element).
.game name="objmodel_test_answer_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; global.answers[v]
.func fn_by_key args=1
    push.v arg.0
    push.v global.answers
    push.v keyval.k
    ret.v
; global.box.answer = global.answers[global.pick]; return global.box.answer
.func fn_by_name args=1
    push.v global.pick
    push.v global.answers
    push.v keyval.k
    push.v global.box
    pop.v.v objval.answer
    push.v global.box
    push.v objval.answer
    ret.v
; global.answers.push(arg0)
.func scr_add args=1
    push.v arg.0
    push.s "push"
    conv.s.v
    push.v global.answers
    call.i scr_m1, 3
    ret.v
; [9][arg0](fn_by_name)
.func scr_one args=1
    push.i fn_by_name
    conv.i.v
    call.i scr_ref, 1
    push.v arg.0
    pushi.e 9
    conv.i.v
    call.i "@@NewArray@@", 1
    call.i scr_m1, 3
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local ix i line
    call.i "@@NewArray@@", 0
    pop.v.v global.answers
    call.i "@@NewObject@@", 0
    pop.v.v global.box
    ; true
    push.b true
    conv.b.v
    call.i scr_add, 1
    popz.v
    ; false
    push.b false
    conv.b.v
    call.i scr_add, 1
    popz.v
    ; real 0
    push.d 0
    conv.d.v
    call.i scr_add, 1
    popz.v
    ; real 1
    push.d 1
    conv.d.v
    call.i scr_add, 1
    popz.v
    ; NaN
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    call.i scr_add, 1
    popz.v
    ; -0
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    call.i scr_add, 1
    popz.v
    ; empty text
    push.s ""
    conv.s.v
    call.i scr_add, 1
    popz.v
    ; "0"
    push.s "0"
    conv.s.v
    call.i scr_add, 1
    popz.v
    ; "x"
    push.s "x"
    conv.s.v
    call.i scr_add, 1
    popz.v
    ; null
    call.i "@@Null@@", 0
    call.i scr_add, 1
    popz.v
    ; undefined
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    call.i scr_add, 1
    popz.v
    ; object
    call.i "@@NewObject@@", 0
    call.i scr_add, 1
    popz.v
    ; int32 0
    pushi.e 0
    conv.i.v
    call.i scr_add, 1
    popz.v
    ; int32 5
    pushi.e 5
    conv.i.v
    call.i scr_add, 1
    popz.v
    ; int64 0
    push.l 0
    conv.l.v
    call.i scr_add, 1
    popz.v
    ; int64 -3
    push.l -3
    conv.l.v
    call.i scr_add, 1
    popz.v
    ; ix = [0, 1, ..., 15]
    call.i "@@NewArray@@", 0
    pop.v.v local.ix
    pushi.e 0
    conv.i.v
    pop.v.v local.i
fill:
    push.v local.i
    pushi.e 16
    conv.i.v
    cmp.v.v objlt
    bf filled
    push.v local.i
    push.s "push"
    conv.s.v
    push.v local.ix
    call.i scr_m1, 3
    popz.v
    push.v local.i
    pushi.e 1
    conv.i.v
    add.v.v mode=1
    pop.v.v local.i
    b fill
filled:
    push.i fn_by_key
    conv.i.v
    call.i scr_ref, 1
    push.s "filter"
    conv.s.v
    push.v local.ix
    call.i scr_m1, 3
    pop.v.v local.line
    push.s "join"
    conv.s.v
    push.v local.line
    call.i scr_m0, 2
    push.s "filter by key keeps the answers of "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    pop.v.v local.i
kinds:
    push.v local.i
    pushi.e 16
    conv.i.v
    cmp.v.v objlt
    bf done
    push.v local.i
    pop.v.v global.pick
    ; "i: some S, every E, filter keeps F"
    push.v local.i
    push.s ": some "
    conv.s.v
    add.v.v mode=1
    push.s "some"
    conv.s.v
    call.i scr_one, 1
    add.v.v mode=1
    push.s ", every "
    conv.s.v
    add.v.v mode=1
    push.s "every"
    conv.s.v
    call.i scr_one, 1
    add.v.v mode=1
    push.s ", filter keeps "
    conv.s.v
    add.v.v mode=1
    push.s "length"
    conv.s.v
    push.s "filter"
    conv.s.v
    call.i scr_one, 1
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v local.i
    pushi.e 1
    conv.i.v
    add.v.v mode=1
    pop.v.v local.i
    b kinds
done:
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
