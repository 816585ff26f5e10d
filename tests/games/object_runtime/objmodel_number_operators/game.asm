; Object-model operators on numbers in the forms compiled code pushes them
; (two values, a value and a typed int32 or double, two typed items):
; arithmetic, the object compares (alone and with their branch) and
; negation, with the number rules at their edges (NaN, infinities, the
; sign of a remainder, whole operands past 32 bits), beside operands that
; are no plain numbers; int64 values and typed int64 items beside reals,
; int32 items, -0, NaN and texts that read as numbers; a property's value
; compared with a constant and branched on, for values of every kind.
.game name="objmodel_number_operators" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/show_func.inc"
.func scr_mod args=2
.local m
    push.v arg.0
    push.v arg.1
    mod.v.v mode=1
    pop.v.v local.m
    push.v local.m
    push.s "% "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.m
    div.v.v mode=1
    push.s "1/% "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.func scr_compare args=1
.local o r
    push.v arg.0
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.s ""
    conv.s.v
    pop.v.v local.r
    push.v local.o
    push.v objval.v
    push.i 0
    cmp.i.v objlt
    bt cmp_yes_0
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_0
cmp_yes_0:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_0:
    push.v local.o
    push.v objval.v
    push.i 100
    cmp.i.v objgt
    bf cmp_yes_1
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_1
cmp_yes_1:
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_1:
    push.v local.o
    push.v objval.v
    push.d 0.5
    conv.d.v
    cmp.v.v objge
    bt cmp_yes_2
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_2
cmp_yes_2:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_2:
    push.v local.o
    push.v objval.v
    push.i 3
    cmp.i.v objeq
    bt cmp_yes_3
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_3
cmp_yes_3:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_3:
    push.v local.o
    push.v objval.v
    push.d 3
    conv.d.v
    cmp.v.v objne
    bf cmp_yes_4
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_4
cmp_yes_4:
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_4:
    push.v local.o
    push.v objval.v
    push.d -1
    conv.d.v
    cmp.v.v objle
    bt cmp_yes_5
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_5
cmp_yes_5:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_5:
    push.v local.o
    push.v objval.v
    push.i 3
    cmp.i.v objseq
    bt cmp_yes_6
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_6
cmp_yes_6:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_6:
    push.v local.o
    push.v objval.v
    push.d 0.5
    conv.d.v
    cmp.v.v objsne
    bt cmp_yes_7
    push.v local.r
    push.s "F"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
    b cmp_end_7
cmp_yes_7:
    push.v local.r
    push.s "T"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.r
cmp_end_7:
    push.v local.r
    ret.v
lib_end:
    exit.i
.object obj_test
.event create
.local i o
    push.d 7.5
    conv.d.v
    push.d 2
    conv.d.v
    sub.v.v mode=1
    push.s "7.5-2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.d -0.5
    conv.d.v
    mul.v.v mode=1
    push.s "6*-0.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.s "1/0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -7
    conv.d.v
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.s "-7%3="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 0
    conv.d.v
    mod.v.v mode=1
    push.s "5%0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 5
    conv.d.v
    mod.v.v mode=1
    push.s "0%5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 3
    conv.d.v
    add.v.v mode=2
    push.s "2+3 (mode 2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.i 3
    sub.i.v mode=1
    push.s "10-i3="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.i 4
    mod.i.v mode=1
    push.s "9%i4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.i 2
    div.i.v mode=1
    push.s "7/i2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.d 4
    mul.d.v mode=1
    push.s "2.5*d4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 6
    push.d 4
    conv.d.v
    sub.v.i mode=1
    push.s "i6-4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i 6
    push.i 4
    add.i.i mode=1
    push.s "i6+i4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.5
    push.i 4
    add.i.d mode=1
    push.s "d1.5+i4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "n"
    conv.s.v
    push.i 4
    add.i.v mode=1
    push.s "'n'+i4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "6"
    conv.s.v
    push.i 2
    mul.i.v mode=1
    push.s "'6'*i2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.b true
    conv.b.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "true+1="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 4.5
    conv.d.v
    cmp.v.v objlt
    conv.b.v
    push.s "3<4.5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    cmp.v.v objge
    conv.b.v
    push.s "NaN>=NaN:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    cmp.v.v objne
    conv.b.v
    push.s "NaN!=NaN:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.i 2
    cmp.i.v objeq
    conv.b.v
    push.s "2==i2:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.i 2
    cmp.i.v objsne
    conv.b.v
    push.s "2!==i2:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.i 4
    cmp.i.v objgt
    conv.b.v
    push.s "5>i4:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.5
    push.d 1.5
    conv.d.v
    cmp.v.d objle
    conv.b.v
    push.s "d1.5<=1.5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "10"
    conv.s.v
    push.i 9
    cmp.i.v objlt
    conv.b.v
    push.s "'10'<i9:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.s "b"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    push.s "'a'<'b':"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    neg.v mode=1
    push.s "-2.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    neg.v mode=1
    push.s "-NaN="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "3"
    conv.s.v
    neg.v mode=1
    push.s "-'3'="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; i = 0; while (i < 3) i = i + 1 (the compare and its branch as one)
    push.d 0
    conv.d.v
    pop.v.v local.i
count:
    push.v local.i
    push.i 3
    cmp.i.v objlt
    bf counted
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b count
counted:
    push.v local.i
    push.s "counted to "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; and with two values, the test's branch taken while true
    push.d 0
    conv.d.v
    pop.v.v local.i
again:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v objne
    bt again
    push.v local.i
    push.s "counted to "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; remainders of whole numbers (an integer division) beside those of others
    push.d 2
    conv.d.v
    push.d -4
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 5
    conv.d.v
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    call.i scr_mod, 2
    popz.v
    push.d -3
    conv.d.v
    push.d 7
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d -3
    conv.d.v
    push.d -7
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 5.5
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 9007199254740992
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 7
    conv.d.v
    push.d 1000000000000003
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.d 5
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 4294967296
    conv.d.v
    push.d 12884901893
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d 2
    conv.d.v
    push.d 9007199254740993
    conv.d.v
    call.i scr_mod, 2
    popz.v
    push.d -9
    conv.d.v
    push.i 4
    mod.i.v mode=1
    push.s "-9%i4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d -8
    conv.d.v
    push.i 4
    mod.i.v mode=1
    div.v.v mode=1
    push.s "1/(-8%i4)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o.v < 0, > 100, >= 0.5, == 3, != 3, <= -1, === 3, !== 0.5 (constants of both forms)
    push.d -1
    conv.d.v
    call.i scr_compare, 1
    push.s "-1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    call.i scr_compare, 1
    push.s "0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    call.i scr_compare, 1
    push.s "3: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 101
    conv.d.v
    call.i scr_compare, 1
    push.s "101: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.5
    conv.d.v
    call.i scr_compare, 1
    push.s "0.5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    call.i scr_compare, 1
    push.s "NaN: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "10"
    conv.s.v
    call.i scr_compare, 1
    push.s "'10': "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@Null@@", 0
    call.i scr_compare, 1
    push.s "null: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.b true
    conv.b.v
    call.i scr_compare, 1
    push.s "true: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    call.i scr_compare, 1
    push.s "'x': "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a backward branch taken past the loop's periodic checks
    push.d 0
    conv.d.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
again_v:
    push.v local.o
    push.v objval.v
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.v local.o
    pop.v.v objval.v
    push.v local.o
    push.v objval.v
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bt again_v
    push.v local.o
    push.v objval.v
    push.s "looped to "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; whole numbers as int64 values (L) and typed int64 items (l) beside reals,
    ; int32 items, -0, NaN and texts that read as numbers
    push.l 5
    conv.l.v
    push.d 2.5
    conv.d.v
    add.v.v mode=1
    push.s "L5+2.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.l 5
    conv.l.v
    sub.v.v mode=1
    push.s "2.5-L5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 7
    conv.l.v
    push.l 3
    mul.l.v mode=1
    push.s "L7*l3="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.l 0
    div.l.v mode=1
    push.s "-1/l0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 9007199254740993
    conv.l.v
    push.d 0
    conv.d.v
    add.v.v mode=1
    push.s "L(2^53+1)+0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 7
    conv.l.v
    push.d 2.5
    conv.d.v
    mod.v.v mode=1
    push.s "L7%2.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l -7
    conv.l.v
    push.l 2
    mod.l.v mode=1
    push.s "L-7%l2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d -0.0
    conv.d.v
    push.l 0
    conv.l.v
    sub.v.v mode=1
    div.v.v mode=1
    push.s "1/(-0-L0)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.l 1
    conv.l.v
    cmp.v.v objlt
    conv.b.v
    push.s "NaN<L1:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.l 1
    conv.l.v
    cmp.v.v objne
    conv.b.v
    push.s "NaN!=L1:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 5
    conv.l.v
    push.d 5.5
    conv.d.v
    cmp.v.v objlt
    conv.b.v
    push.s "L5<5.5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 5
    conv.l.v
    push.d 5
    conv.d.v
    cmp.v.v objseq
    conv.b.v
    push.s "L5===5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 5
    conv.l.v
    push.l 5
    cmp.l.v objeq
    conv.b.v
    push.s "L5==l5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 6
    conv.l.v
    push.i 5
    cmp.i.v objgt
    conv.b.v
    push.s "L6>i5:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -0.0
    conv.d.v
    push.l 0
    conv.l.v
    cmp.v.v objeq
    conv.b.v
    push.s "-0==L0:"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "5"
    conv.s.v
    push.l 2
    conv.l.v
    sub.v.v mode=1
    push.s "'5'-L2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "5"
    conv.s.v
    push.l 2
    conv.l.v
    add.v.v mode=1
    push.s "'5'+L2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 2
    conv.l.v
    push.s "10"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    push.s "L2<'10':"
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.l 2
    conv.l.v
    push.s "x"
    conv.s.v
    cmp.v.v objlt
    conv.b.v
    push.s "L2<'x':"
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_test 0 0
