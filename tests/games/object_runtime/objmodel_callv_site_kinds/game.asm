; One call site through a function value, run from a loop over values of
; every kind a callee may be: a script function declaring three arguments
; handed one (the missing two arrive undefined), one declaring one, a
; native function, a bound function (its bound arguments come first), a
; plain object and undefined (both throw the TypeError of a call target
; that is no function, caught in the loop), then a script function again.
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
lib_end:
    exit.i

.object obj_main
.event create
.local fns f3 i r e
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
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
