; Objects of one constructor that take their properties in different orders
; (a b c, c b a, b a d by the index the constructor is given; by name or by
; key), read by one named and one keyed read site, written by one named and
; one keyed write site, kept in an Array over frames of collections while
; garbage objects come and go; then four of them part
; ways (a name deleted and another added, a number written over by a text,
; a name deleted and made again, a name added and deleted) and more are
; made by the constructor afterwards. Every frame, each object's sorted
; names and values must be its constructor's, and for-in must list the
; names Object.keys lists, in the same order. Then one literal site that
; names a twice, its first or its last value an accessor.
.game name="objmodel_constructor_orders" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.include "../../lib/forin_names.inc"
.include "../../lib/object_names.inc"
; function F(k, v): by k mod 3, this.a = v, this.b = v + 1, this.c = "c" + v
; in that order, in the reverse order, or this.b, this.a, this.d = true
.func scr_ctor args=2
    push.v arg.0
    push.d 3
    conv.d.v
    mod.v.v mode=1
    pop.v.v local.kind
    push.v local.kind
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf ctor_not0
    push.v arg.1
    call.i "@@This@@", 0
    pop.v.v objval.a
    push.v arg.1
    push.d 1
    conv.d.v
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.b
    push.s "c"
    conv.s.v
    push.v arg.1
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.c
    b ctor_done
ctor_not0:
    push.v local.kind
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf ctor_not1
    push.s "c"
    conv.s.v
    push.v arg.1
    add.v.v mode=1
    push.s "c"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_set, 3
    popz.v
    push.v arg.1
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "b"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_set, 3
    popz.v
    push.v arg.1
    push.s "a"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_set, 3
    popz.v
    b ctor_done
ctor_not1:
    push.v arg.1
    push.d 1
    conv.d.v
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.b
    push.v arg.1
    call.i "@@This@@", 0
    pop.v.v objval.a
    push.b 1
    conv.b.v
    call.i "@@This@@", 0
    pop.v.v objval.d
ctor_done:
    push.d 0
    conv.d.v
    ret.v
; "sorted names a b c d" of o: one read site per name
.func scr_desc args=1
    push.v arg.0
    call.i scr_skeys, 1
    push.s " "
    conv.s.v
    add.v.v mode=1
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
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.b
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.s "b"
    conv.s.v
    push.v arg.0
    call.i scr_get, 2
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.c
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.d
    add.v.v mode=1
    ret.v
; what scr_desc gives for the object new F(k, 2k)
.func scr_want args=1
    push.v arg.0
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pop.v.v local.v
    push.v arg.0
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.d 2
    conv.d.v
    cmp.v.v objeq
    bf want_abc
    push.s "a,b,d "
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    push.s " undefined true"
    conv.s.v
    add.v.v mode=1
    ret.v
want_abc:
    push.s "a,b,c "
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    push.s " c"
    conv.s.v
    add.v.v mode=1
    push.v local.v
    add.v.v mode=1
    push.s " undefined"
    conv.s.v
    add.v.v mode=1
    ret.v
; "bad B, for-in apart F": the objects 0 .. n-1 of arr that differ from
; their constructor's, and those whose for-in names are not Object.keys'
.func scr_check args=2
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.apart
    push.d 0
    conv.d.v
    pop.v.v local.k
check_test:
    push.v local.k
    push.v arg.1
    cmp.v.v objlt
    bf check_done
    push.v local.k
    push.v arg.0
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    call.i scr_desc, 1
    push.v local.k
    call.i scr_want, 1
    cmp.v.v objseq
    bt check_same
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
check_same:
    push.v local.o
    call.i scr_forin, 1
    push.v local.o
    call.i scr_keys, 1
    cmp.v.v objseq
    bt check_order
    push.v local.apart
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.apart
check_order:
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b check_test
check_done:
    push.s "bad "
    conv.s.v
    push.v local.bad
    add.v.v mode=1
    push.s ", for-in apart "
    conv.s.v
    add.v.v mode=1
    push.v local.apart
    add.v.v mode=1
    ret.v
; arr[k] = new F(k, 2k) for k from arg1 to arg2 - 1
.func scr_fill args=3
    push.v arg.1
    pop.v.v local.k
fill_test:
    push.v local.k
    push.v arg.2
    cmp.v.v objlt
    bf fill_done
    push.v local.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.v local.k
    push.v self.F
    call.i "@@new@@", 3
    push.v local.k
    push.v arg.0
    call.i scr_set, 3
    popz.v
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b fill_test
fill_done:
    push.d 0
    conv.d.v
    ret.v
; n garbage objects {value: i, next: null}, dropped at once
.func scr_garbage args=1
    push.d 0
    conv.d.v
    pop.v.v local.i
garbage_test:
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bf garbage_done
    call.i "@@Null@@", 0
    push.s "next"
    conv.s.v
    push.v local.i
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b garbage_test
garbage_done:
    push.d 0
    conv.d.v
    ret.v
; get a() { return "got" + this.b }
.func scr_got args=0
    push.s "got"
    conv.s.v
    call.i "@@This@@", 0
    push.v objval.b
    add.v.v mode=1
    ret.v
; {a: first, b: 2, a: last}: one literal site naming a twice
.func scr_twice_a args=2
    push.v arg.1
    push.s "a"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.v arg.0
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 6
    ret.v
; a new accessor property whose getter is scr_got
.func scr_accessor args=0
    push.i scr_got
    conv.i.v
    call.i scr_ref, 1
    call.i "@@Null@@", 0
    call.i "@@NewProperty@@", 2
    ret.v
; "a=o.a keys=sorted names" of o
.func scr_brief args=1
    push.s "a="
    conv.s.v
    push.v arg.0
    push.v objval.a
    add.v.v mode=1
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    call.i scr_skeys, 1
    add.v.v mode=1
    ret.v
lib_end:

.object obj_main
.event create
    push.d 0
    conv.d.v
    pop.v.v self.frame
    push.i scr_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v self.F
    call.i "@@NewArray@@", 0
    pop.v.v self.arr
    push.d 300
    conv.d.v
    push.d 0
    conv.d.v
    push.v self.arr
    call.i scr_fill, 3
    popz.v
    push.d 300
    conv.d.v
    push.v self.arr
    call.i scr_check, 2
    push.s "made: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o0 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o1 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o2 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; {a: first, b: 2, a: last} 200 times, an accessor first on even
    ; passes and last on odd ones
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.i
twice_test:
    push.v local.i
    push.d 200
    conv.d.v
    cmp.v.v objlt
    bf twice_done
    push.v local.i
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf twice_odd
    push.v local.i
    call.i scr_accessor, 0
    call.i scr_twice_a, 2
    pop.v.v local.o
    push.v local.o
    call.i scr_brief, 1
    push.s "a="
    conv.s.v
    push.v local.i
    add.v.v mode=1
    push.s " keys=a,b"
    conv.s.v
    add.v.v mode=1
    cmp.v.v objseq
    bt twice_next
    b twice_bad
twice_odd:
    call.i scr_accessor, 0
    push.v local.i
    call.i scr_twice_a, 2
    pop.v.v local.o
    push.v local.o
    call.i scr_brief, 1
    push.s "a=got2 keys=a,b"
    conv.s.v
    cmp.v.v objseq
    bt twice_next
twice_bad:
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
twice_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b twice_test
twice_done:
    push.d 7
    conv.d.v
    call.i scr_accessor, 0
    call.i scr_twice_a, 2
    call.i scr_brief, 1
    push.s "accessor then 7: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_accessor, 0
    push.d 7
    conv.d.v
    call.i scr_twice_a, 2
    call.i scr_brief, 1
    push.s "7 then accessor: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.bad
    push.s "twice-named literals differing: "
    conv.s.v
    call.i scr_show, 2
    popz.v

.event step
    push.v self.frame
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.frame
    push.d 20000
    conv.d.v
    call.i scr_garbage, 1
    popz.v
    push.v self.frame
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf not_frame1
    ; one write site over the three orders: o.b = o.b
    push.d 0
    conv.d.v
    pop.v.v local.k
write_test:
    push.v local.k
    push.d 300
    conv.d.v
    cmp.v.v objlt
    bf write_done
    push.v local.k
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    push.v objval.b
    push.v local.o
    pop.v.v objval.b
    push.s "a"
    conv.s.v
    push.v local.o
    call.i scr_get, 2
    push.s "a"
    conv.s.v
    push.v local.o
    call.i scr_set, 3
    popz.v
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b write_test
write_done:
not_frame1:
    push.v self.frame
    push.d 2
    conv.d.v
    cmp.v.v objeq
    bf not_frame2
    ; o5 loses a and gains e
    push.d 5
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    pop.v.del objval.a
    push.s "E"
    conv.s.v
    push.v local.o
    pop.v.v objval.e
    ; o6.b becomes a text
    push.s "text"
    conv.s.v
    push.d 6
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    pop.v.v objval.b
    ; o7 loses c and has it made again
    push.d 7
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    pop.v.del objval.c
    push.s "again"
    conv.s.v
    push.v local.o
    pop.v.v objval.c
    ; o9 gains z and loses it
    push.d 9
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.d 1
    conv.d.v
    push.v local.o
    pop.v.v objval.z
    push.v local.o
    pop.v.del objval.z
    ; thirty more from the constructor
    push.d 330
    conv.d.v
    push.d 300
    conv.d.v
    push.v self.arr
    call.i scr_fill, 3
    popz.v
not_frame2:
    push.v self.frame
    push.d 2
    conv.d.v
    cmp.v.v objlt
    bf count_330
    push.d 300
    conv.d.v
    b count_done
count_330:
    push.d 330
    conv.d.v
count_done:
    push.v self.arr
    call.i scr_check, 2
    push.s "frame "
    conv.s.v
    push.v self.frame
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v self.frame
    push.d 6
    conv.d.v
    cmp.v.v objeq
    bf not_last
    push.d 5
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    pop.v.v local.o
    push.v local.o
    call.i scr_desc, 1
    push.s " e="
    conv.s.v
    add.v.v mode=1
    push.v local.o
    push.v objval.e
    add.v.v mode=1
    push.s "o5 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o6 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o7 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o9 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 329
    conv.d.v
    push.v self.arr
    call.i scr_get, 2
    call.i scr_desc, 1
    push.s "o329 "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
not_last:

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
