; One read site and one write site of a captured variable x through the
; local chain, in a closure called again and again: on most calls the
; closure's own locals leave x unset and both sites reach the maker's x;
; on some calls the closure first declares its own x (set to undefined),
; and both sites must then stop at its own scope (x + 10 gives NaN there)
; and leave the maker's x alone. A second maker's closure shares the
; body and reaches its own maker's x.
.game name="objmodel_chain_write_shadow" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function make(start) { var x = start; return function (own) { if (own) var x; x = x + 10; return x } }
.func scr_make args=1 flags=2
.local x
    push.v arg.0
    pop.v.v local.x
    push.i scr_bump
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_bump args=1
.local x
    push.v arg.0
    conv.v.b mode=1
    bf no_own
    pop.v.u chain.x
no_own:
    push.v chain.x
    push.d 10
    conv.d.v
    add.v.v mode=2
    pop.v.v chain.x
    push.v chain.x
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local f g i own r
    push.d 1
    conv.d.v
    call.i scr_make, 1
    pop.v.v local.f
    push.d 1000
    conv.d.v
    call.i scr_make, 1
    pop.v.v local.g
    push.d 0
    conv.d.v
    pop.v.v local.i
call_loop:
    ; own = (i % 3 == 1); r = f(own)
    push.v local.i
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.d 1
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    pop.v.v local.own
    push.v local.own
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    pop.v.v local.r
    push.v local.r
    push.s "f("
    conv.s.v
    push.v local.own
    add.v.v mode=1
    push.s ") = "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    ; every other pass the second maker's closure runs the same sites
    push.v local.i
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf next
    push.b 0
    conv.b.v
    call.i "@@This@@", 0
    push.v local.g
    callv.v 1
    push.s "g(false) = "
    conv.s.v
    call.i scr_show, 2
    popz.v
next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    push.v local.i
    push.d 6
    conv.d.v
    cmp.v.v objlt
    bt call_loop
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
