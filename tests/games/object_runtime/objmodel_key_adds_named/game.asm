; Keys added to new objects, every add by the object selector
; (objmodel_key_adds_named and _keyed are the two encodings of one game: the
; values agree; the listing orders follow the names' slot numbers, which the
; selector's names get when assembled and string keys at their first use).
; One making site given 0 to 20 of its names (past the first table and every
; growth), the same names written last first, names deleted and added again,
; growth past 32 after deletes, a constructor whose objects take different
; names, and thousands of objects of many sizes made while collections run,
; kept in an array and read back. Each listing gives Object.keys, for-in and
; JSON.stringify in the hash's slot order.
.game name="objmodel_key_adds_named" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.include "../../lib/forin_names.inc"
; prints "arg0 keys=K forin=F json=J" for the object arg1
.func fn_order args=2
    push.v arg.0
    push.s " keys="
    conv.s.v
    add.v.v mode=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.1
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " forin="
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_forin, 1
    add.v.v mode=1
    push.s " json="
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; fn_make(n): a new object given the names a0 .. a(n-1) of twenty, first first, name ai the value 10 i
.func fn_make args=1
.local o
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip0
    push.d 0
    conv.d.v
    push.v local.o
    pop.v.v objval.a0
fn_make_skip0:
    push.v arg.0
    push.d 1
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip1
    push.d 10
    conv.d.v
    push.v local.o
    pop.v.v objval.a1
fn_make_skip1:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip2
    push.d 20
    conv.d.v
    push.v local.o
    pop.v.v objval.a2
fn_make_skip2:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip3
    push.d 30
    conv.d.v
    push.v local.o
    pop.v.v objval.a3
fn_make_skip3:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip4
    push.d 40
    conv.d.v
    push.v local.o
    pop.v.v objval.a4
fn_make_skip4:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip5
    push.d 50
    conv.d.v
    push.v local.o
    pop.v.v objval.a5
fn_make_skip5:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip6
    push.d 60
    conv.d.v
    push.v local.o
    pop.v.v objval.a6
fn_make_skip6:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip7
    push.d 70
    conv.d.v
    push.v local.o
    pop.v.v objval.a7
fn_make_skip7:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip8
    push.d 80
    conv.d.v
    push.v local.o
    pop.v.v objval.a8
fn_make_skip8:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip9
    push.d 90
    conv.d.v
    push.v local.o
    pop.v.v objval.a9
fn_make_skip9:
    push.v arg.0
    push.d 10
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip10
    push.d 100
    conv.d.v
    push.v local.o
    pop.v.v objval.a10
fn_make_skip10:
    push.v arg.0
    push.d 11
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip11
    push.d 110
    conv.d.v
    push.v local.o
    pop.v.v objval.a11
fn_make_skip11:
    push.v arg.0
    push.d 12
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip12
    push.d 120
    conv.d.v
    push.v local.o
    pop.v.v objval.a12
fn_make_skip12:
    push.v arg.0
    push.d 13
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip13
    push.d 130
    conv.d.v
    push.v local.o
    pop.v.v objval.a13
fn_make_skip13:
    push.v arg.0
    push.d 14
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip14
    push.d 140
    conv.d.v
    push.v local.o
    pop.v.v objval.a14
fn_make_skip14:
    push.v arg.0
    push.d 15
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip15
    push.d 150
    conv.d.v
    push.v local.o
    pop.v.v objval.a15
fn_make_skip15:
    push.v arg.0
    push.d 16
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip16
    push.d 160
    conv.d.v
    push.v local.o
    pop.v.v objval.a16
fn_make_skip16:
    push.v arg.0
    push.d 17
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip17
    push.d 170
    conv.d.v
    push.v local.o
    pop.v.v objval.a17
fn_make_skip17:
    push.v arg.0
    push.d 18
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip18
    push.d 180
    conv.d.v
    push.v local.o
    pop.v.v objval.a18
fn_make_skip18:
    push.v arg.0
    push.d 19
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip19
    push.d 190
    conv.d.v
    push.v local.o
    pop.v.v objval.a19
fn_make_skip19:
    push.v local.o
    ret.v
; fn_make_rev(n): a new object given the names a0 .. a(n-1) of twenty, last first, name ai the value 10 i
.func fn_make_rev args=1
.local o
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.v arg.0
    push.d 19
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip19
    push.d 190
    conv.d.v
    push.v local.o
    pop.v.v objval.a19
fn_make_rev_skip19:
    push.v arg.0
    push.d 18
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip18
    push.d 180
    conv.d.v
    push.v local.o
    pop.v.v objval.a18
fn_make_rev_skip18:
    push.v arg.0
    push.d 17
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip17
    push.d 170
    conv.d.v
    push.v local.o
    pop.v.v objval.a17
fn_make_rev_skip17:
    push.v arg.0
    push.d 16
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip16
    push.d 160
    conv.d.v
    push.v local.o
    pop.v.v objval.a16
fn_make_rev_skip16:
    push.v arg.0
    push.d 15
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip15
    push.d 150
    conv.d.v
    push.v local.o
    pop.v.v objval.a15
fn_make_rev_skip15:
    push.v arg.0
    push.d 14
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip14
    push.d 140
    conv.d.v
    push.v local.o
    pop.v.v objval.a14
fn_make_rev_skip14:
    push.v arg.0
    push.d 13
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip13
    push.d 130
    conv.d.v
    push.v local.o
    pop.v.v objval.a13
fn_make_rev_skip13:
    push.v arg.0
    push.d 12
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip12
    push.d 120
    conv.d.v
    push.v local.o
    pop.v.v objval.a12
fn_make_rev_skip12:
    push.v arg.0
    push.d 11
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip11
    push.d 110
    conv.d.v
    push.v local.o
    pop.v.v objval.a11
fn_make_rev_skip11:
    push.v arg.0
    push.d 10
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip10
    push.d 100
    conv.d.v
    push.v local.o
    pop.v.v objval.a10
fn_make_rev_skip10:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip9
    push.d 90
    conv.d.v
    push.v local.o
    pop.v.v objval.a9
fn_make_rev_skip9:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip8
    push.d 80
    conv.d.v
    push.v local.o
    pop.v.v objval.a8
fn_make_rev_skip8:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip7
    push.d 70
    conv.d.v
    push.v local.o
    pop.v.v objval.a7
fn_make_rev_skip7:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip6
    push.d 60
    conv.d.v
    push.v local.o
    pop.v.v objval.a6
fn_make_rev_skip6:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip5
    push.d 50
    conv.d.v
    push.v local.o
    pop.v.v objval.a5
fn_make_rev_skip5:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip4
    push.d 40
    conv.d.v
    push.v local.o
    pop.v.v objval.a4
fn_make_rev_skip4:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip3
    push.d 30
    conv.d.v
    push.v local.o
    pop.v.v objval.a3
fn_make_rev_skip3:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip2
    push.d 20
    conv.d.v
    push.v local.o
    pop.v.v objval.a2
fn_make_rev_skip2:
    push.v arg.0
    push.d 1
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip1
    push.d 10
    conv.d.v
    push.v local.o
    pop.v.v objval.a1
fn_make_rev_skip1:
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip0
    push.d 0
    conv.d.v
    push.v local.o
    pop.v.v objval.a0
fn_make_rev_skip0:
    push.v local.o
    ret.v
; F(n): this.z = n, then this.c0 = 1 when n is odd, this.c1 = 2 when n is a
; multiple of 3, then this.ck = k for k = 2 .. n (up to 9)
.func fn_ctor args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.z
    push.v arg.0
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf ctor_no_c0
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c0
ctor_no_c0:
    push.v arg.0
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf ctor_no_c1
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c1
ctor_no_c1:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objge
    bf ctor_skip2
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c2
ctor_skip2:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objge
    bf ctor_skip3
    push.d 3
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c3
ctor_skip3:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objge
    bf ctor_skip4
    push.d 4
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c4
ctor_skip4:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objge
    bf ctor_skip5
    push.d 5
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c5
ctor_skip5:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objge
    bf ctor_skip6
    push.d 6
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c6
ctor_skip6:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objge
    bf ctor_skip7
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c7
ctor_skip7:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objge
    bf ctor_skip8
    push.d 8
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c8
ctor_skip8:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objge
    bf ctor_skip9
    push.d 9
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.c9
ctor_skip9:
    push.d 0
    conv.d.v
    ret.v
; the sum of arg0's own values, listed by Object.keys
.func fn_sum args=1
.local ks i s
    push.v arg.0
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    pop.v.v local.ks
    push.d 0
    conv.d.v
    pop.v.v local.s
    push.d 0
    conv.d.v
    pop.v.v local.i
sum_loop:
    push.v local.i
    push.s "length"
    conv.s.v
    push.v local.ks
    push.v keyval.k
    cmp.v.v objlt
    bf sum_done
    push.v local.s
    push.v local.i
    push.v local.ks
    push.v keyval.k
    push.v arg.0
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.s
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b sum_loop
sum_done:
    push.v local.s
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local o i list total F
    push.d 0
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 0"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 1
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 1"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 3
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 3"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 4
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 4"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 5"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 6
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 6"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 9
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 9"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 10
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 10"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 11
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 11"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 19
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 19"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 20
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.v local.o
    push.s "make 20"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 4
    conv.d.v
    call.i fn_make_rev, 1
    pop.v.v local.o
    push.v local.o
    push.s "reversed 4"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 12
    conv.d.v
    call.i fn_make_rev, 1
    pop.v.v local.o
    push.v local.o
    push.s "reversed 12"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 20
    conv.d.v
    call.i fn_make, 1
    pop.v.v local.o
    push.s "a3"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    push.s "a7"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    push.s "a11"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    push.s "a0"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    push.v local.o
    push.s "deleted a3 a7 a11 a0"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 700
    conv.d.v
    push.v local.o
    pop.v.v objval.a7
    push.d 1000
    conv.d.v
    push.v local.o
    pop.v.v objval.a0
    push.v local.o
    push.s "added a7 a0 again"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 200
    conv.d.v
    push.v local.o
    pop.v.v objval.a20
    push.d 210
    conv.d.v
    push.v local.o
    pop.v.v objval.a21
    push.d 220
    conv.d.v
    push.v local.o
    pop.v.v objval.a22
    push.d 230
    conv.d.v
    push.v local.o
    pop.v.v objval.a23
    push.v local.o
    push.s "grown by a20 .. a23"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 300
    conv.d.v
    push.v local.o
    pop.v.v objval.a3
    push.d 1100
    conv.d.v
    push.v local.o
    pop.v.v objval.a11
    push.v local.o
    push.s "added a3 a11 again"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.v local.o
    call.i fn_sum, 1
    push.s "sum "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.F
    push.d 0
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(0)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(1)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(2)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(3)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 6
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(6)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    push.d 9
    conv.d.v
    push.v local.F
    call.i scr_new1, 2
    pop.v.v local.o
    push.v local.o
    push.s "new F(9)"
    conv.s.v
    call.i fn_order, 2
    popz.v
    call.i "@@NewArray@@", 0
    pop.v.v local.list
    push.d 0
    conv.d.v
    pop.v.v local.i
bulk_make:
    push.v local.i
    push.d 3000
    conv.d.v
    cmp.v.v objlt
    bf bulk_made
    push.v local.i
    push.d 21
    conv.d.v
    mod.v.v mode=1
    call.i fn_make, 1
    push.v local.i
    push.v local.list
    pop.v.v keyval.k
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b bulk_make
bulk_made:
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.d 0
    conv.d.v
    pop.v.v local.i
bulk_read:
    push.v local.i
    push.d 3000
    conv.d.v
    cmp.v.v objlt
    bf bulk_read_done
    push.v local.total
    push.v local.i
    push.v local.list
    push.v keyval.k
    pop.v.v local.o
    push.v local.o
    push.v objval.a19
    call.i "@@typeof@@", 1
    push.s "number"
    conv.s.v
    cmp.v.v objseq
    bf bulk_no19
    push.v local.o
    push.v objval.a19
    add.v.v mode=1
bulk_no19:
    push.v local.o
    push.v objval.a0
    call.i "@@typeof@@", 1
    push.s "number"
    conv.s.v
    cmp.v.v objseq
    bf bulk_no0
    push.d 1
    conv.d.v
    add.v.v mode=1
bulk_no0:
    pop.v.v local.total
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b bulk_read
bulk_read_done:
    push.v local.total
    push.s "bulk total "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2000
    conv.d.v
    push.v local.list
    push.v keyval.k
    pop.v.v local.o
    push.v local.o
    push.s "bulk 2000"
    conv.s.v
    call.i fn_order, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
