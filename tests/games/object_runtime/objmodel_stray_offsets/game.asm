; Integer constants that equal offsets of instructions in the code body of
; nested functions, none of them a catch offset: the 4 where the first
; function starts, pushed and dropped, and a label's offset handed to a
; call. The functions of that body still sort, throw and are caught as any
; others: a 2,000-element sort by a - b, a sort whose comparator throws
; inside a try block of the event, and a sort inside a try block that
; throws nothing.
.game name="objmodel_stray_offsets" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; function (a, b) { return a - b } (offset 4 of this body)
.func fn_cmp args=2
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; function (a, b) { if (a === 13 || b === 13) throw "met 13"; return b - a }
.func fn_cmp_throw args=2
    push.v arg.0
    push.d 13
    conv.d.v
    cmp.v.v objseq
    bt cmp_throw_now
    push.v arg.1
    push.d 13
    conv.d.v
    cmp.v.v objseq
    bf cmp_throw_plain
cmp_throw_now:
    push.s "met 13"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
cmp_throw_plain:
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    ret.v
; fn_fill(n): an Array of (i * 7919) % n for i below n, a permutation of
; 0 .. n - 1
.func fn_fill args=1
.local a i
    push.i 4
    conv.i.v
    popz.v
    push.i @cmp_throw_plain
    conv.i.v
    call.i string, 1
    popz.v
    call.i "@@NewArray@@", 0
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v local.i
fill_loop:
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bf fill_done
    push.v local.i
    push.d 7919
    conv.d.v
    mul.v.v mode=1
    push.v arg.0
    mod.v.v mode=1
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
    b fill_loop
fill_done:
    push.v local.a
    ret.v
; show(label, a[n - 1] + " .. " + String(a.slice(0, 6)))
.func fn_show_ends args=3
    push.v arg.1
    push.d 1
    conv.d.v
    sub.v.v mode=1
    push.v arg.2
    call.i scr_get, 2
    push.s " .. "
    conv.s.v
    push.d 6
    conv.d.v
    push.d 0
    conv.d.v
    push.s "slice"
    conv.s.v
    push.v arg.2
    call.i scr_m2, 4
    call.i string, 1
    add.v.v mode=1
    add.v.v mode=1
    push.v arg.0
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    ret.v
.include "../../lib/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local a e
    push.d 2000
    conv.d.v
    call.i fn_fill, 1
    pop.v.v local.a
    push.v local.a
    push.d 2000
    conv.d.v
    push.s "filled: "
    conv.s.v
    call.i fn_show_ends, 3
    popz.v
    push.i fn_cmp
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.d 2000
    conv.d.v
    push.s "sorted: "
    conv.s.v
    call.i fn_show_ends, 3
    popz.v
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_cmp_throw
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "not thrown"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "caught: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after1:
    push.i -1
    conv.i.v
    push.i @catch2
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_cmp
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.a
    push.d 2000
    conv.d.v
    push.s "sorted again: "
    conv.s.v
    call.i fn_show_ends, 3
    popz.v
    b after2
catch2:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "wrongly caught: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after2:
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
