; The program of objmodel_array_holes_keyed in its other encoding: names
; known to the compiler reached through the object selector (objval), locals
; read with pushl. The answers are the same.
.game name="objmodel_array_holes_objval" width=64 height=64 objectmodel=1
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
    pushl.v h
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    pushl.v h
    pop.v.v keyval.k
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    pushl.v h
    pop.v.v keyval.k
    pushl.v h
    push.v objval.length
    push.s "h.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a hole drops the separator after it; undefined and null keep theirs
    push.s "-"
    conv.s.v
    pushl.v h
    pushl.v h
    push.v objval.join
    callv.v 1
    push.s "h.join(-)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v h
    pushl.v h
    push.v objval.join
    callv.v 0
    push.s "h.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    pushl.v h
    pushl.v h
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "h.hasOwnProperty(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    pushl.v h
    pushl.v h
    push.v objval.hasOwnProperty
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
    pushl.v u
    pushl.v u
    push.v objval.join
    callv.v 0
    push.s "u.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    call.i "@@Null@@", 0
    call.i "@@NewArray@@", 2
    push.d 2
    conv.d.v
    call.i "@@Null@@", 0
    call.i "@@NewArray@@", 2
    push.v objval.join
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
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.v objval.join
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
    pushl.v h
    pushl.v h
    push.v objval.concat
    callv.v 2
    pop.v.v local.c
    pushl.v c
    push.s "h.concat([7],8)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v c
    push.v objval.length
    push.s "concat.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    pushl.v c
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
    pushl.v h
    pushl.v h
    push.v objval.indexOf
    callv.v 1
    push.s "h.indexOf(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pushl.v u
    pushl.v u
    push.v objval.indexOf
    callv.v 1
    push.s "u.indexOf(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.d 3
    conv.d.v
    pushl.v u
    pushl.v u
    push.v objval.indexOf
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
    pushl.v r
    pushl.v r
    push.v objval.indexOf
    callv.v 2
    push.s "r.indexOf(1,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    pushl.v r
    pushl.v r
    push.v objval.indexOf
    callv.v 1
    push.s "r.indexOf(\"1\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    pushl.v r
    pushl.v r
    push.v objval.lastIndexOf
    callv.v 1
    push.s "r.lastIndexOf(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 1
    conv.d.v
    pushl.v r
    pushl.v r
    push.v objval.lastIndexOf
    callv.v 2
    push.s "r.lastIndexOf(1,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 100
    conv.d.v
    push.d 1
    conv.d.v
    pushl.v r
    pushl.v r
    push.v objval.lastIndexOf
    callv.v 2
    push.s "r.lastIndexOf(1,100)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    pushl.v r
    pushl.v r
    push.v objval.lastIndexOf
    callv.v 2
    push.s "r.lastIndexOf(1,-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 0
    call.i "@@NewArray@@", 0
    push.v objval.lastIndexOf
    callv.v 1
    push.s "[].lastIndexOf(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; slice writes only the present elements: absent ones at the end add no length
    push.d 4
    conv.d.v
    push.d 1
    conv.d.v
    pushl.v h
    pushl.v h
    push.v objval.slice
    callv.v 2
    push.v objval.length
    push.s "h.slice(1,4).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -2
    conv.d.v
    pushl.v h
    pushl.v h
    push.v objval.slice
    callv.v 1
    push.v objval.length
    push.s "h.slice(-2).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d -2
    conv.d.v
    pushl.v h
    pushl.v h
    push.v objval.slice
    callv.v 1
    push.v keyval.k
    push.s "h.slice(-2)[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    pushl.v h
    pushl.v h
    push.v objval.slice
    callv.v 2
    push.v objval.length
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
    pushl.v f
    pushl.v f
    push.v objval.slice
    callv.v 2
    push.s "f.slice(1,-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.9
    conv.d.v
    pushl.v f
    pushl.v f
    push.v objval.slice
    callv.v 1
    push.s "f.slice(1.9)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    pushl.v f
    pushl.v f
    push.v objval.slice
    callv.v 2
    push.s "f.slice(3,1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d -10
    conv.d.v
    pushl.v f
    pushl.v f
    push.v objval.slice
    callv.v 2
    push.s "f.slice(-10,2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    pushl.v f
    pushl.v f
    push.v objval.slice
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
    pushl.v h
    pushl.v h
    push.v objval.map
    callv.v 1
    pop.v.v local.m
    pushl.v m
    push.v objval.length
    push.s "h.map(double).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-"
    conv.s.v
    pushl.v m
    pushl.v m
    push.v objval.join
    callv.v 1
    push.s "h.map(double).join(-)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "3"
    conv.s.v
    pushl.v m
    pushl.v m
    push.v objval.hasOwnProperty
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
    pushl.v h
    pushl.v h
    push.v objval.filter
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
    pushl.v h
    pushl.v h
    push.v objval.forEach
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
    pushl.v h
    pushl.v h
    push.v objval.reduce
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
    pushl.v h
    pushl.v h
    push.v objval.reduce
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
    pushl.v h
    pushl.v h
    push.v objval.reduceRight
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
    pushl.v h
    pushl.v h
    push.v objval.reduceRight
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
    call.i "@@NewArray@@", 0
    push.v objval.reduce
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
    call.i "@@NewArray@@", 0
    push.v objval.reduceRight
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
    pushl.v s
    pop.v.v keyval.k
    push.s "a"
    conv.s.v
    push.d 2
    conv.d.v
    pushl.v s
    pop.v.v keyval.k
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 3
    conv.d.v
    pushl.v s
    pop.v.v keyval.k
    push.s "B"
    conv.s.v
    push.d 4
    conv.d.v
    pushl.v s
    pop.v.v keyval.k
    pushl.v s
    pushl.v s
    push.v objval.sort
    callv.v 0
    popz.v
    push.s "/"
    conv.s.v
    pushl.v s
    pushl.v s
    push.v objval.join
    callv.v 1
    push.s "s.sort().join(/)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    pushl.v s
    pushl.v s
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "s.hasOwnProperty(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "4"
    conv.s.v
    pushl.v s
    pushl.v s
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "s.hasOwnProperty(4)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    pushl.v s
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
    push.d -1
    conv.d.v
    push.d 1
    conv.d.v
    push.d 9
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 4
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.sort
    callv.v 1
    popz.v
    pushl.v ns
    push.v objval.length
    push.s "sort(str).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v ns
    pushl.v ns
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.sort
    callv.v 1
    popz.v
    pushl.v ns
    push.v objval.length
    push.s "sort(nan).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v ns
    pushl.v ns
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.sort
    callv.v 1
    popz.v
    pushl.v ns
    push.v objval.length
    push.s "sort(undef).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v ns
    pushl.v ns
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.sort
    callv.v 1
    popz.v
    pushl.v ns
    push.v objval.length
    push.s "sort(bool).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v ns
    pushl.v ns
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.sort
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
    pushl.v ns
    pushl.v ns
    push.v objval.map
    call.i scr_try_method, 3
    push.s "map(throw at 1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v ns
    push.s "after throws="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    pushl.v ns
    pushl.v ns
    push.v objval.forEach
    call.i scr_try_method, 3
    push.s "forEach(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pushl.v ns
    pushl.v ns
    push.v objval.sort
    call.i scr_try_method, 3
    push.s "sort(undefined)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@Null@@", 0
    pushl.v ns
    pushl.v ns
    push.v objval.reduce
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
    pushl.v g
    pushl.v g
    push.v objval.forEach
    callv.v 1
    popz.v
    push.v global.calls
    push.s "forEach(push) calls="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v g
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
    pushl.v f
    pushl.v f
    push.v objval.filter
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
    pushl.v k
    pushl.v k
    push.v objval.map
    callv.v 1
    pop.v.v local.km
    push.d 0
    conv.d.v
    pushl.v km
    push.v keyval.k
    push.s "map(cut2)[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    pushl.v km
    push.v keyval.k
    push.s "map(cut2)[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v k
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
    pushl.v sp
    pushl.v sp
    push.v objval.splice
    callv.v 2
    push.s "sp.splice(-2,10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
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
    pushl.v sp
    pushl.v sp
    push.v objval.splice
    callv.v 4
    push.s "sp.splice(1,0,a,b)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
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
    pushl.v sp
    pushl.v sp
    push.v objval.splice
    callv.v 3
    push.s "sp.splice(1,2,x)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.d 0
    conv.d.v
    pushl.v sp
    pushl.v sp
    push.v objval.splice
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
    pushl.v sp
    pushl.v sp
    push.v objval.splice
    callv.v 3
    push.s "sp.splice(10,1,end)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
    push.s "sp="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
    push.v objval.length
    push.s "sp.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d -100
    conv.d.v
    pushl.v sp
    pushl.v sp
    push.v objval.splice
    callv.v 2
    push.s "sp.splice(-100,2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v sp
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
    pushl.v h2
    pop.v.v keyval.k
    push.s "c"
    conv.s.v
    push.d 2
    conv.d.v
    pushl.v h2
    pop.v.v keyval.k
    pushl.v h2
    pushl.v h2
    push.v objval.shift
    callv.v 0
    push.s "h2.shift()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v h2
    push.v objval.length
    push.s "h2.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "0"
    conv.s.v
    pushl.v h2
    pushl.v h2
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "h2.hasOwnProperty(0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v h2
    pushl.v h2
    push.v objval.join
    callv.v 0
    push.s "h2.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewArray@@", 0
    call.i "@@NewArray@@", 0
    push.v objval.pop
    callv.v 0
    call.i "@@typeof@@", 1
    push.s "typeof [].pop()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewArray@@", 0
    call.i "@@NewArray@@", 0
    push.v objval.shift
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
    pushl.v pp
    pushl.v pp
    push.v objval.pop
    callv.v 0
    push.s "pp.pop()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v pp
    push.v objval.length
    push.s "pp.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    pushl.v pp
    pushl.v pp
    push.v objval.push
    callv.v 2
    push.s "pp.push(7,8)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v pp
    pushl.v pp
    push.v objval.push
    callv.v 0
    push.s "pp.push()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v pp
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
    pushl.v h3
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    pushl.v h3
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    pushl.v h3
    pushl.v h3
    push.v objval.unshift
    callv.v 1
    push.s "h3.unshift(0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    pushl.v h3
    pushl.v h3
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "h3.hasOwnProperty(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v h3
    pushl.v h3
    push.v objval.join
    callv.v 0
    push.s "h3.join()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v h3
    pushl.v h3
    push.v objval.reverse
    callv.v 0
    push.s "h3.reverse()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    pushl.v h3
    pushl.v h3
    push.v objval.hasOwnProperty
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
    push.s "3"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    push.v objval.length
    push.s "new Array(\"3\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i scr_call2, 3
    push.v objval.length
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
