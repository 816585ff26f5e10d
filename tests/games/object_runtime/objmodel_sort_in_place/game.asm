; Array sort works on the array's own elements while its comparator runs:
; a comparator that reads the array on its first call sees the pivot
; already swapped to the front, and one that writes the first element on
; its first call finds that write in the sorted result (the sort goes on
; moving the value it finds there).
.game name="objmodel_sort_in_place" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; -1, 0 or 1 by the texts' order
.func scr_order args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objlt
    bf ord_not_less
    pushi.e -1
    conv.i.v
    ret.v
ord_not_less:
    push.v arg.0
    push.v arg.1
    cmp.v.v objgt
    conv.b.v
    ret.v
; on its first call keeps global.arr.join() in global.seen
.func cmp_peek args=2
    push.v global.first
    conv.v.b
    bf peek_cmp
    push.b false
    conv.b.v
    pop.v.v global.first
    push.s "join"
    conv.s.v
    push.v global.arr
    call.i scr_m0, 2
    pop.v.v global.seen
peek_cmp:
    push.v arg.1
    push.v arg.0
    call.i scr_order, 2
    ret.v
; on its first call writes global.arr[0] = "0"
.func cmp_write args=2
    push.v global.first
    conv.v.b
    bf write_cmp
    push.b false
    conv.b.v
    pop.v.v global.first
    push.s "0"
    conv.s.v
    push.d 0
    conv.d.v
    push.v global.arr
    pop.v.v keyval.k
write_cmp:
    push.v arg.1
    push.v arg.0
    call.i scr_order, 2
    ret.v
; pushes 50 texts "z" onto global.arr on every call (its store moves)
.func cmp_grow args=2
    pushi.e 0
    pop.v.i global.gn
grow_more:
    push.v global.gn
    push.i 50
    cmp.i.v objlt
    bf grow_cmp
    push.s "z"
    conv.s.v
    push.s "push"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    popz.v
    push.v global.gn
    push.i 1
    add.i.v mode=1
    pop.v.v global.gn
    b grow_more
grow_cmp:
    push.v arg.1
    push.v arg.0
    call.i scr_order, 2
    ret.v
; global.arr = ["e", "a", "d", "b", "c"]; global.first = true
.func scr_fresh args=0
    push.s "c"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "d"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "e"
    conv.s.v
    call.i "@@NewArray@@", 5
    pop.v.v global.arr
    push.b true
    conv.b.v
    pop.v.v global.first
    pushi.e 0
    conv.i.v
    ret.v
; global.arr.sort(the function of script arg0).join()
.func scr_sort_by args=1
    push.v arg.0
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v global.arr
    call.i scr_m1, 3
    pop.v.v local.r
    push.s "join"
    conv.s.v
    push.v local.r
    call.i scr_m0, 2
    ret.v
lib_end:
    exit.i

.object obj_main
.event step
.local head
    call.i scr_fresh, 0
    popz.v
    push.i cmp_peek
    conv.i.v
    call.i scr_sort_by, 1
    push.s "sorted by a comparator reading the array: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.seen
    push.s "the array at the first comparison: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_fresh, 0
    popz.v
    push.i cmp_write
    conv.i.v
    call.i scr_sort_by, 1
    push.s "sorted by a comparator writing a[0] first: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_fresh, 0
    popz.v
    push.i cmp_grow
    conv.i.v
    call.i scr_sort_by, 1
    popz.v
    push.i 5
    conv.i.v
    push.i 0
    conv.i.v
    push.s "slice"
    conv.s.v
    push.v global.arr
    call.i scr_m2, 4
    pop.v.v local.head
    push.s "join"
    conv.s.v
    push.v local.head
    call.i scr_m0, 2
    push.s "sorted by a comparator growing the array, its first five: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v global.arr
    push.v keyval.k
    push.s "its length after 7 comparisons: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_sort width=64 height=64 speed=60
.instance obj_main 0 0
