; Getters that throw while a native method reads through them: the
; generic Array methods called on a plain object whose "length" getter
; throws, and join on one whose element getter throws. The exception
; leaves the method unfinished and reaches the script's catch, whichever
; method it was; a call after each shows the script going on.
.game name="objmodel_getter_throws_in_methods" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.func get_throw args=0
    push.s "length getter threw"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.func elem_throw args=0
    push.s "element getter threw"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; a setter that does nothing
.func set_nop args=1
    pushi.e 0
    conv.i.v
    ret.v
; try { return "returned " + arg0[arg1]() } catch (e) { return "caught " + e }
.func scr_try_m0 args=2
    push.i -1
    conv.i.v
    push.i @tc
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.1
    push.v arg.0
    call.i scr_m0, 2
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "returned "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    ret.v
tc:
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "caught "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    ret.v
lib_end:
    exit.i
.object obj_main
.event step
.local o ap
    push.s "prototype"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.ap
    ; o = {length: a throwing getter, join: Array.prototype.join}; o.join()
    push.s "join"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "join"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "join"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "join with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, pop: Array.prototype.pop}; o.pop()
    push.s "pop"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "pop"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "pop"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "pop with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, slice: Array.prototype.slice}; o.slice()
    push.s "slice"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "slice"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "slice"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "slice with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, reverse: Array.prototype.reverse}; o.reverse()
    push.s "reverse"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "reverse"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "reverse"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "reverse with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, push: Array.prototype.push}; o.push()
    push.s "push"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "push"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "push"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "push with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, shift: Array.prototype.shift}; o.shift()
    push.s "shift"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "shift"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "shift"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "shift with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, splice: Array.prototype.splice}; o.splice()
    push.s "splice"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "splice"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "splice"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "splice with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: a throwing getter, toLocaleString: Array.prototype.toLocaleString}; o.toLocaleString()
    push.s "toLocaleString"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "toLocaleString"
    conv.s.v
    push.i get_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.s "toLocaleString"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "toLocaleString with a throwing length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {length: 2, 0: a throwing getter, join}; o.join()
    push.s "join"
    conv.s.v
    push.v local.ap
    call.i scr_get, 2
    push.s "join"
    conv.s.v
    push.i elem_throw
    conv.i.v
    call.i scr_ref, 1
    push.i set_nop
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "0"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "length"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.o
    push.s "join"
    conv.s.v
    push.v local.o
    call.i scr_try_m0, 2
    push.s "join with a throwing element: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "join"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i "@@NewArray@@", 2
    call.i scr_try_m0, 2
    push.s "join afterwards: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
.room rm_getters width=64 height=64 speed=60
.instance obj_main 0 0
