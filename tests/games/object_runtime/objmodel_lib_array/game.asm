; The standard objects Array, Object, Function and Boolean in an
; object-model game: methods called through their function values, script
; functions as callbacks and comparators, errors caught as the script sees
; them, and callbacks that change the array they visit.
.game name="objmodel_lib_array" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end

; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"

; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v

; arg0[arg1]()
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v

; arg0[arg1](arg2)
.func scr_m1 args=3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v

; arg0[arg1](arg2, arg3)
.func scr_m2 args=4
    push.v arg.3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 2
    ret.v

; arg0[arg1](arg2, arg3, arg4)
.func scr_m3 args=5
    push.v arg.4
    push.v arg.3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 3
    ret.v

; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v

; arg0(arg1) with the global object as this, under try (scr_try_method)
.func scr_try args=2
    push.v arg.1
    call.i "@@GlobalScope@@", 0
    push.v arg.0
    call.i scr_try_method, 3
    ret.v

; arg0 called with this = arg1 and the argument arg2, under try: the
; result, or "caught " + the error
.func scr_try_method args=3
    push.i -1
    conv.i.v
    push.i @caught
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.2
    push.v arg.1
    push.v arg.0
    callv.v 1
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.r
    ret.v
caught:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "caught "
    conv.s.v
    push.v local.e
    add.v.v mode=1
    ret.v

; comparator: b - a (descending)
.func scr_desc args=2
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    ret.v

; callback: x * 2
.func scr_double args=3
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v

; callback: x > 2
.func scr_gt2 args=3
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    conv.b.v
    ret.v

; callback: acc + x
.func scr_sum args=4
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v

; callback: empties the array it visits (arr.length = 0), counts its calls
.func scr_shrink args=3
    push.d 0
    conv.d.v
    push.s "length"
    conv.s.v
    push.v arg.2
    pop.v.v keyval.k
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.b true
    conv.b.v
    ret.v

; new Array(arg0)
.func scr_new_array args=1
    push.v arg.0
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    ret.v

; arg0[4294967295] = 1
.func scr_put_far args=1
    push.d 1
    conv.d.v
    push.d 4294967295
    conv.d.v
    push.v arg.0
    pop.v.v keyval.k
    push.s "written"
    conv.s.v
    ret.v

; this.base + arg0 + arg1
.func scr_add_base args=2
    push.s "base"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.v arg.0
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    ret.v
; shows arg0 + what arg1.sort(arg2) gives, under try
.func scr_show_sort args=3
    push.v arg.2
    push.v arg.1
    push.s "sort"
    conv.s.v
    push.v arg.1
    push.v keyval.k
    call.i scr_try_method, 3
    push.v arg.0
    call.i scr_show, 2
    ret.v

lib_end:
    exit.i

.object obj_main
.event create
    ; a = [3, 1, 2]
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.v local.a
    push.s "a="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.push(10)
    push.d 10
    conv.d.v
    push.s "push"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "push="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.sort(): text order
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "sort()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.sort(desc)
    push.i scr_desc
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "sort(desc)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.map(double), a.filter(gt2), a.reduce(sum, 0)
    push.i scr_double
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "map="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_gt2
    conv.i.v
    call.i scr_ref, 1
    push.s "filter"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "filter="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.i scr_sum
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.v local.a
    call.i scr_m2, 4
    push.s "reduce="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.indexOf(2), a.join("-")
    push.d 2
    conv.d.v
    push.s "indexOf"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "indexOf(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "join(-)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.splice(1, 2, "x") and what is left
    push.s "x"
    conv.s.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.s "splice"
    conv.s.v
    push.v local.a
    call.i scr_m3, 5
    push.s "splice removed="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "after splice="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.concat([7, 8]), a.reverse(), a.unshift(0)
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    call.i "@@NewArray@@", 2
    push.s "concat"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "concat="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "reverse"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "reverse="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "unshift"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "unshift="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; b = []; b[4] = "e": four holes, then [1, undefined, 3]
    call.i "@@NewArray@@", 0
    pop.v.v local.b
    push.s "e"
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.b
    pop.v.v keyval.k
    push.s "length"
    conv.s.v
    push.v local.b
    push.v keyval.k
    push.s "holes length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "join"
    conv.s.v
    push.v local.b
    call.i scr_m0, 2
    push.s "holes join="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s "missing"
    conv.s.v
    push.v local.b
    push.v keyval.k
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    push.s "[1, undefined, 3]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Array(3).length, Array.isArray(a), new Array(-1), a[4294967295] = 1
    push.d 3
    conv.d.v
    call.i scr_new_array, 1
    pop.v.v local.c
    push.s "length"
    conv.s.v
    push.v local.c
    push.v keyval.k
    push.s "new Array(3).length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "isArray"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "isArray(a)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.i scr_new_array
    conv.i.v
    call.i scr_ref, 1
    call.i scr_try, 2
    push.s "new Array(-1): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.i scr_put_far
    conv.i.v
    call.i scr_ref, 1
    call.i scr_try, 2
    push.s "a[4294967295]=1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "a.length after="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a.sort(undefined) is refused
    push.s "missing"
    conv.s.v
    push.v local.b
    push.v keyval.k
    push.v local.a
    push.s "sort"
    conv.s.v
    push.v local.a
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "sort(undefined): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a compare function that is no function is refused before any
    ; comparison, also on an array with nothing to sort, and the array
    ; stays as it was
    call.i "@@NewArray@@", 0
    pop.v.v local.e
    push.d 5
    conv.d.v
    push.v local.a
    push.s "sort(5): "
    conv.s.v
    call.i scr_show_sort, 3
    popz.v
    push.s "f"
    conv.s.v
    push.v local.a
    push.s "sort('f'): "
    conv.s.v
    call.i scr_show_sort, 3
    popz.v
    push.v local.a
    push.v local.a
    push.s "sort(a): "
    conv.s.v
    call.i scr_show_sort, 3
    popz.v
    call.i "@@Null@@", 0
    push.v local.a
    push.s "sort(null): "
    conv.s.v
    call.i scr_show_sort, 3
    popz.v
    push.d 5
    conv.d.v
    push.v local.e
    push.s "[].sort(5): "
    conv.s.v
    call.i scr_show_sort, 3
    popz.v
    push.v local.a
    push.s "a after refused sorts="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a callback that empties the array: one call, then the loop ends
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i scr_shrink
    conv.i.v
    call.i scr_ref, 1
    push.s "forEach"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v global.calls
    push.s "forEach calls="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    push.s "emptied="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; o = {a: 1, b: 2}; Object.keys, defineProperty, getPrototypeOf, freeze
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    pop.v.v local.Obj
    push.v local.o
    push.s "keys"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "keys="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "hidden"
    conv.s.v
    push.v local.o
    push.s "defineProperty"
    conv.s.v
    push.v local.Obj
    call.i scr_m3, 5
    popz.v
    push.v local.o
    push.s "keys"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.s "keys after define="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "hidden"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.hidden="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "getPrototypeOf"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    pop.v.v local.p1
    call.i "@@NewObject@@", 0
    push.s "getPrototypeOf"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.v local.p1
    cmp.v.v objseq
    conv.b.v
    push.s "same prototype="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "toString"
    conv.s.v
    push.v local.o
    call.i scr_m0, 2
    push.s "o.toString()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    popz.v
    push.d 99
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "a"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "frozen o.a="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; f = add_base; f.call({base: 100}, 1, 2), f.apply(.., [3, 4]), f.bind(.., 5)(6)
    push.i scr_add_base
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.d 100
    conv.d.v
    push.s "base"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.t
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.t
    push.s "call"
    conv.s.v
    push.v local.f
    call.i scr_m3, 5
    push.s "call="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 2
    push.v local.t
    push.s "apply"
    conv.s.v
    push.v local.f
    call.i scr_m2, 4
    push.s "apply="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.t
    push.s "bind"
    conv.s.v
    push.v local.f
    call.i scr_m2, 4
    pop.v.v local.g
    push.d 6
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.v local.g
    callv.v 1
    push.s "bound(6)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.g
    push.v keyval.k
    push.s "bound length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    push.s "call"
    conv.s.v
    push.v local.f
    push.v keyval.k
    call.i scr_try_method, 3
    push.s "call on an object: "
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; Boolean: new Boolean(false), Boolean("x"), the prototype's texts
    push.b false
    conv.b.v
    push.s "Boolean"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    pop.v.v local.nb
    push.s "toString"
    conv.s.v
    push.v local.nb
    call.i scr_m0, 2
    push.s "new Boolean(false)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.nb
    call.i "@@typeof@@", 1
    push.s "typeof new Boolean(false)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.s "Boolean"
    conv.s.v
    call.i scr_g, 1
    callv.v 1
    push.s "Boolean(x)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a bool's method through its wrapper: (true).toString() with the
    ; function of new Boolean(false)
    push.s "toString"
    conv.s.v
    push.v local.nb
    push.v keyval.k
    pop.v.v local.fn
    push.b true
    conv.b.v
    push.v local.fn
    callv.v 0
    push.s "true.toString()="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
