; Array methods that call script functions many times from native code:
; callbacks that throw (the exception reaches the script's catch block and
; a throwing sort leaves the order it reached, as sorting in place does), callbacks that shorten or
; grow the array they visit, a comparator that grows it, native calls
; nested in callbacks (a comparator that calls map, a map callback that
; calls reduce), comparators answering a text and nothing numeric, a
; callback declaring more arguments than it is given, a bound function
; and a native function as callbacks, objects made by callbacks by the
; hundred thousand while the collector runs between the loops, a
; comparator whose answers contradict each other (the order of its calls
; shows) and one that sorts with itself while it is sorting.
.game name="objmodel_callback_reentry" width=64 height=64 objectmodel=1

; Top-level code runs once at load: it only jumps over its functions.
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (a, b) { if (a === 7 || b === 7) throw 'compare met 7'; return a - b }
.func fn_cmp_throw7 args=2
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objseq
    bt cmp7_throw
    push.v arg.1
    push.d 7
    conv.d.v
    cmp.v.v objseq
    bt cmp7_throw
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
cmp7_throw:
    push.s "compare met 7"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    push.d 0
    conv.d.v
    ret.v
; function (v) { if (v === 3) throw 'map met 3'; return v * 10 }
.func fn_map_throw3 args=1
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objseq
    bt map3_throw
    push.v arg.0
    push.d 10
    conv.d.v
    mul.v.v mode=1
    ret.v
map3_throw:
    push.s "map met 3"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    push.d 0
    conv.d.v
    ret.v
; function (acc, v) { if (v === 3) throw 'reduce met 3'; return acc + v }
.func fn_reduce_throw3 args=2
    push.v arg.1
    push.d 3
    conv.d.v
    cmp.v.v objseq
    bt reduce3_throw
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
reduce3_throw:
    push.s "reduce met 3"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    push.d 0
    conv.d.v
    ret.v
; function (v, i, a) { a.length = i; return 1 }
.func fn_cut args=3
    push.v arg.1
    push.s "length"
    conv.s.v
    push.v arg.2
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    ret.v
; function (v, i, a) { a.push(v); return v + 1 }
.func fn_grow args=3
    push.v arg.0
    push.s "push"
    conv.s.v
    push.v arg.2
    call.i scr_m1, 3
    popz.v
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v mode=1
    ret.v
; function (v) { return -v }
.func fn_neg args=1
    push.d 0
    conv.d.v
    push.v arg.0
    sub.v.v mode=1
    ret.v
; function (a, b) { var t = [b].map(fn_neg); return a + t[0] }
.func fn_cmp_nested args=2
.local t
    push.i fn_neg
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v arg.1
    call.i "@@NewArray@@", 1
    call.i scr_m1, 3
    pop.v.v local.t
    push.v arg.0
    push.d 0
    conv.d.v
    push.v local.t
    push.v keyval.k
    add.v.v mode=1
    ret.v
; function (a, b) { return a + b }
.func fn_sum args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
; function (v) { return [v, v].reduce(fn_sum) }
.func fn_reduce_in_map args=1
    push.i fn_sum
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.v arg.0
    push.v arg.0
    call.i "@@NewArray@@", 2
    call.i scr_m1, 3
    ret.v
; function (a, b) { return 'x' } (NaN: every pair equal)
.func fn_cmp_text args=2
    push.s "x"
    conv.s.v
    ret.v
; function (a, b) { return String(b - a) }
.func fn_cmp_text_order args=2
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    call.i string, 1
    ret.v
; function (acc, v, i, a, extra) { return acc + typeof extra }
.func fn_pad args=5
    push.v arg.0
    push.v arg.4
    call.i "@@typeof@@", 1
    add.v.v mode=1
    ret.v
; function (v) { return {v: v} }
.func fn_obj args=1
    push.v arg.0
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    ret.v
; function (acc, o) { return acc + o.v }
.func fn_obj_sum args=2
    push.v arg.0
    push.s "v"
    conv.s.v
    push.v arg.1
    push.v keyval.k
    add.v.v mode=1
    ret.v
; function (a, b) { victim.push(0); return a - b }
.func fn_cmp_push args=2
    push.d 0
    conv.d.v
    push.s "push"
    conv.s.v
    push.s "victim"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    popz.v
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; function (a, b) { flips = flips + 1; return (flips % 2) * 2 - 1 }: answers
; that contradict each other, so the order shows which pairs were asked
; in which order
.func fn_cmp_flip args=2
    push.v global.flips
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.flips
    push.v global.flips
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.d 1
    conv.d.v
    sub.v.v mode=1
    ret.v
; function (a, b) {
;   if (nesting === 0) { nesting = 1; inner = [3, 1, 2].sort(fn_cmp_resort); nesting = 0 }
;   return a - b }
.func fn_cmp_resort args=2
    push.v global.nesting
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf resort_done
    push.d 1
    conv.d.v
    pop.v.v global.nesting
    push.i fn_cmp_resort
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    pop.v.v global.inner
    push.d 0
    conv.d.v
    pop.v.v global.nesting
resort_done:
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a r e i big objs total round
    push.d 3
    conv.d.v
    push.d 7
    conv.d.v
    push.d 1
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v local.a
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_cmp_throw7
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "sort threw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after1:
    push.v local.a
    push.s "after the throwing sort: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i -1
    conv.i.v
    push.i @catch2
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_map_throw3
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    call.i scr_m1, 3
    push.s "not reached: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after2
catch2:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "map threw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after2:
    push.i -1
    conv.i.v
    push.i @catch3
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 0
    conv.d.v
    push.i fn_reduce_throw3
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    call.i scr_m2, 4
    push.s "not reached: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after3
catch3:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "reduce threw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after3:
    push.d 6
    conv.d.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.i fn_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "filter"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    pop.v.v local.r
    push.v local.r
    push.s "filter of the array it cuts: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "the cut array's length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.i fn_grow
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    pop.v.v local.r
    push.v local.r
    push.s "map of the array it grows: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "the grown array: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.v local.a
    push.s "victim"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.i fn_cmp_push
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "sorted while the comparator grows it: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_cmp_nested
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "comparator calling map: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_reduce_in_map
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "map callback calling reduce: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_cmp_text
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    call.i scr_m1, 3
    push.s "comparator answering a non-number text: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_cmp_text_order
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "comparator answering number texts: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.i fn_pad
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    call.i scr_m2, 4
    push.s "an argument past the given ones: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100
    conv.d.v
    call.i "@@Null@@", 0
    push.s "bind"
    conv.s.v
    push.i fn_sum
    conv.i.v
    call.i scr_ref, 1
    call.i scr_m2, 4
    pop.v.v local.r
    push.v local.r
    push.s "map"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "map with a bound function: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "floor"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "map"
    conv.s.v
    push.d -0.5
    conv.d.v
    push.d 2.7
    conv.d.v
    push.d 1.5
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "map with a native function: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewArray@@", 0
    pop.v.v local.big
    push.d 0
    conv.d.v
    pop.v.v local.i
fill:
    push.v local.i
    push.d 60000
    conv.d.v
    cmp.v.v objlt
    bf filled
    push.v local.i
    push.s "push"
    conv.s.v
    push.v local.big
    call.i scr_m1, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b fill
filled:
    push.d 0
    conv.d.v
    pop.v.v local.round
rounds:
    push.v local.round
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf rounds_done
    push.i fn_obj
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v local.big
    call.i scr_m1, 3
    pop.v.v local.objs
    push.v local.round
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.round
    b rounds
rounds_done:
    push.d 0
    conv.d.v
    pop.v.v local.i
spin:
    push.v local.i
    push.d 10000
    conv.d.v
    cmp.v.v objlt
    bf spun
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b spin
spun:
    push.d 0
    conv.d.v
    push.i fn_obj_sum
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.v local.objs
    call.i scr_m2, 4
    pop.v.v local.total
    push.v local.total
    push.s "sum over objects made by map: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.d 59999
    conv.d.v
    push.v local.objs
    push.v keyval.k
    push.v keyval.k
    push.s "the last one: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; [4, 3, 8, 5, 9].sort(fn_cmp_flip): each left side is sorted before
    ; its right side
    push.d 0
    conv.d.v
    pop.v.v global.flips
    push.i fn_cmp_flip
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 9
    conv.d.v
    push.d 5
    conv.d.v
    push.d 8
    conv.d.v
    push.d 3
    conv.d.v
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 5
    call.i scr_m1, 3
    push.s "comparator contradicting itself: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.flips
    push.s "its calls: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; [9, 7, 8].sort(fn_cmp_resort): the comparator sorts with itself
    push.d 0
    conv.d.v
    pop.v.v global.nesting
    push.i fn_cmp_resort
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    push.d 9
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "comparator sorting with itself: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.inner
    push.s "its own sort inside: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
