; Sorts of thousands of elements, whose comparison counts and resulting
; orders were worked out from the sort's steps (middle pivot swapped to
; the front, elements smaller than it moved behind it, both sides sorted in
; turn): 20,000 numbers of a linear congruential sequence by a - b, the
; same numbers sorted by b - a, the default text order, and 2,000 of them
; by a comparator that takes numbers less than 1,000 apart as equal, which
; leaves an order only these steps give.
.game name="objmodel_sort_large" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; counts the call and answers (a - b) * global.scale
.func fn_cmp args=2
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    push.v global.scale
    mul.v.v mode=1
    ret.v
; arg0 numbers of x = (x * 75 + 74) % 65537 from x = 1
.func fn_numbers args=1
.local a x i
    call.i "@@NewArray@@", 0
    pop.v.v local.a
    push.d 1
    conv.d.v
    pop.v.v local.x
    push.d 0
    conv.d.v
    pop.v.v local.i
numbers_loop:
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bf numbers_done
    push.v local.x
    push.d 75
    conv.d.v
    mul.v.v mode=1
    push.d 74
    conv.d.v
    add.v.v mode=1
    push.d 65537
    conv.d.v
    mod.v.v mode=1
    pop.v.v local.x
    push.v local.x
    push.s "push"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b numbers_loop
numbers_done:
    push.v local.a
    ret.v
; arg0.slice(arg1, arg1 + arg2).join(",")
.func fn_part args=3
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.1
    push.v arg.2
    add.v.v mode=1
    push.v arg.1
    push.s "slice"
    conv.s.v
    push.v arg.0
    call.i scr_m2, 4
    call.i scr_m1, 3
    ret.v
; prints "arg0: calls C, first .. | middle .. | last .." of the Array arg1,
; the parts arg2 long around its middle
.func fn_report args=3
.local n
    push.v arg.1
    push.v objval.length
    pop.v.v local.n
    push.v arg.0
    push.s ": calls "
    conv.s.v
    add.v.v mode=1
    push.v global.calls
    add.v.v mode=1
    push.s ", first "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    push.d 0
    conv.d.v
    push.v arg.1
    call.i fn_part, 3
    add.v.v mode=1
    push.s " | middle "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    push.v local.n
    push.d 2
    conv.d.v
    div.v.v mode=1
    push.d 2
    conv.d.v
    sub.v.v mode=1
    push.v arg.1
    call.i fn_part, 3
    add.v.v mode=1
    push.s " | last "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    push.v local.n
    push.v arg.2
    sub.v.v mode=1
    push.v arg.1
    call.i fn_part, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; arg0.sort(fn_cmp) with global.scale = arg1, counted
.func fn_sort_by args=2
    push.v arg.1
    pop.v.v global.scale
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i fn_cmp
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a
    push.d 20000
    conv.d.v
    call.i fn_numbers, 1
    pop.v.v local.a
    push.d 1
    conv.d.v
    push.v local.a
    call.i fn_sort_by, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    push.s "20000 by a - b"
    conv.s.v
    call.i fn_report, 3
    popz.v
    push.d -1
    conv.d.v
    push.v local.a
    call.i fn_sort_by, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.a
    push.s "the sorted 20000 by b - a"
    conv.s.v
    call.i fn_report, 3
    popz.v
    push.d 20000
    conv.d.v
    call.i fn_numbers, 1
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    push.s "20000 in text order"
    conv.s.v
    call.i fn_report, 3
    popz.v
    push.d 2000
    conv.d.v
    call.i fn_numbers, 1
    pop.v.v local.a
    push.d 0.001
    conv.d.v
    push.v local.a
    call.i fn_sort_by, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.a
    push.s "2000 by (a - b) * 0.001"
    conv.s.v
    call.i fn_report, 3
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
