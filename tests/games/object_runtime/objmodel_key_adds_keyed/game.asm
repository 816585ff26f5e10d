; Keys added to new objects, every add and read by the constant string key
; (lib/key_adds_body.inc says what the game does; objmodel_key_adds_named
; and _keyed are its two encodings: the values agree, and the listing orders
; follow the names' slot numbers, which the selector's names get when
; assembled and string keys at their first use).
.game name="objmodel_key_adds_keyed" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.include "../../lib/forin_names.inc"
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
    push.s "a0"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip0:
    push.v arg.0
    push.d 1
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip1
    push.d 10
    conv.d.v
    push.s "a1"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip1:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip2
    push.d 20
    conv.d.v
    push.s "a2"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip2:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip3
    push.d 30
    conv.d.v
    push.s "a3"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip3:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip4
    push.d 40
    conv.d.v
    push.s "a4"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip4:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip5
    push.d 50
    conv.d.v
    push.s "a5"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip5:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip6
    push.d 60
    conv.d.v
    push.s "a6"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip6:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip7
    push.d 70
    conv.d.v
    push.s "a7"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip7:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip8
    push.d 80
    conv.d.v
    push.s "a8"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip8:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip9
    push.d 90
    conv.d.v
    push.s "a9"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip9:
    push.v arg.0
    push.d 10
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip10
    push.d 100
    conv.d.v
    push.s "a10"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip10:
    push.v arg.0
    push.d 11
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip11
    push.d 110
    conv.d.v
    push.s "a11"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip11:
    push.v arg.0
    push.d 12
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip12
    push.d 120
    conv.d.v
    push.s "a12"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip12:
    push.v arg.0
    push.d 13
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip13
    push.d 130
    conv.d.v
    push.s "a13"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip13:
    push.v arg.0
    push.d 14
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip14
    push.d 140
    conv.d.v
    push.s "a14"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip14:
    push.v arg.0
    push.d 15
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip15
    push.d 150
    conv.d.v
    push.s "a15"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip15:
    push.v arg.0
    push.d 16
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip16
    push.d 160
    conv.d.v
    push.s "a16"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip16:
    push.v arg.0
    push.d 17
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip17
    push.d 170
    conv.d.v
    push.s "a17"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip17:
    push.v arg.0
    push.d 18
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip18
    push.d 180
    conv.d.v
    push.s "a18"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_skip18:
    push.v arg.0
    push.d 19
    conv.d.v
    cmp.v.v objgt
    bf fn_make_skip19
    push.d 190
    conv.d.v
    push.s "a19"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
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
    push.s "a19"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip19:
    push.v arg.0
    push.d 18
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip18
    push.d 180
    conv.d.v
    push.s "a18"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip18:
    push.v arg.0
    push.d 17
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip17
    push.d 170
    conv.d.v
    push.s "a17"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip17:
    push.v arg.0
    push.d 16
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip16
    push.d 160
    conv.d.v
    push.s "a16"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip16:
    push.v arg.0
    push.d 15
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip15
    push.d 150
    conv.d.v
    push.s "a15"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip15:
    push.v arg.0
    push.d 14
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip14
    push.d 140
    conv.d.v
    push.s "a14"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip14:
    push.v arg.0
    push.d 13
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip13
    push.d 130
    conv.d.v
    push.s "a13"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip13:
    push.v arg.0
    push.d 12
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip12
    push.d 120
    conv.d.v
    push.s "a12"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip12:
    push.v arg.0
    push.d 11
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip11
    push.d 110
    conv.d.v
    push.s "a11"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip11:
    push.v arg.0
    push.d 10
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip10
    push.d 100
    conv.d.v
    push.s "a10"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip10:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip9
    push.d 90
    conv.d.v
    push.s "a9"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip9:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip8
    push.d 80
    conv.d.v
    push.s "a8"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip8:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip7
    push.d 70
    conv.d.v
    push.s "a7"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip7:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip6
    push.d 60
    conv.d.v
    push.s "a6"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip6:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip5
    push.d 50
    conv.d.v
    push.s "a5"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip5:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip4
    push.d 40
    conv.d.v
    push.s "a4"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip4:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip3
    push.d 30
    conv.d.v
    push.s "a3"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip3:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip2
    push.d 20
    conv.d.v
    push.s "a2"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip2:
    push.v arg.0
    push.d 1
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip1
    push.d 10
    conv.d.v
    push.s "a1"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip1:
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf fn_make_rev_skip0
    push.d 0
    conv.d.v
    push.s "a0"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
fn_make_rev_skip0:
    push.v local.o
    ret.v
; F(n): this.z = n, then this.c0 = 1 when n is odd, this.c1 = 2 when n is a
; multiple of 3, then this.ck = k for k = 2 .. n (up to 9)
.func fn_ctor args=1
    push.v arg.0
    push.s "z"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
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
    push.s "c0"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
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
    push.s "c1"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_no_c1:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objge
    bf ctor_skip2
    push.d 2
    conv.d.v
    push.s "c2"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip2:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objge
    bf ctor_skip3
    push.d 3
    conv.d.v
    push.s "c3"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip3:
    push.v arg.0
    push.d 4
    conv.d.v
    cmp.v.v objge
    bf ctor_skip4
    push.d 4
    conv.d.v
    push.s "c4"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip4:
    push.v arg.0
    push.d 5
    conv.d.v
    cmp.v.v objge
    bf ctor_skip5
    push.d 5
    conv.d.v
    push.s "c5"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip5:
    push.v arg.0
    push.d 6
    conv.d.v
    cmp.v.v objge
    bf ctor_skip6
    push.d 6
    conv.d.v
    push.s "c6"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip6:
    push.v arg.0
    push.d 7
    conv.d.v
    cmp.v.v objge
    bf ctor_skip7
    push.d 7
    conv.d.v
    push.s "c7"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip7:
    push.v arg.0
    push.d 8
    conv.d.v
    cmp.v.v objge
    bf ctor_skip8
    push.d 8
    conv.d.v
    push.s "c8"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip8:
    push.v arg.0
    push.d 9
    conv.d.v
    cmp.v.v objge
    bf ctor_skip9
    push.d 9
    conv.d.v
    push.s "c9"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
ctor_skip9:
    push.d 0
    conv.d.v
    ret.v
; fn_again1(o): o.a7 = 700, then a0 = 1000
.func fn_again1 args=1
    push.d 700
    conv.d.v
    push.s "a7"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 1000
    conv.d.v
    push.s "a0"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    ret.v
; fn_grow(o): o.a20 .. a23 = 200 .. 230
.func fn_grow args=1
    push.d 200
    conv.d.v
    push.s "a20"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 210
    conv.d.v
    push.s "a21"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 220
    conv.d.v
    push.s "a22"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 230
    conv.d.v
    push.s "a23"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    ret.v
; fn_again2(o): o.a3 = 300, then a11 = 1100
.func fn_again2 args=1
    push.d 300
    conv.d.v
    push.s "a3"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 1100
    conv.d.v
    push.s "a11"
    conv.s.v
    push.v arg.0
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    ret.v
; fn_a0(o): o.a0
.func fn_a0 args=1
    push.s "a0"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    ret.v
; fn_a19(o): o.a19
.func fn_a19 args=1
    push.s "a19"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    ret.v
.include "../../lib/key_adds_body.inc"
