; Array methods whose script callbacks change the array under them: a
; comparator that empties the array being sorted, reduce and reduceRight
; whose callback cuts the array to one element (the rest are then absent),
; every, some and map whose callback empties or cuts it; comparators that
; answer inconsistently (the order the sort's own steps give) or NaN (the
; sort must keep every element, once);
; and bound functions, with bound arguments, as comparator and as map's
; callback.
.game name="objmodel_callback_array_changes" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; compare(a, b): empties global.arr on its first call, then a - b
.func cmp_empty args=2
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v global.calls
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf cmp_empty_go
    push.d 0
    conv.d.v
    push.v global.arr
    pop.v.v objval.length
cmp_empty_go:
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; reduce's callback: cuts the array to one element on its first call
.func red_cut args=4
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v global.calls
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf red_cut_go
    push.d 1
    conv.d.v
    push.v arg.3
    pop.v.v objval.length
red_cut_go:
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
; every's and some's callback: empties global.arr, answers arg... true for every, false for some
.func every_cut args=1
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.d 0
    conv.d.v
    push.v global.arr
    pop.v.v objval.length
    push.b 1
    conv.b.v
    ret.v
.func some_cut args=1
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.d 0
    conv.d.v
    push.v global.arr
    pop.v.v objval.length
    push.b 0
    conv.b.v
    ret.v
; map's callback: cuts global.arr to one element on its first call, x * 2
.func map_cut args=1
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v global.calls
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf map_cut_go
    push.d 1
    conv.d.v
    push.v global.arr
    pop.v.v objval.length
map_cut_go:
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
; a comparator answering 1 and -1 in turn, whatever it is given
.func cmp_flip args=2
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v global.calls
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
; a comparator answering NaN
.func cmp_nan args=2
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    ret.v
; compare(dir, a, b): dir * (a - b)
.func cmp_dir args=3
    push.v arg.0
    push.v arg.1
    push.v arg.2
    sub.v.v mode=1
    mul.v.v mode=1
    ret.v
; this.k + base + x
.func add_k args=2
    call.i "@@This@@", 0
    push.v objval.k
    push.v arg.0
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    ret.v
lib_end:

.object obj_main
.event create
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 2
    conv.d.v
    push.d 4
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v global.arr
    push.i cmp_empty
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v global.arr
    push.v objval.length
    push.s "sort emptied by its comparator: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "sort emptied by its comparator: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.i red_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v self.r
    push.s "reduce cut to one: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "reduce cut to one: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "reduce cut to one: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "reduce cut to one: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.i red_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "reduceRight"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v self.r
    push.s "reduceRight cut to one: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "reduceRight cut to one: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "reduceRight cut to one: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "reduceRight cut to one: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.d 10
    conv.d.v
    push.i red_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.v global.arr
    call.i scr_m2, 4
    pop.v.v self.r
    push.v self.r
    push.s "reduce cut, with a start: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "reduce cut, with a start: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "reduce cut, with a start: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "reduce cut, with a start: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.i every_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "every"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v self.r
    push.s "every emptying: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "every emptying: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "every emptying: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "every emptying: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.i some_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "some"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v self.r
    push.s "some emptying: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "some emptying: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "some emptying: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "some emptying: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v global.arr
    push.i map_cut
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v self.r
    push.s "map cut to one: result "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "map cut to one: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "map cut to one: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "map cut to one: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.r
    push.v objval.length
    push.s "map cut to one: result length "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.s "f"
    conv.s.v
    push.s "g"
    conv.s.v
    push.s "d"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "h"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "c"
    conv.s.v
    push.s "e"
    conv.s.v
    call.i "@@NewArray@@", 8
    pop.v.v global.arr
    push.i cmp_flip
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v global.calls
    push.s "flipping comparator: calls "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.arr
    push.v objval.length
    push.s "flipping comparator: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    push.s "flipping comparator: array now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m0, 2
    call.i scr_m1, 3
    push.s "flipping comparator: sorted again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.s "f"
    conv.s.v
    push.s "g"
    conv.s.v
    push.s "d"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "h"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "c"
    conv.s.v
    push.s "e"
    conv.s.v
    call.i "@@NewArray@@", 8
    pop.v.v global.arr
    push.i cmp_nan
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v self.r
    push.v global.arr
    push.v objval.length
    push.s "NaN comparator: length now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m0, 2
    call.i scr_m1, 3
    push.s "NaN comparator: sorted again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    call.i "@@Null@@", 0
    push.s "bind"
    conv.s.v
    push.i cmp_dir
    conv.i.v
    call.i scr_ref, 1
    call.i scr_m2, 4
    pop.v.v self.down
    push.d 6
    conv.d.v
    push.d 2
    conv.d.v
    push.d 9
    conv.d.v
    push.d 5
    conv.d.v
    push.d 1
    conv.d.v
    push.d 4
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 8
    pop.v.v self.a
    push.v self.down
    push.s "sort"
    conv.s.v
    push.v self.a
    call.i scr_m1, 3
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.a
    call.i scr_m1, 3
    push.s "sorted by a bound comparator "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100
    conv.d.v
    push.d 1000
    conv.d.v
    push.s "k"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "bind"
    conv.s.v
    push.i add_k
    conv.i.v
    call.i scr_ref, 1
    call.i scr_m2, 4
    pop.v.v self.addk
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.addk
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
    call.i scr_m1, 3
    push.s "map with a bound this and argument "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.addk
    push.v objval.length
    push.s "the bound function's length "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
