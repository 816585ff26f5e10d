; Object-model operators on numbers in the forms compiled code pushes them
; (two values, a value and a typed int32 or double, two typed items):
; arithmetic, the object compares (alone and with their branch) and
; negation, with the number rules at their edges (NaN, infinities, the
; sign of a remainder), beside operands that are no plain numbers.
.game name="objmodel_number_operators" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../lib/show_func.inc"
lib_end:
    exit.i
.object obj_test
.event create
.local i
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
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_test 0 0
