; Array.prototype over holes and at the edges of its arguments, every
; property reached by a key on the stack: join, concat, slice, map, filter,
; reduce and reduceRight over an Array with holes; sort with holes,
; undefined and comparators answering with no number or throwing (the pivot
; swap made before the throw stays); callbacks that grow, cut or write the
; array they visit; splice, shift, pop, push, unshift and reverse with
; absent elements, and the constructor's length checks.
.game name="objmodel_array_holes_keyed" width=64 height=64 objectmodel=1
.include "../../lib/array_holes_lib.inc"

.object obj_main
.event create
    ; h = new Array(5) with 1, 3 and 5 at 0, 2 and 4: holes at 1 and 3
    push.d 5
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.h
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.h
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.h
    pop.v.v keyval.k
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.h
    pop.v.v keyval.k
    push.s "length"
    conv.s.v
    push.v local.h
    push.v keyval.k
    push.s "h.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a hole drops the separator after it; undefined and null keep theirs
    push.s "-"
    conv.s.v
    push.v local.h
    push.s "join"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.join(-)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.h
    push.s "join"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 0
    push.s "h.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.h
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.hasOwnProperty(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    push.v local.h
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.hasOwnProperty(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.u
    push.v local.u
    push.s "join"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 0
    push.s "u.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    call.i "@@Null@@", 0
    call.i "@@NewArray@@", 2
    push.s "join"
    conv.s.v
    push.d 2
    conv.d.v
    call.i "@@Null@@", 0
    call.i "@@NewArray@@", 2
    push.v keyval.k
    callv.v 0
    push.s "[null,2].join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.s "join"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.v keyval.k
    callv.v 1
    push.s "[1,2].join(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; concat packs the holes away; a non-array item goes in as its text
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    call.i "@@NewArray@@", 1
    push.v local.h
    push.s "concat"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    pop.v.v local.c
    push.v local.c
    push.s "h.concat([7],8)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.c
    push.v keyval.k
    push.s "concat.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.c
    push.v keyval.k
    call.i "@@typeof@@", 1
    push.s "typeof concat[4]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; indexOf and lastIndexOf: strict equality, holes never match, negative starts find nothing
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.indexOf(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.s "u.indexOf(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    push.s "u.indexOf(3,-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.r
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.r
    push.s "indexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 2
    push.s "r.indexOf(1,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.r
    push.s "indexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "r.indexOf(\"1\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.r
    push.s "lastIndexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 1
    push.s "r.lastIndexOf(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.r
    push.s "lastIndexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 2
    push.s "r.lastIndexOf(1,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.r
    push.s "lastIndexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 2
    push.s "r.lastIndexOf(1,100)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.r
    push.s "lastIndexOf"
    conv.s.v
    push.v local.r
    push.v keyval.k
    callv.v 2
    push.s "r.lastIndexOf(1,-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 0
    push.s "lastIndexOf"
    conv.s.v
    call.i "@@NewArray@@", 0
    push.v keyval.k
    callv.v 1
    push.s "[].lastIndexOf(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; slice writes only the present elements: absent ones at the end add no length
    push.s "length"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.h
    push.s "slice"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    push.v keyval.k
    push.s "h.slice(1,4).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.d -2
    conv.d.v
    push.v local.h
    push.s "slice"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "h.slice(-2).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d -2
    conv.d.v
    push.v local.h
    push.s "slice"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    push.s "h.slice(-2)[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.h
    push.s "slice"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    push.v keyval.k
    push.s "h.slice(3,4).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v local.f
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.f
    push.s "slice"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 2
    push.s "f.slice(1,-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.9
    conv.d.v
    push.v local.f
    push.s "slice"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 1
    push.s "f.slice(1.9)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.f
    push.s "slice"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 2
    push.s "f.slice(3,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d -10
    conv.d.v
    push.v local.f
    push.s "slice"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 2
    push.s "f.slice(-10,2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.v local.f
    push.s "slice"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 1
    push.s "f.slice(9)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; callbacks over holes: map keeps them, filter and forEach skip them
    push.i scr_double
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "map"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    pop.v.v local.m
    push.s "length"
    conv.s.v
    push.v local.m
    push.v keyval.k
    push.s "h.map(double).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-"
    conv.s.v
    push.v local.m
    push.s "join"
    conv.s.v
    push.v local.m
    push.v keyval.k
    callv.v 1
    push.s "h.map(double).join(-)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "3"
    conv.s.v
    push.v local.m
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.m
    push.v keyval.k
    callv.v 1
    push.s "map.hasOwnProperty(3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_gt2
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "filter"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.filter(gt2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i scr_count
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "forEach"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    popz.v
    push.v global.calls
    push.s "forEach calls="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_sum
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "reduce"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.reduce(sum)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.i scr_sum
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "reduce"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    push.s "h.reduce(sum,10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_cat
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "reduceRight"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    push.s "h.reduceRight(cat)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.i scr_cat
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.h
    push.s "reduceRight"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    push.s "h.reduceRight(cat,s)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_sum
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    call.i "@@NewArray@@", 0
    push.s "reduce"
    conv.s.v
    call.i "@@NewArray@@", 0
    push.v keyval.k
    callv.v 1
    call.i "@@typeof@@", 1
    push.s "typeof [].reduce(sum)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.i scr_sum
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    call.i "@@NewArray@@", 0
    push.s "reduceRight"
    conv.s.v
    call.i "@@NewArray@@", 0
    push.v keyval.k
    callv.v 2
    push.s "[].reduceRight(sum,7)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; default sort: undefined last, a hole sorts as the text [[unknown]]
    push.d 5
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.s
    push.s "b"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.s
    pop.v.v keyval.k
    push.s "a"
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.s
    pop.v.v keyval.k
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 3
    conv.d.v
    push.v local.s
    pop.v.v keyval.k
    push.s "B"
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.s
    pop.v.v keyval.k
    push.v local.s
    push.s "sort"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 0
    popz.v
    push.s "/"
    conv.s.v
    push.v local.s
    push.s "join"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 1
    push.s "s.sort().join(/)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.s
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 1
    push.s "s.hasOwnProperty(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "4"
    conv.s.v
    push.v local.s
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 1
    push.s "s.hasOwnProperty(4)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.s
    push.v keyval.k
    call.i "@@typeof@@", 1
    push.s "typeof s[4]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    push.d 9
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 4
    push.s "sort"
    conv.s.v
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    push.d 9
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 4
    push.v keyval.k
    callv.v 0
    push.s "[10,9,1,-1].sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; comparators answering with no number: the sort ends and keeps every element
    push.d 4
    conv.d.v
    push.d 5
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.ns
    push.i scr_cmp_str
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "length"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    push.s "sort(str).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 0
    push.s "sort(str) then sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 5
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.ns
    push.i scr_cmp_nan
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "length"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    push.s "sort(nan).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 0
    push.s "sort(nan) then sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 5
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.ns
    push.i scr_cmp_undef
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "length"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    push.s "sort(undef).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 0
    push.s "sort(undef) then sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 5
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.ns
    push.i scr_cmp_bool
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "length"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    push.s "sort(bool).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    callv.v 0
    push.s "sort(bool) then sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a comparator or callback that throws stops the method
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.ns
    push.i scr_cmp_throw
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "sort(throw)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_map_throw
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.ns
    push.s "map"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "map(throw at 1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.ns
    push.s "after throws="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.ns
    push.s "forEach"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "forEach(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v local.ns
    push.s "sort"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "sort(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@Null@@", 0
    push.v local.ns
    push.s "reduce"
    conv.s.v
    push.v local.ns
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "reduce(null)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; callbacks that change the array: the length is read once, slots at their visit
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.g
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i scr_push10
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.g
    push.s "forEach"
    conv.s.v
    push.v local.g
    push.v keyval.k
    callv.v 1
    popz.v
    push.v global.calls
    push.s "forEach(push) calls="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.g
    push.s "after forEach(push)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_set3
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.f
    push.s "filter"
    conv.s.v
    push.v local.f
    push.v keyval.k
    callv.v 1
    push.s "filter(set3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 4
    pop.v.v local.k
    push.i scr_cut2
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v local.k
    push.s "map"
    conv.s.v
    push.v local.k
    push.v keyval.k
    callv.v 1
    pop.v.v local.km
    push.d 0
    conv.d.v
    push.v local.km
    push.v keyval.k
    push.s "map(cut2)[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.km
    push.v keyval.k
    push.s "map(cut2)[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.k
    push.s "after map(cut2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; splice: negative and oversized starts and counts, growing and shrinking
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.sp
    push.d 10
    conv.d.v
    push.d -2
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 2
    push.s "sp.splice(-2,10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    push.d 0
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 4
    push.s "sp.splice(1,0,a,b)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 3
    push.s "sp.splice(1,2,x)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 2
    push.s "sp.splice(0,-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "end"
    conv.s.v
    push.d 1
    conv.d.v
    push.d 10
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 3
    push.s "sp.splice(10,1,end)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    push.s "sp.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d -100
    conv.d.v
    push.v local.sp
    push.s "splice"
    conv.s.v
    push.v local.sp
    push.v keyval.k
    callv.v 2
    push.s "sp.splice(-100,2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; shift and pop: an absent element left behind becomes undefined
    push.d 3
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.h2
    push.s "a"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.h2
    pop.v.v keyval.k
    push.s "c"
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.h2
    pop.v.v keyval.k
    push.v local.h2
    push.s "shift"
    conv.s.v
    push.v local.h2
    push.v keyval.k
    callv.v 0
    push.s "h2.shift()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.h2
    push.v keyval.k
    push.s "h2.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "0"
    conv.s.v
    push.v local.h2
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.h2
    push.v keyval.k
    callv.v 1
    push.s "h2.hasOwnProperty(0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.h2
    push.s "join"
    conv.s.v
    push.v local.h2
    push.v keyval.k
    callv.v 0
    push.s "h2.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewArray@@", 0
    push.s "pop"
    conv.s.v
    call.i "@@NewArray@@", 0
    push.v keyval.k
    callv.v 0
    call.i "@@typeof@@", 1
    push.s "typeof [].pop()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewArray@@", 0
    push.s "shift"
    conv.s.v
    call.i "@@NewArray@@", 0
    push.v keyval.k
    callv.v 0
    call.i "@@typeof@@", 1
    push.s "typeof [].shift()="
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
    pop.v.v local.pp
    push.v local.pp
    push.s "pop"
    conv.s.v
    push.v local.pp
    push.v keyval.k
    callv.v 0
    push.s "pp.pop()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.pp
    push.v keyval.k
    push.s "pp.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    push.v local.pp
    push.s "push"
    conv.s.v
    push.v local.pp
    push.v keyval.k
    callv.v 2
    push.s "pp.push(7,8)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.pp
    push.s "push"
    conv.s.v
    push.v local.pp
    push.v keyval.k
    callv.v 0
    push.s "pp.push()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.pp
    push.s "pp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; unshift moves holes with their elements
    push.d 3
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.h3
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.h3
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.h3
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.v local.h3
    push.s "unshift"
    conv.s.v
    push.v local.h3
    push.v keyval.k
    callv.v 1
    push.s "h3.unshift(0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    push.v local.h3
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.h3
    push.v keyval.k
    callv.v 1
    push.s "h3.hasOwnProperty(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.h3
    push.s "join"
    conv.s.v
    push.v local.h3
    push.v keyval.k
    callv.v 0
    push.s "h3.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.h3
    push.s "reverse"
    conv.s.v
    push.v local.h3
    push.v keyval.k
    callv.v 0
    push.s "h3.reverse()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.h3
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.h3
    push.v keyval.k
    callv.v 1
    push.s "h3.hasOwnProperty(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the constructor's forms
    push.s "3"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    push.s "new Array(\"3\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s "3"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    push.v keyval.k
    push.s "new Array(\"3\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i scr_call2, 3
    push.v keyval.k
    push.s "Array(2,3).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.i scr_new_array
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    call.i scr_try_method, 3
    push.s "new Array(-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.i scr_new_array
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    call.i scr_try_method, 3
    push.s "new Array(2.5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
