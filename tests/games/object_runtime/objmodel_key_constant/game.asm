; Key access by a constant key (object["name"] with the key a string
; constant) on objects held in locals and on this: own data properties of
; plain objects read and replaced, strings shared between properties and
; locals, and every case the quick path must leave to the general one -
; accessors, a frozen object, an own property holding undefined, a
; property found on the prototype, an Array's length, a value that is no
; object. Also this, other, null and the global object as values, and
; objects laid out differently taking turns at the same key accesses.
.game name="objmodel_key_constant" width=64 height=64 objectmodel=1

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
; bump() { this.v = this.v + 1; return this.v }
.func scr_bump args=0
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    ret.v
; get p() { return this.v * 2 }
.func scr_get_p args=0
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
; set p(n) { this.v = n + 100 }
.func scr_set_p args=1
    push.v arg.0
    push.d 100
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; o = {v: 1, s: "a", bump: scr_bump, p: {get, set}}
    push.i scr_get_p
    conv.i.v
    call.i scr_ref, 1
    push.i scr_set_p
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewProperty@@", 2
    push.s "p"
    conv.s.v
    push.i scr_bump
    conv.i.v
    call.i scr_ref, 1
    push.s "bump"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "s"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 8
    pop.v.v local.o
    ; o.v = o.v + 41 through a local, read back through pushl
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.d 41
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    pushl.v o
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    pushl.v o
    push.v keyval.k
    push.s "o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; three calls of o.bump() (this.v read and written through this)
    push.d 0
    conv.d.v
    pop.v.v local.i
bumps:
    push.v local.o
    push.s "bump"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    pop.v.v local.last
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bt bumps
    push.v local.last
    push.s "after three bumps: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o.s = o.s + "b", two hundred times: the old texts are let go, the
    ; last one is shared by the property and a local
    push.d 0
    conv.d.v
    pop.v.v local.i
grow:
    push.s "s"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "b"
    conv.s.v
    add.v.v
    push.s "s"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "s"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.text
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 200
    conv.d.v
    cmp.v.v lt
    bt grow
    push.v local.text
    call.i string_length, 1
    push.s "length of o.s: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "z"
    conv.s.v
    pop.v.v local.text
    push.s "s"
    conv.s.v
    push.v local.o
    push.v keyval.k
    call.i string_length, 1
    push.s "still: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the accessor: o.p reads through its getter, o.p = 5 runs its setter
    push.s "p"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "p"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "after o.p = 5: o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o.u = undefined, then o.u = 3
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "u"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.s "u"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "u"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.u="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; child = Object.create(o): child.v comes from o; child.v = 9 is the
    ; child's own, o.v stays
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.Obj
    push.v local.o
    push.v local.Obj
    push.s "create"
    conv.s.v
    push.v local.Obj
    push.v keyval.k
    callv.v 1
    pop.v.v local.child
    push.s "v"
    conv.s.v
    push.v local.child
    push.v keyval.k
    push.s "child.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.child
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.child
    push.v keyval.k
    push.s "child.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Object.freeze(o): o.v = 0 does nothing
    push.v local.o
    push.v local.Obj
    push.s "freeze"
    conv.s.v
    push.v local.Obj
    push.v keyval.k
    callv.v 1
    popz.v
    push.d 0
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "frozen o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; an Array's length, a missing property
    push.d 30
    conv.d.v
    push.d 20
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "a.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nothing"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "o.nothing="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a local holding a string: its key read converts it to a String
    push.s "hello"
    conv.s.v
    pop.v.v local.text
    push.s "length"
    conv.s.v
    push.v local.text
    push.v keyval.k
    push.s "text.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; this, other, null and the global object as values
    call.i "@@This@@", 0
    call.i "@@Other@@", 0
    cmp.v.v objseq
    conv.b.v
    push.s "this === other: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@Null@@", 0
    pop.v.v local.n
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    conv.b.v
    push.s "null === null: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.Obj
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    cmp.v.v objseq
    conv.b.v
    push.s "global Object === Object: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; two objects whose "v" sits in different places of their hashes take
    ; turns at the same key accesses of bump()
    call.i "@@NewObject@@", 0
    pop.v.v local.q
    push.d 0
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.s "c"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.s "d"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.s "e"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    push.d 1000
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.q
    pop.v.v keyval.k
    call.i "@@NewObject@@", 0
    pop.v.v local.r
    push.d 7
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.r
    pop.v.v keyval.k
    push.s "bump"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.bump
    push.d 0
    conv.d.v
    pop.v.v local.i
turns:
    push.v local.q
    push.v local.bump
    callv.v 0
    pop.v.v local.lq
    push.v local.r
    push.v local.bump
    callv.v 0
    pop.v.v local.lr
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bt turns
    push.v local.lq
    push.s "turns: q.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.lr
    push.s "turns: r.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o.k = o.k + K runs as one step on a writable own real; every other
    ; case (a boolean, an inherited accessor or
    ; value, a frozen object, an Array) takes the general path
    call.i "@@NewObject@@", 0
    pop.v.v local.w
    push.d 10
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.b 1
    conv.b.v
    push.s "s"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.d 2
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.d 0.5
    conv.d.v
    sub.v.v
    push.s "v"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.w
    push.v keyval.k
    pushi.e 1
    conv.i.v
    add.v.v
    push.s "v"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.s "s"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "s"
    conv.s.v
    push.v local.w
    pop.v.v keyval.k
    push.s "p"
    conv.s.v
    push.v local.child
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "p"
    conv.s.v
    push.v local.child
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.w
    push.v local.Obj
    push.s "create"
    conv.s.v
    push.v local.Obj
    push.v keyval.k
    callv.v 1
    pop.v.v local.c2
    push.s "v"
    conv.s.v
    push.v local.c2
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    push.v local.c2
    pop.v.v keyval.k
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "length"
    conv.s.v
    push.v local.a
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.s "w.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.s "w.s="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.child
    push.v keyval.k
    push.s "inherited accessor: child.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "frozen: o.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.c2
    push.v keyval.k
    push.s "inherited value: c2.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.w
    push.v keyval.k
    push.s "its prototype: w.v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "a.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a list walked to its end by object compares and branches
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 0
    conv.d.v
    pop.v.v local.i
links:
    call.i "@@NewObject@@", 0
    pop.v.v local.n
    push.v local.head
    push.s "next"
    conv.s.v
    push.v local.n
    pop.v.v keyval.k
    push.v local.n
    pop.v.v local.head
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bt links
    push.d 0
    conv.d.v
    pop.v.v local.cnt
    push.v local.head
    pop.v.v local.n
walk1:
    push.v local.cnt
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.cnt
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bt walk1
    push.v local.head
    pop.v.v local.n
walk2:
    push.v local.cnt
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.cnt
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objeq
    bf walk2
    push.v local.cnt
    push.s "links walked twice: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a walk whose chain ends in a number (its compare with null is the
    ; handler's), then in undefined read from that number
    call.i "@@NewObject@@", 0
    pop.v.v local.n
    push.d 0
    conv.d.v
    push.s "next"
    conv.s.v
    push.v local.n
    pop.v.v keyval.k
    push.v local.n
    push.s "next"
    conv.s.v
    call.i "@@NewObject@@", 0
    pop.v.v local.head
    push.v local.head
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    pop.v.v local.cnt
    push.v local.head
    pop.v.v local.n
walk3:
    push.v local.cnt
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.cnt
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objne
    bt walk3
    push.v local.cnt
    push.s "walked through a number: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; null == undefined jumps, null === undefined does not, a string
    ; against null is the handler's compare
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.undef
    push.s ""
    conv.s.v
    pop.v.v local.seen
    call.i "@@Null@@", 0
    push.v local.undef
    cmp.v.v objeq
    bf skip1
    push.v local.seen
    push.s "eq "
    conv.s.v
    add.v.v
    pop.v.v local.seen
skip1:
    call.i "@@Null@@", 0
    push.v local.undef
    cmp.v.v objseq
    bf skip2
    push.v local.seen
    push.s "seq "
    conv.s.v
    add.v.v
    pop.v.v local.seen
skip2:
    push.v local.text
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt skip3
    push.v local.seen
    push.s "text"
    conv.s.v
    add.v.v
    pop.v.v local.seen
skip3:
    push.v local.seen
    push.s "taken: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; reads along the chain: cc = Object.create(pp) reads pp's text (twice
    ; into the same local), its own n over pp's, pp's n once its own is
    ; deleted, a method of pp called on cc, and an accessor of child's
    ; prototype (its getter runs)
    call.i "@@NewObject@@", 0
    pop.v.v local.pp
    push.s "proto"
    conv.s.v
    push.s "name"
    conv.s.v
    push.v local.pp
    pop.v.v keyval.k
    push.d 5
    conv.d.v
    push.s "n"
    conv.s.v
    push.v local.pp
    pop.v.v keyval.k
    push.d 40
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.pp
    pop.v.v keyval.k
    push.v local.bump
    push.s "bump"
    conv.s.v
    push.v local.pp
    pop.v.v keyval.k
    push.v local.pp
    push.v local.Obj
    push.s "create"
    conv.s.v
    push.v local.Obj
    push.v keyval.k
    callv.v 1
    pop.v.v local.cc
    push.d 6
    conv.d.v
    push.s "n"
    conv.s.v
    push.v local.cc
    pop.v.v keyval.k
    push.s "name"
    conv.s.v
    push.v local.cc
    push.v keyval.k
    pop.v.v local.kname
    push.s "name"
    conv.s.v
    push.v local.cc
    push.v keyval.k
    pop.v.v local.kname
    push.s "n"
    conv.s.v
    push.v local.cc
    push.v keyval.k
    pop.v.v local.kn
    push.s "n"
    conv.s.v
    push.v local.cc
    pop.v.del keyval.k
    popz.v
    push.s "n"
    conv.s.v
    push.v local.cc
    push.v keyval.k
    pop.v.v local.kn2
    push.v local.cc
    push.s "bump"
    conv.s.v
    push.v local.cc
    push.v keyval.k
    callv.v 0
    pop.v.v local.kb
    push.s "p"
    conv.s.v
    push.v local.child
    push.v keyval.k
    pop.v.v local.kp
    push.v local.kname
    push.s "chain name="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kn
    push.s "chain own n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kn2
    push.s "chain n after delete="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kb
    push.s "chain method="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "v"
    conv.s.v
    push.v local.pp
    push.v keyval.k
    push.s "chain proto v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kp
    push.s "chain accessor p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the same reads through pushl: o.p (its getter), a method call (this
    ; and the method), a string's length, and o compared with null
    push.s "p"
    conv.s.v
    pushl.v o
    push.v keyval.k
    push.s "pushl o.p="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v o
    push.s "bump"
    conv.s.v
    pushl.v o
    push.v keyval.k
    callv.v 0
    push.s "pushl o.bump()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    pushl.v text
    push.v keyval.k
    push.s "pushl text.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v o
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt pushl_null
    push.s "pushl o !== null"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
pushl_null:
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
