; One read site and one write site by name (the object selector) and one
; of each by key (a key held in a local) handed, in turn, objects of
; different layouts: p first or second or absent, an Array, a plain object
; with number keys and its own length, objects of three constructors, a
; frozen object; one object whose p becomes an accessor, then read-only,
; then is deleted between visits; prototypes that gain p (shadowing
; nothing, then shadowing a grandparent's p) under an object that gains
; and loses its own; length and element "0" sites over an Array, that
; object and a text, before and after their lengths are cut. Then three
; rounds of three thousand objects of five layouts read by both sites and
; dropped, one round a frame, with garbage made after each. Every line is what an
; ES5 engine prints for the same program.
.game name="objmodel_site_turns" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; label + ": " + a + " " + b + " " + c + " " + d
.func scr_line4 args=5
    push.v arg.0
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.3
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.4
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; visit(label, o, w): r1 = o.p; r2 = o[k]; o.p = w; r3 = o[k]; o[k] = w + 1; r4 = o.p
.func scr_visit args=3
.local r1 r2 r3 r4 k
    push.s "p"
    conv.s.v
    pop.v.v local.k
    push.v arg.1
    push.v objval.p
    pop.v.v local.r1
    push.v local.k
    push.v arg.1
    push.v keyval.k
    pop.v.v local.r2
    push.v arg.2
    push.v arg.1
    pop.v.v objval.p
    push.v local.k
    push.v arg.1
    push.v keyval.k
    pop.v.v local.r3
    push.v arg.2
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.v local.k
    push.v arg.1
    pop.v.v keyval.k
    push.v arg.1
    push.v objval.p
    pop.v.v local.r4
    push.v local.r4
    push.v local.r3
    push.v local.r2
    push.v local.r1
    push.v arg.0
    call.i scr_line4, 5
    ret.v
; readv(label, o): label + ": " + o.p + " " + o[k]
.func scr_readv args=2
.local k
    push.s "p"
    conv.s.v
    pop.v.v local.k
    push.v arg.0
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.v objval.p
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.k
    push.v arg.1
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; lenv(label, o): o.length, o[kl], o[0], o["0"]
.func scr_lenv args=2
.local kl
    push.s "length"
    conv.s.v
    pop.v.v local.kl
    push.s "0"
    conv.s.v
    push.v arg.1
    push.v keyval.k
    push.d 0
    conv.d.v
    push.v arg.1
    push.v keyval.k
    push.v local.kl
    push.v arg.1
    push.v keyval.k
    push.v arg.1
    push.v objval.length
    push.v arg.0
    call.i scr_line4, 5
    ret.v
; getter: this.hidden * 2; setter: this.hidden = v
.func fn_get args=0
    call.i "@@This@@", 0
    push.v objval.hidden
    push.d 2
    conv.d.v
    mul.v.v mode=1
    ret.v
.func fn_set args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.hidden
    call.i "@@Null@@", 0
    ret.v
; function A() { this.p = 1; this.q = 2; }
.func fn_a args=0
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.p
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.q
    call.i "@@Null@@", 0
    ret.v
; function B() { this.q = 3; this.p = 4; }
.func fn_b args=0
    push.d 3
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.q
    push.d 4
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.p
    call.i "@@Null@@", 0
    ret.v
; function C() {}
.func fn_c args=0
    call.i "@@Null@@", 0
    ret.v
; Object.defineProperty(arg0, arg1, arg2)
.func scr_define args=3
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
; Object.create(arg0)
.func scr_create args=1
    push.v arg.0
    push.s "create"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    ret.v
; one bulk round: objects of five layouts read by both sites and dropped
.func scr_round args=1
.local i s x sum k
    push.s "p"
    conv.s.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.i
bulk_loop:
    push.v local.i
    push.d 3000
    conv.d.v
    cmp.v.v objlt
    bf bulk_done
    push.v local.i
    push.d 5
    conv.d.v
    mod.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf not_s0
    push.d 0
    conv.d.v
    push.s "q"
    conv.s.v
    push.v local.i
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.x
    b made
not_s0:
    push.v local.s
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf not_s1
    push.v local.i
    push.s "p"
    conv.s.v
    push.d 0
    conv.d.v
    push.s "q"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.x
    b made
not_s1:
    push.v local.s
    push.d 2
    conv.d.v
    cmp.v.v objseq
    bf not_s2
    push.v local.i
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.x
    b made
not_s2:
    push.v local.s
    push.d 3
    conv.d.v
    cmp.v.v objseq
    bf not_s3
    push.v local.i
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i scr_create, 1
    pop.v.v local.x
    b made
not_s3:
    push.v local.i
    call.i "@@NewArray@@", 1
    pop.v.v local.x
    push.v local.i
    push.v local.x
    pop.v.v objval.p
made:
    push.v local.sum
    push.v local.x
    push.v objval.p
    add.v.v mode=1
    push.v local.k
    push.v local.x
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b bulk_loop
bulk_done:
    push.s "round "
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    push.s " sum "
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b c arr nk m o o2 G P Q f fc
    push.d 2
    conv.d.v
    push.s "q"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.a
    push.d 10
    conv.d.v
    push.v local.a
    push.s "pq"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 4
    conv.d.v
    push.s "p"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "q"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.b
    push.d 20
    conv.d.v
    push.v local.b
    push.s "qp"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 5
    conv.d.v
    push.s "q"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.c
    push.d 30
    conv.d.v
    push.v local.c
    push.s "q only"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 40
    conv.d.v
    push.v local.a
    push.s "pq again"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    call.i "@@NewArray@@", 2
    pop.v.v local.arr
    push.d 50
    conv.d.v
    push.v local.arr
    push.s "array"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.v local.arr
    push.s "array length"
    conv.s.v
    call.i scr_lenv, 2
    popz.v
    push.d 9
    conv.d.v
    push.s "length"
    conv.s.v
    push.s "zero"
    conv.s.v
    push.s "0"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.nk
    push.d 60
    conv.d.v
    push.v local.nk
    push.s "number keys"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.v local.nk
    push.s "number keys length"
    conv.s.v
    call.i scr_lenv, 2
    popz.v
    push.s "h\u00e9llo"
    conv.s.v
    push.s "text length"
    conv.s.v
    call.i scr_lenv, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.arr
    pop.v.v objval.length
    push.v local.arr
    push.s "array cut"
    conv.s.v
    call.i scr_lenv, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "length"
    conv.s.v
    push.v local.nk
    pop.v.v keyval.k
    push.v local.nk
    push.s "number keys cut"
    conv.s.v
    call.i scr_lenv, 2
    popz.v
    ; m: a data p, then an accessor, then read-only, then deleted
    push.d 1
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.m
    push.d 70
    conv.d.v
    push.v local.m
    push.s "m data"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.b true
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.i fn_set
    conv.i.v
    call.i scr_ref, 1
    push.s "set"
    conv.s.v
    push.i fn_get
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "p"
    conv.s.v
    push.v local.m
    call.i scr_define, 3
    popz.v
    push.d 3
    conv.d.v
    push.v local.m
    pop.v.v objval.hidden
    push.d 80
    conv.d.v
    push.v local.m
    push.s "m accessor"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.b true
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b false
    conv.b.v
    push.s "writable"
    conv.s.v
    push.d 5
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "p"
    conv.s.v
    push.v local.m
    call.i scr_define, 3
    popz.v
    push.d 90
    conv.d.v
    push.v local.m
    push.s "m read-only"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.v local.m
    pop.v.del objval.p
    popz.v
    push.d 100
    conv.d.v
    push.v local.m
    push.s "m deleted"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    ; prototypes gaining p
    push.s "g"
    conv.s.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.G
    push.v local.G
    call.i scr_create, 1
    pop.v.v local.P
    push.v local.P
    call.i scr_create, 1
    pop.v.v local.o
    call.i "@@NewObject@@", 0
    pop.v.v local.Q
    push.v local.Q
    call.i scr_create, 1
    pop.v.v local.o2
    push.v local.o2
    push.s "proto none"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.Q
    pop.v.v objval.z
    push.v local.o2
    push.s "proto gains z"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.s "q"
    conv.s.v
    push.s "p"
    conv.s.v
    push.v local.Q
    pop.v.v keyval.k
    push.v local.o2
    push.s "proto gains p"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.v local.o
    push.s "chain"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.s "P"
    conv.s.v
    push.v local.P
    pop.v.v objval.p
    push.v local.o
    push.s "middle shadows"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.s "own"
    conv.s.v
    push.s "p"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    push.s "own shadows"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.s "P2"
    conv.s.v
    push.v local.P
    pop.v.v objval.p
    push.v local.o
    push.s "middle changed"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.s "p"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    push.v local.o
    push.s "own deleted"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    push.v local.P
    pop.v.del objval.p
    popz.v
    push.v local.o
    push.s "middle deleted"
    conv.s.v
    call.i scr_readv, 2
    popz.v
    ; constructors
    push.d 200
    conv.d.v
    push.i fn_a
    conv.i.v
    call.i scr_ref, 1
    call.i "@@new@@", 1
    push.s "new A"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 210
    conv.d.v
    push.i fn_b
    conv.i.v
    call.i scr_ref, 1
    call.i "@@new@@", 1
    push.s "new B"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.i fn_c
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.fc
    push.d 5
    conv.d.v
    push.s "p"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v local.fc
    push.v keyval.k
    pop.v.v keyval.k
    push.d 220
    conv.d.v
    push.v local.fc
    call.i "@@new@@", 1
    push.s "new C"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 1
    conv.d.v
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.f
    push.v local.f
    push.s "freeze"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    popz.v
    push.d 230
    conv.d.v
    push.v local.f
    push.s "frozen"
    conv.s.v
    call.i scr_visit, 3
    popz.v
    push.d 0
    conv.d.v
    pop.v.v self.round
.event step
.local ci
    push.v self.round
    call.i scr_round, 1
    popz.v
    ; garbage made in the event's own loop, where the collector may run
    push.d 0
    conv.d.v
    pop.v.v local.ci
garbage_loop:
    push.v local.ci
    push.d 150000
    conv.d.v
    cmp.v.v objlt
    bf garbage_done
    push.v local.ci
    push.s "n"
    conv.s.v
    push.v local.ci
    push.d 97
    conv.d.v
    mod.v.v mode=1
    add.v.v mode=1
    push.v local.ci
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 4
    popz.v
    push.v local.ci
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.ci
    b garbage_loop
garbage_done:
    push.v self.round
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.round
    push.v self.round
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bt more_rounds
    call.i game_end, 0
    popz.v
more_rounds:

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
