; Locals set from properties read through the object selector (x = o.p)
; and method calls whose this and function come from one local (o.m()),
; with every case the quick path must leave to the general one: a getter,
; a property found on the prototype, one no object of the chain has, a
; local that held a string, a value that is no object, a method given by a
; getter or found on the prototype, and a walk that reads and writes the
; same local (n = n.next).
.game name="objmodel_objval_locals" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
; twice() and get p(): this.v * 2
.func scr_twice args=0
    call.i "@@This@@", 0
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
; get m(): the function twice
.func scr_get_m args=0
    push.i scr_twice
    conv.i.v
    call.i scr_ref, 1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local o child x n head s i total Obj
    ; o = {v: 21, s: "text", twice: twice, p: {get: twice}, m: {get: get_m}}
    push.i scr_get_m
    conv.i.v
    call.i scr_ref, 1
    call.i "@@Null@@", 0
    call.i "@@NewProperty@@", 2
    push.s "m"
    conv.s.v
    push.i scr_twice
    conv.i.v
    call.i scr_ref, 1
    call.i "@@Null@@", 0
    call.i "@@NewProperty@@", 2
    push.s "p"
    conv.s.v
    push.i scr_twice
    conv.i.v
    call.i scr_ref, 1
    push.s "twice"
    conv.s.v
    push.s "text"
    conv.s.v
    push.s "s"
    conv.s.v
    push.d 21
    conv.d.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 10
    pop.v.v local.o
    ; own data, a getter's answer, a property no object has
    push.v local.o
    push.v objval.v
    pop.v.v local.x
    push.v local.x
    push.s "x = o.v: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.p
    pop.v.v local.x
    push.v local.x
    push.s "x = o.p: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.nothing
    pop.v.v local.x
    push.v local.x
    push.s "x = o.nothing: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a string taken twice into the same local, then the property replaced:
    ; the local keeps its own text
    push.v local.o
    push.v objval.s
    pop.v.v local.x
    push.v local.o
    push.v objval.s
    pop.v.v local.x
    push.s "other"
    conv.s.v
    push.v local.o
    pop.v.v objval.s
    push.v local.x
    push.s "x after o.s = other: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.s
    push.s "o.s: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; child = Object.create(o): its v and p are found on the prototype
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.Obj
    push.v local.o
    push.v local.Obj
    push.v local.Obj
    push.v objval.create
    callv.v 1
    pop.v.v local.child
    push.v local.child
    push.v objval.v
    pop.v.v local.x
    push.v local.x
    push.s "x = child.v: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.child
    push.v objval.p
    pop.v.v local.x
    push.v local.x
    push.s "x = child.p: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; methods: own, given by a getter, found on the prototype, with the
    ; child's own v
    push.v local.o
    push.v local.o
    push.v objval.twice
    callv.v 0
    pop.v.v local.x
    push.v local.x
    push.s "o.twice(): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v local.o
    push.v objval.m
    callv.v 0
    pop.v.v local.x
    push.v local.x
    push.s "o.m(): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.child
    push.v local.child
    push.v objval.twice
    callv.v 0
    pop.v.v local.x
    push.v local.x
    push.s "child.twice(): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.child
    pop.v.v objval.v
    push.v local.child
    push.v local.child
    push.v objval.twice
    callv.v 0
    pop.v.v local.x
    push.v local.x
    push.s "child.twice() after child.v = 5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a number and a string in the local: their properties and methods
    ; come from their prototypes
    push.d 7
    conv.d.v
    pop.v.v local.n
    push.v local.n
    push.v objval.v
    pop.v.v local.x
    push.v local.x
    push.s "x = (7).v: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abc"
    conv.s.v
    pop.v.v local.s
    push.v local.s
    push.v objval.length
    pop.v.v local.x
    push.v local.x
    push.s "x = s.length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.v local.s
    push.v objval.toUpperCase
    callv.v 0
    pop.v.v local.x
    push.v local.x
    push.s "s.toUpperCase(): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; head = {v: 1, next: {v: 2, next: {v: 3, next: null}}}; the walk adds
    ; the values up, n = n.next until n is null
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 3
    conv.d.v
    pop.v.v local.i
build:
    push.v local.head
    push.s "next"
    conv.s.v
    push.v local.i
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.head
    push.v local.i
    push.d 1
    conv.d.v
    sub.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bt build
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.v local.head
    pop.v.v local.n
walk:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf walked
    push.v local.total
    push.v local.n
    push.v objval.v
    add.v.v mode=1
    pop.v.v local.total
    push.v local.n
    push.v objval.next
    pop.v.v local.n
    b walk
walked:
    push.v local.total
    push.s "walked: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.n
    push.s "n at the end: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
