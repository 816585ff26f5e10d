; new of script constructors given fewer arguments than they declare, at
; sites run again and again: the missing ones are undefined and
; argument_count tells the declared count (as for a call of the function),
; more arguments than declared stay as given; the constructor's locals and
; the object made are its own. A constructor that news itself with one of
; its two arguments 200 deep.
.game name="objmodel_new_fewer_args" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function Tri(a, b, c): this.s = argument_count + ":" + typeof a + "/"
; + typeof b + "/" + typeof c; this.a = a; this.c = c
.func scr_tri_ctor args=3
.local t u
    pushb.v argument_count
    call.i string, 1
    push.s ":"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.t
    push.v local.t
    push.v arg.0
    call.i "@@typeof@@", 1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i "@@typeof@@", 1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    call.i "@@typeof@@", 1
    add.v.v mode=1
    pop.v.v local.u
    push.v local.u
    call.i "@@This@@", 0
    pop.v.v objval.s
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.a
    push.v arg.2
    call.i "@@This@@", 0
    pop.v.v objval.c
    pushi.e 0
    conv.i.v
    ret.v
; function Deep(n, x): this.total = (typeof x == "undefined" ? 1 : 0)
; + (n > 0 ? new Deep(n - 1).total : 0)
.func scr_deep_ctor args=2
.local k
    push.v arg.1
    call.i "@@typeof@@", 1
    push.s "undefined"
    conv.s.v
    cmp.v.v objseq
    conv.b.v
    push.d 0
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf deep_end
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    push.v global.Deep
    call.i "@@new@@", 2
    push.v objval.total
    push.v local.k
    add.v.v mode=1
    pop.v.v local.k
deep_end:
    push.v local.k
    call.i "@@This@@", 0
    pop.v.v objval.total
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local r o
    push.i scr_tri_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Tri
    push.i scr_deep_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Deep
    push.d 0
    conv.d.v
    pop.v.v local.r
rounds:
    push.v local.r
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf rounds_done
    ; new Tri()
    push.v global.Tri
    call.i "@@new@@", 1
    pop.v.v local.o
    push.v local.o
    push.v objval.s
    push.s "none: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Tri(1)
    push.d 1
    conv.d.v
    push.v global.Tri
    call.i "@@new@@", 2
    pop.v.v local.o
    push.v local.o
    push.v objval.s
    push.v local.o
    push.v objval.a
    call.i string, 1
    add.v.v mode=1
    push.s "one: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Tri(1, "b")
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.v global.Tri
    call.i "@@new@@", 3
    pop.v.v local.o
    push.v local.o
    push.v objval.s
    push.s "two: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Tri(1, "b", true)
    push.b true
    conv.b.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.v global.Tri
    call.i "@@new@@", 4
    pop.v.v local.o
    push.v local.o
    push.v objval.s
    push.v local.o
    push.v objval.c
    call.i string, 1
    add.v.v mode=1
    push.s "three: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Tri(1, "b", true, 9)
    push.d 9
    conv.d.v
    push.b true
    conv.b.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.v global.Tri
    call.i "@@new@@", 5
    pop.v.v local.o
    push.v local.o
    push.v objval.s
    push.s "four: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Deep(200)
    push.d 200
    conv.d.v
    push.v global.Deep
    call.i "@@new@@", 2
    push.v objval.total
    push.s "deep: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.r
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    b rounds
rounds_done:
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
