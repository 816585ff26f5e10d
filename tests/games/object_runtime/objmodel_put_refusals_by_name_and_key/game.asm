; Writes that the property rules refuse or redirect, each made once by the
; named selector and once by a constant key: a property holding undefined
; on an object that cannot be extended (it counts as absent, so the write
; is refused), new names on such an object, an inherited read-only
; property, inherited accessors with and without a setter, a frozen object
; after it grew past its first table, a sealed one; deletes that answer
; false (a non-configurable property, an Array index at its length) and
; true (a name never used, an Array element, which leaves undefined and
; the length); a property holding undefined redefined whatever its
; attributes; a data property turned into an accessor, which keeps
; enumerable only where both definitions had it.
.game name="objmodel_put_refusals_by_name_and_key" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; Object[arg0](arg1)
.func fn_obj1 args=2
    push.v arg.1
    push.v arg.0
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    ret.v
; Object.defineProperty(arg0, arg1, arg2)
.func fn_define args=3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    ret.v
; Object.keys(arg0).join(",")
.func fn_keys args=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.0
    push.s "keys"
    conv.s.v
    call.i fn_obj1, 2
    call.i scr_m1, 3
    ret.v
; arg0.hasOwnProperty(arg1)
.func fn_own args=2
    push.v arg.1
    push.s "hasOwnProperty"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    ret.v
; {u: undefined} made non-extensible
.func fn_sealed_u args=0
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.s "u"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "preventExtensions"
    conv.s.v
    call.i fn_obj1, 2
    ret.v
; function () { return 7; }
.func fn_seven args=0
    push.d 7
    conv.d.v
    ret.v
; function (v) { this.back = v * 2; }
.func fn_set_back args=1
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.back
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b p o j r
    ; a property holding undefined on a non-extensible object
    call.i fn_sealed_u, 0
    pop.v.v local.a
    call.i fn_sealed_u, 0
    pop.v.v local.b
    push.d 5
    conv.d.v
    push.v local.a
    pop.v.v objval.u
    push.d 5
    conv.d.v
    push.s "u"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.v local.a
    pop.v.v objval.n
    push.d 1
    conv.d.v
    push.s "n"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.s "non-extensible, u held undefined: named u="
    conv.s.v
    push.v local.a
    push.v objval.u
    add.v.v mode=1
    push.s " keyed u="
    conv.s.v
    add.v.v mode=1
    push.s "u"
    conv.s.v
    push.v local.b
    push.v keyval.k
    add.v.v mode=1
    push.s " new n named="
    conv.s.v
    add.v.v mode=1
    push.s "n"
    conv.s.v
    push.v local.a
    call.i fn_own, 2
    add.v.v mode=1
    push.s " keyed="
    conv.s.v
    add.v.v mode=1
    push.s "n"
    conv.s.v
    push.v local.b
    call.i fn_own, 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; an inherited read-only property: p = {} with r = 1 read-only; o = Object.create(p)
    call.i "@@NewObject@@", 0
    pop.v.v local.p
    push.d 1
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "r"
    conv.s.v
    push.v local.p
    call.i fn_define, 3
    popz.v
    ; and g with a getter only, s with a setter only
    push.i fn_seven
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "g"
    conv.s.v
    push.v local.p
    call.i fn_define, 3
    popz.v
    push.i fn_set_back
    conv.i.v
    call.i scr_ref, 1
    push.s "set"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "s"
    conv.s.v
    push.v local.p
    call.i fn_define, 3
    popz.v
    push.v local.p
    push.s "create"
    conv.s.v
    call.i fn_obj1, 2
    pop.v.v local.a
    push.v local.p
    push.s "create"
    conv.s.v
    call.i fn_obj1, 2
    pop.v.v local.b
    push.d 2
    conv.d.v
    push.v local.a
    pop.v.v objval.r
    push.d 3
    conv.d.v
    push.s "r"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.d 9
    conv.d.v
    push.v local.a
    pop.v.v objval.g
    push.d 9
    conv.d.v
    push.s "g"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.d 4
    conv.d.v
    push.v local.a
    pop.v.v objval.s
    push.d 5
    conv.d.v
    push.s "s"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.s "inherited: named r="
    conv.s.v
    push.v local.a
    push.v objval.r
    add.v.v mode=1
    push.s " own r="
    conv.s.v
    add.v.v mode=1
    push.s "r"
    conv.s.v
    push.v local.a
    call.i fn_own, 2
    add.v.v mode=1
    push.s " g="
    conv.s.v
    add.v.v mode=1
    push.v local.a
    push.v objval.g
    add.v.v mode=1
    push.s " own g="
    conv.s.v
    add.v.v mode=1
    push.s "g"
    conv.s.v
    push.v local.a
    call.i fn_own, 2
    add.v.v mode=1
    push.s " back="
    conv.s.v
    add.v.v mode=1
    push.v local.a
    push.v objval.back
    add.v.v mode=1
    push.s " own s="
    conv.s.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.a
    call.i fn_own, 2
    add.v.v mode=1
    push.s " | keyed r="
    conv.s.v
    add.v.v mode=1
    push.s "r"
    conv.s.v
    push.v local.b
    push.v keyval.k
    add.v.v mode=1
    push.s " own r="
    conv.s.v
    add.v.v mode=1
    push.s "r"
    conv.s.v
    push.v local.b
    call.i fn_own, 2
    add.v.v mode=1
    push.s " g="
    conv.s.v
    add.v.v mode=1
    push.s "g"
    conv.s.v
    push.v local.b
    push.v keyval.k
    add.v.v mode=1
    push.s " own g="
    conv.s.v
    add.v.v mode=1
    push.s "g"
    conv.s.v
    push.v local.b
    call.i fn_own, 2
    add.v.v mode=1
    push.s " back="
    conv.s.v
    add.v.v mode=1
    push.s "back"
    conv.s.v
    push.v local.b
    push.v keyval.k
    add.v.v mode=1
    push.s " own s="
    conv.s.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.b
    call.i fn_own, 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; frozen after growing past its first table
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.d 0
    conv.d.v
    pop.v.v local.j
grow:
    push.v local.j
    push.d 20
    conv.d.v
    cmp.v.v objlt
    bf grown
    push.v local.j
    push.s "g"
    conv.s.v
    push.v local.j
    add.v.v mode=1
    push.v local.o
    pop.v.v keyval.k
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.j
    b grow
grown:
    push.v local.o
    push.s "freeze"
    conv.s.v
    call.i fn_obj1, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.o
    pop.v.v objval.a
    push.d 99
    conv.d.v
    push.s "g5"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.v local.o
    pop.v.v objval.fresh
    push.d 1
    conv.d.v
    push.s "fresh2"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    pop.v.del objval.a
    pop.v.v local.r
    push.s "frozen: a="
    conv.s.v
    push.v local.o
    push.v objval.a
    add.v.v mode=1
    push.s " g5="
    conv.s.v
    add.v.v mode=1
    push.s "g5"
    conv.s.v
    push.v local.o
    push.v keyval.k
    add.v.v mode=1
    push.s " fresh="
    conv.s.v
    add.v.v mode=1
    push.s "fresh"
    conv.s.v
    push.v local.o
    call.i fn_own, 2
    add.v.v mode=1
    push.s " fresh2="
    conv.s.v
    add.v.v mode=1
    push.s "fresh2"
    conv.s.v
    push.v local.o
    call.i fn_own, 2
    add.v.v mode=1
    push.s " delete a="
    conv.s.v
    add.v.v mode=1
    push.v local.r
    add.v.v mode=1
    push.s " isFrozen="
    conv.s.v
    add.v.v mode=1
    push.v local.o
    push.s "isFrozen"
    conv.s.v
    call.i fn_obj1, 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; sealed: writable still, not deletable, not extensible
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.v local.o
    push.s "seal"
    conv.s.v
    call.i fn_obj1, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.o
    pop.v.v objval.a
    push.s "a"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    pop.v.v local.r
    push.d 1
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "sealed: a="
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.o
    push.v keyval.k
    add.v.v mode=1
    push.s " delete a="
    conv.s.v
    add.v.v mode=1
    push.v local.r
    add.v.v mode=1
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.v local.o
    call.i fn_keys, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; deletes: never used, an Array index at its length, an Array element
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.v local.o
    pop.v.del objval.never_used
    pop.v.v local.r
    push.s "nor_this"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    pop.v.v local.j
    push.s "delete of names never used: named "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    push.s " keyed "
    conv.s.v
    add.v.v mode=1
    push.v local.j
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    pop.v.v local.a
    push.s "2"
    conv.s.v
    push.v local.a
    pop.v.del keyval.k
    pop.v.v local.r
    pushi.e 0
    conv.i.v
    push.v local.a
    pop.v.del keyval.k
    push.s "[1, 2]: delete [\"2\"] "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    push.s " delete [0] "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.s "after: length "
    conv.s.v
    push.v local.a
    push.v objval.length
    add.v.v mode=1
    push.s " [0] "
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    conv.i.v
    push.v local.a
    push.v keyval.k
    add.v.v mode=1
    push.s " [1] "
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    conv.i.v
    push.v local.a
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; z holding undefined, read-only and not configurable, redefined as 3
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.b false
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b false
    conv.b.v
    push.s "writable"
    conv.s.v
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "z"
    conv.s.v
    push.v local.o
    call.i fn_define, 3
    popz.v
    push.b true
    conv.b.v
    push.s "enumerable"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "z"
    conv.s.v
    push.v local.o
    call.i fn_define, 3
    popz.v
    push.s "undefined z redefined: z="
    conv.s.v
    push.v local.o
    push.v objval.z
    add.v.v mode=1
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.v local.o
    call.i fn_keys, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; {k: 1, m: 2}: k turned into an accessor by a descriptor without
    ; enumerable, m by one with it
    push.d 2
    conv.d.v
    push.s "m"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "k"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.i fn_seven
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "k"
    conv.s.v
    push.v local.o
    call.i fn_define, 3
    popz.v
    push.b true
    conv.b.v
    push.s "enumerable"
    conv.s.v
    push.i fn_seven
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 4
    push.s "m"
    conv.s.v
    push.v local.o
    call.i fn_define, 3
    popz.v
    push.s "data turned accessor: k="
    conv.s.v
    push.v local.o
    push.v objval.k
    add.v.v mode=1
    push.s " m="
    conv.s.v
    add.v.v mode=1
    push.s "m"
    conv.s.v
    push.v local.o
    push.v keyval.k
    add.v.v mode=1
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.v local.o
    call.i fn_keys, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
