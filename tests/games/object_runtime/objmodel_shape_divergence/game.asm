; Objects of one shape that part ways: five objects from one literal site,
; then on one only a property made read-only, on one deleted, on one made
; a getter, one frozen and one given a third property; each is then written
; by one write site (a by name, b by key) and read by one read site, and
; an object made after all of that from the same literal must be plain.
; Then a constructor whose prototype changes between creations: objects
; keep the prototype they were made with, instanceof follows the current
; one, a prototype that is no object makes objects without one, and the
; object a constructor returns is dropped for the new one.
.game name="objmodel_shape_divergence" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; {a: 1, b: "two"}: every object of the literal comes from this one site
.func scr_lit args=0
    push.s "two"
    conv.s.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    ret.v
; o.a = arg1 by name, o["b"] = arg1 by key: one write site each
.func scr_poke args=2
    push.v arg.1
    push.v arg.0
    pop.v.v objval.a
    push.v arg.1
    push.s "b"
    conv.s.v
    push.v arg.0
    call.i scr_set, 3
    ret.v
; "a=o.a/o["a"] b=o.b c=o["c"] keys=sorted Object.keys(o)"
.func scr_peek args=1
    push.s "a="
    conv.s.v
    push.v arg.0
    push.v objval.a
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.s "a"
    conv.s.v
    push.v arg.0
    call.i scr_get, 2
    add.v.v mode=1
    push.s " b="
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.b
    add.v.v mode=1
    push.s " c="
    conv.s.v
    add.v.v mode=1
    push.s "c"
    conv.s.v
    push.v arg.0
    call.i scr_get, 2
    add.v.v mode=1
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.s "sort"
    conv.s.v
    push.v arg.0
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i scr_m0, 2
    call.i scr_m1, 3
    add.v.v mode=1
    ret.v
; {a: arg0, b: 2}: one site whose value for a changes kind
.func scr_lit2 args=1
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.v arg.0
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    ret.v
; get a() { return this.b + "!" }
.func scr_getter args=0
    call.i "@@This@@", 0
    push.v objval.b
    push.s "!"
    conv.s.v
    add.v.v mode=1
    ret.v
; function F(n) { this.n = n; return {x: 1} }
.func scr_ctor args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.n
    push.d 1
    conv.d.v
    push.s "x"
    conv.s.v
    call.i "@@NewObject@@", 2
    ret.v
lib_end:

.object obj_main
.event create
    call.i scr_lit, 0
    pop.v.v self.o1
    call.i scr_lit, 0
    pop.v.v self.o2
    call.i scr_lit, 0
    pop.v.v self.o3
    call.i scr_lit, 0
    pop.v.v self.o4
    call.i scr_lit, 0
    pop.v.v self.o5
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b 1
    conv.b.v
    push.s "enumerable"
    conv.s.v
    push.b 0
    conv.b.v
    push.s "writable"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 8
    push.s "a"
    conv.s.v
    push.v self.o1
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.v self.o2
    pop.v.del objval.b
    push.b 1
    conv.b.v
    push.s "configurable"
    conv.s.v
    push.b 1
    conv.b.v
    push.s "enumerable"
    conv.s.v
    push.i scr_getter
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 6
    push.s "a"
    conv.s.v
    push.v self.o3
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.v self.o4
    push.s "freeze"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    popz.v
    push.d 3
    conv.d.v
    push.v self.o5
    pop.v.v objval.c
    call.i scr_lit, 0
    pop.v.v self.o6
    push.v self.o1
    call.i scr_peek, 1
    push.s "o1 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o2
    call.i scr_peek, 1
    push.s "o2 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o3
    call.i scr_peek, 1
    push.s "o3 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o4
    call.i scr_peek, 1
    push.s "o4 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o5
    call.i scr_peek, 1
    push.s "o5 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o6
    call.i scr_peek, 1
    push.s "o6 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o1
    call.i scr_poke, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o2
    call.i scr_poke, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o3
    call.i scr_poke, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o4
    call.i scr_poke, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o5
    call.i scr_poke, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o6
    call.i scr_poke, 2
    popz.v
    push.v self.o1
    call.i scr_peek, 1
    push.s "o1 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o2
    call.i scr_peek, 1
    push.s "o2 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o3
    call.i scr_peek, 1
    push.s "o3 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o4
    call.i scr_peek, 1
    push.s "o4 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o5
    call.i scr_peek, 1
    push.s "o5 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o6
    call.i scr_peek, 1
    push.s "o6 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o1
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.writable
    push.s "o1.a writable "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o2
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.writable
    push.s "o2.a writable "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o3
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.get
    call.i "@@typeof@@", 1
    push.s "o3.a has get "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o6
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.get
    call.i "@@typeof@@", 1
    push.s "o6.a has get "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o4
    push.s "isFrozen"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "o4 frozen "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o6
    push.s "isFrozen"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "o6 frozen "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o6
    push.s "isExtensible"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "o6 extensible "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_lit, 0
    pop.v.v self.o7
    push.d 4
    conv.d.v
    push.v self.o7
    pop.v.v objval.d
    push.v self.o7
    call.i scr_peek, 1
    push.s "o7 made last: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o7
    push.v objval.d
    push.s "o7.d "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o6
    push.v objval.d
    push.s "o6.d "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    call.i scr_lit2, 1
    pop.v.v self.o8
    push.s "text"
    conv.s.v
    call.i scr_lit2, 1
    pop.v.v self.o9
    push.i scr_getter
    conv.i.v
    call.i scr_ref, 1
    call.i "@@Null@@", 0
    call.i "@@NewProperty@@", 2
    call.i scr_lit2, 1
    pop.v.v self.o10
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    call.i scr_lit2, 1
    pop.v.v self.o11
    push.v self.o8
    call.i scr_lit2, 1
    pop.v.v self.o12
    push.v self.o8
    call.i scr_peek, 1
    push.s "o8 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o9
    call.i scr_peek, 1
    push.s "o9 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o10
    call.i scr_peek, 1
    push.s "o10 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o11
    call.i scr_peek, 1
    push.s "o11 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o12
    call.i scr_peek, 1
    push.s "o12 before: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o12
    push.v objval.a
    push.v self.o8
    call.i scr_same, 2
    push.s "o12.a is o8 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.o8
    call.i scr_poke, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.o9
    call.i scr_poke, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.o10
    call.i scr_poke, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.o11
    call.i scr_poke, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.o12
    call.i scr_poke, 2
    popz.v
    push.v self.o8
    call.i scr_peek, 1
    push.s "o8 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o9
    call.i scr_peek, 1
    push.s "o9 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o10
    call.i scr_peek, 1
    push.s "o10 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o11
    call.i scr_peek, 1
    push.s "o11 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.o12
    call.i scr_peek, 1
    push.s "o12 after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o10
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.get
    call.i "@@typeof@@", 1
    push.s "o10.a has get "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.o9
    push.s "getOwnPropertyDescriptor"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.v objval.get
    call.i "@@typeof@@", 1
    push.s "o9.a has get "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v self.F
    push.v self.F
    push.v objval.prototype
    pop.v.v self.P1
    push.s "first"
    conv.s.v
    push.s "tag"
    conv.s.v
    push.v self.P1
    call.i scr_set, 3
    popz.v
    push.d 1
    conv.d.v
    push.v self.F
    call.i "@@new@@", 2
    pop.v.v self.a
    push.d 5
    conv.d.v
    push.v self.F
    call.i "@@new@@", 2
    pop.v.v self.a2
    push.s "second"
    conv.s.v
    push.s "tag"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.P2
    push.v self.P2
    push.v self.F
    pop.v.v objval.prototype
    push.d 2
    conv.d.v
    push.v self.F
    call.i "@@new@@", 2
    pop.v.v self.b
    push.v self.F
    push.v self.a
    call.i scr_is, 2
    push.s "a instanceof F "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.F
    push.v self.b
    call.i scr_is, 2
    push.s "b instanceof F "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "prototype"
    conv.s.v
    push.v self.F
    call.i scr_set, 3
    popz.v
    push.d 3
    conv.d.v
    push.v self.F
    call.i "@@new@@", 2
    pop.v.v self.c
    push.v self.P1
    push.s "prototype"
    conv.s.v
    push.v self.F
    call.i scr_set, 3
    popz.v
    push.d 4
    conv.d.v
    push.v self.F
    call.i "@@new@@", 2
    pop.v.v self.d
    push.v self.a
    push.v objval.n
    push.s "a: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.v objval.tag
    push.s "a: tag="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.v objval.x
    push.s "a: x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.b
    push.v objval.n
    push.s "b: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.b
    push.v objval.tag
    push.s "b: tag="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.b
    push.v objval.x
    push.s "b: x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c
    push.v objval.n
    push.s "c: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c
    push.v objval.tag
    push.s "c: tag="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c
    push.v objval.x
    push.s "c: x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.d
    push.v objval.n
    push.s "d: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.d
    push.v objval.tag
    push.s "d: tag="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.d
    push.v objval.x
    push.s "d: x="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.s "getPrototypeOf"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.v self.P1
    call.i scr_same, 2
    push.s "a's prototype is P1 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.b
    push.s "getPrototypeOf"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.v self.P2
    call.i scr_same, 2
    push.s "b's prototype is P2 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.d
    push.s "getPrototypeOf"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.v self.P1
    call.i scr_same, 2
    push.s "d's prototype is P1 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c
    push.v objval.toString
    call.i "@@typeof@@", 1
    push.s "c.toString is "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.v objval.toString
    call.i "@@typeof@@", 1
    push.s "a.toString is "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.F
    push.v self.a
    call.i scr_is, 2
    push.s "a instanceof F again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.F
    push.v self.b
    call.i scr_is, 2
    push.s "b instanceof F now "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.F
    push.v self.d
    call.i scr_is, 2
    push.s "d instanceof F "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a2
    pop.v.del objval.n
    push.s "e"
    conv.s.v
    push.v self.d
    pop.v.v objval.extra
    push.v self.a2
    push.v objval.n
    push.s "a2 after delete: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.v objval.n
    push.s "a: n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.a
    push.v objval.extra
    push.s "a: extra="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.d
    push.v objval.extra
    push.s "d: extra="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
