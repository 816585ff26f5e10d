; One call site through a function value, run from a loop over values of
; every kind a callee may be: a script function declaring three arguments
; handed one (the missing two arrive undefined), one declaring one, a
; native function, a bound function (its bound arguments come first), a
; plain object and undefined (both throw the TypeError of a call target
; that is no function, caught in the loop), then a script function again.
; Then each of those, one that reads its this and declares no argument, and
; one that throws, as the method m of an object o, called at one site of
; each form compiled code calls a function by: f(7) with this from
; "@@This@@" and f a local or a variable of an enclosing scope, and o.m(7)
; with o a local, an argument or this and m read by name or by a constant
; key; each with o as this, a throw caught by the form's caller. The kinds
; end with one that reads its Arguments object. Then the function reading its
; this as the method of an Array, of an object that inherits it from its
; prototype and of the running instance, at every form; and a method that
; calls itself through this.deep(n - 1) 30,000 deep, the stack growing under
; it.
.game name="objmodel_callv_site_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (a, b, c) { return a + "/" + b + "/" + c }
.func scr_three args=3
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    add.v.v mode=1
    ret.v
; function (a) { return "one:" + a }
.func scr_one args=1
    push.s "one:"
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    ret.v
; function () { return this.tag + ">" + arguments[0] }
.func scr_tag args=0
    call.i "@@This@@", 0
    push.v objval.tag
    push.s ">"
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    add.v.v mode=1
    ret.v
; function (a) { throw "thrown " + a }
.func scr_throw args=1
    push.s "thrown "
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    call.i "@@throw@@", 1
    popz.v
    push.v arg.0
    ret.v
; function () { return "args " + arguments.length + " " + this.tag }
.func scr_args args=0 flags=1
    push.s "args "
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    call.i "@@This@@", 0
    push.v objval.tag
    add.v.v mode=1
    ret.v
; function (n) { return n <= 0 ? 0 : this.deep(n - 1) + 1 }
.func scr_deep args=1
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objle
    bf deep_on
    push.d 0
    conv.d.v
    ret.v
deep_on:
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v
    call.i "@@This@@", 0
    call.i "@@This@@", 0
    push.v objval.deep
    callv.v 1
    push.d 1
    conv.d.v
    add.v.v mode=1
    ret.v
; form(o) with o as this; a throw's value as "threw " + it
.func scr_try_form args=2
.local e
    push.i -1
    conv.i.v
    push.i @form_caught
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.1
    push.v arg.1
    push.v arg.0
    callv.v 1
    call.i "@@try_unhook@@", 0
    popz.v
    ret.v
form_caught:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "threw "
    conv.s.v
    push.v local.e
    add.v.v mode=1
    ret.v
; The forms, each called with o as this and as its argument.
; var f = o.m; f(7) (this = o)
.func form_self_local args=1
.local f
    push.v arg.0
    push.v objval.m
    pop.v.v local.f
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    ret.v
; (function (f) { return function () { return f(7) } })(o.m)() (this = o)
.func form_chain_make args=1 flags=3
.local f
    push.v arg.0
    pop.v.v local.f
    push.i form_chain_inner
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func form_chain_inner args=0
.local f
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    push.v chain.f
    callv.v 1
    ret.v
.func form_self_chain args=1
.local g
    push.v arg.0
    push.v objval.m
    call.i form_chain_make, 1
    pop.v.v local.g
    call.i "@@This@@", 0
    push.v local.g
    callv.v 0
    ret.v
; var p = o; p.m(7) and p["m"](7)
.func form_local_named args=1
.local p
    push.v arg.0
    pop.v.v local.p
    push.d 7
    conv.d.v
    push.v local.p
    push.v local.p
    push.v objval.m
    callv.v 1
    ret.v
.func form_local_keyed args=1
.local p
    push.v arg.0
    pop.v.v local.p
    push.d 7
    conv.d.v
    push.v local.p
    push.s "m"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 1
    ret.v
; o.m(7) and o["m"](7), o the argument
.func form_arg_named args=1
    push.d 7
    conv.d.v
    push.v arg.0
    push.v arg.0
    push.v objval.m
    callv.v 1
    ret.v
.func form_arg_keyed args=1
    push.d 7
    conv.d.v
    push.v arg.0
    push.s "m"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; this.m(7) and this["m"](7)
.func form_self_named args=1
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    call.i "@@This@@", 0
    push.v objval.m
    callv.v 1
    ret.v
.func form_self_keyed args=1
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    push.s "m"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    callv.v 1
    ret.v
; every form applied to o (arg1), forms the array of them (arg0); each
; result shown after arg2 + j + ": "
.func scr_all_forms args=3
.local j
    push.d 0
    conv.d.v
    pop.v.v local.j
form_loop:
    push.v arg.1
    push.v local.j
    push.v arg.0
    call.i scr_get, 2
    call.i scr_try_form, 2
    push.v arg.2
    push.v local.j
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.j
    push.v local.j
    push.d 8
    conv.d.v
    cmp.v.v objlt
    bt form_loop
    push.d 0
    conv.d.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local fns f3 i r e kinds forms o thises t
    push.i scr_three
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f3
    ; fns = [f3, f1, Math.max, f3.bind(null, "B", "C"), {}, undefined, f1]
    push.i scr_one
    conv.i.v
    call.i scr_ref, 1
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    call.i "@@NewObject@@", 0
    push.s "C"
    conv.s.v
    push.s "B"
    conv.s.v
    call.i "@@Null@@", 0
    push.s "bind"
    conv.s.v
    push.v local.f3
    call.i scr_m3, 5
    push.s "max"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    push.i scr_one
    conv.i.v
    call.i scr_ref, 1
    push.v local.f3
    call.i "@@NewArray@@", 7
    pop.v.v local.fns
    push.d 0
    conv.d.v
    pop.v.v local.i
call_loop:
    ; try { r = fns[i](7) (this = fns); show } catch (e) { show }
    push.i -1
    conv.i.v
    push.i @caught
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.fns
    push.v local.i
    push.v local.fns
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "call "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b next
caught:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "threw "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 7
    conv.d.v
    cmp.v.v objlt
    bt call_loop
    push.s "length of bound "
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.fns
    push.v keyval.k
    push.v objval.length
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; kinds = fns then scr_tag, scr_throw and scr_args; forms = the eight forms
    push.i scr_args
    conv.i.v
    call.i scr_ref, 1
    push.i scr_throw
    conv.i.v
    call.i scr_ref, 1
    push.i scr_tag
    conv.i.v
    call.i scr_ref, 1
    push.d 6
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 5
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 4
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 3
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 2
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 1
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    push.d 0
    conv.d.v
    push.v local.fns
    call.i scr_get, 2
    call.i "@@NewArray@@", 10
    pop.v.v local.kinds
    push.i form_self_keyed
    conv.i.v
    call.i scr_ref, 1
    push.i form_self_named
    conv.i.v
    call.i scr_ref, 1
    push.i form_arg_keyed
    conv.i.v
    call.i scr_ref, 1
    push.i form_arg_named
    conv.i.v
    call.i scr_ref, 1
    push.i form_local_keyed
    conv.i.v
    call.i scr_ref, 1
    push.i form_local_named
    conv.i.v
    call.i scr_ref, 1
    push.i form_self_chain
    conv.i.v
    call.i scr_ref, 1
    push.i form_self_local
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewArray@@", 8
    pop.v.v local.forms
    ; o = {tag: "o"}
    push.s "o"
    conv.s.v
    push.s "tag"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.d 0
    conv.d.v
    pop.v.v local.i
kind_loop:
    ; o.m = kinds[i]
    push.v local.i
    push.v local.kinds
    call.i scr_get, 2
    push.s "m"
    conv.s.v
    push.v local.o
    call.i scr_set, 3
    popz.v
    ; every form applied to o, shown after i + "/"
    push.v local.i
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.o
    push.v local.forms
    call.i scr_all_forms, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 10
    conv.d.v
    cmp.v.v objlt
    bt kind_loop
    ; thises = [an Array, Object.create({m: scr_tag}), self], each with its
    ; tag; m an own property of the Array and of self
    call.i "@@This@@", 0
    push.d 7
    conv.d.v
    push.v local.kinds
    call.i scr_get, 2
    push.s "m"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "create"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i "@@NewArray@@", 0
    call.i "@@NewArray@@", 3
    pop.v.v local.thises
    push.d 7
    conv.d.v
    push.v local.kinds
    call.i scr_get, 2
    push.s "m"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.thises
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    push.s "arr"
    conv.s.v
    push.s "tag"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.thises
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    push.s "child"
    conv.s.v
    push.s "tag"
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.thises
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    push.d 7
    conv.d.v
    push.v local.kinds
    call.i scr_get, 2
    push.s "m"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_set, 3
    popz.v
    push.s "inst"
    conv.s.v
    push.s "tag"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_set, 3
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.t
this_loop:
    ; every form applied to thises[t], shown after "this " + t + "/"
    push.s "this "
    conv.s.v
    push.v local.t
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.t
    push.v local.thises
    call.i scr_get, 2
    push.v local.forms
    call.i scr_all_forms, 3
    popz.v
    push.v local.t
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.t
    push.v local.t
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bt this_loop
    ; o.deep = scr_deep; show(o.deep(30000))
    push.i scr_deep
    conv.i.v
    call.i scr_ref, 1
    push.s "deep"
    conv.s.v
    push.v local.o
    call.i scr_set, 3
    popz.v
    push.d 30000
    conv.d.v
    push.s "deep"
    conv.s.v
    push.v local.o
    call.i scr_m1, 3
    push.s "deep "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
