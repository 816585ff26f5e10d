; The object model's operator modes on every kind of operand, typed and as
; variables: "+" with bools, null, undefined, int64 and reals against
; strings; numbers that never wrap (typed int32 operands are reals there);
; the sign of zero through remainder and negation; unary plus, logical and
; bitwise not; strict and abstract equality and order against bools, null,
; NaN and strings; "in" with a number key on an Array; the conversions to
; bool and number.
.game name="objmodel_operator_kinds" width=64 height=64 objectmodel=1

; Top-level code runs once at load: it only jumps over its function.
.script scr_lib
    b lib_end
; scr_say(label, value): label followed by string(value)
.func scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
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
    push.i 20
    conv.i.v
    push.i 10
    conv.i.v
    call.i "@@NewArray@@", 2
    pop.v.v self.arr
    push.b true
    push.s "x"
    add.s.b mode=1
    push.s "true + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    conv.b.v
    push.s "x"
    conv.s.v
    add.v.v mode=1
    push.s "bool variable + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.s "x"
    add.s.v mode=1
    push.s "null + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.s "x"
    add.s.v mode=1
    push.s "undefined + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.l 5
    conv.l.v
    push.s "x"
    add.s.v mode=1
    push.s "int64 5 + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -2.5
    push.s "x"
    add.s.d mode=1
    push.s "-2.5 + 'x' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    push.i 1
    add.i.b mode=1
    push.s "true + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    conv.b.v
    push.b true
    add.b.v mode=1
    push.s "true + true "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.i 1
    add.i.v mode=1
    push.s "null + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2147483647
    push.d 1
    add.d.i mode=1
    push.s "int32 2147483647 + 1.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2147483647
    push.i 1
    add.i.i mode=1
    push.s "int32 2147483647 + int32 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -2147483648
    push.i 1
    sub.i.i mode=1
    push.s "int32 -2147483648 - 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 65536
    push.i 65536
    mul.i.i mode=1
    push.s "int32 65536 * 65536 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 7
    push.i 2
    div.i.i mode=1
    push.s "int32 7 / int32 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 7
    push.d 2
    conv.d.v
    div.v.i mode=1
    push.s "int32 7 / variable 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -7
    push.i 3
    mod.i.i mode=1
    push.s "-7 % 3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 7
    conv.d.v
    push.i -3
    mod.i.v mode=1
    push.s "7 % -3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1
    push.d 0
    neg.d
    push.i 3
    mod.i.d mode=1
    div.v.d mode=1
    push.s "1 / (-0 % 3) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1
    push.i 0
    neg.i mode=1
    div.v.d mode=1
    push.s "1 / -(int32 0) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1
    push.d 0
    conv.d.v
    neg.v mode=1
    div.v.d mode=1
    push.s "1 / -(0.0) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "5"
    neg.s mode=2
    push.s "+'5' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 0
    not.i mode=1
    conv.b.v
    push.s "!0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.v
    not.v mode=1
    conv.b.v
    push.s "!'' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "0"
    not.s mode=1
    conv.b.v
    push.s "!'0' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    not.v mode=1
    conv.b.v
    push.s "!null "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    not.v mode=1
    conv.b.v
    push.s "!undefined "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    not.i mode=2
    push.s "~5 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "7"
    not.s mode=2
    push.s "~'7' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2147483648
    conv.d.v
    not.v mode=2
    push.s "~2147483648.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    push.i 1
    cmp.i.b objseq
    conv.b.v
    push.s "true === 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    conv.b.v
    push.d 1
    cmp.d.v objeq
    conv.b.v
    push.s "true == 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.i 0
    cmp.i.v objeq
    conv.b.v
    push.s "null == 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    push.d 0
    div.d.d mode=1
    pop.v.v global.nan
    push.v global.nan
    push.v global.nan
    cmp.v.v objeq
    conv.b.v
    push.s "NaN == NaN "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.nan
    push.v global.nan
    cmp.v.v objne
    conv.b.v
    push.s "NaN != NaN "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.nan
    push.i 1
    cmp.i.v objlt
    conv.b.v
    push.s "NaN < 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.nan
    push.i 1
    cmp.i.v objge
    conv.b.v
    push.s "NaN >= 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "1"
    push.i 2
    cmp.i.s objlt
    conv.b.v
    push.s "'1' < 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "b"
    push.s "a"
    cmp.s.s objlt
    conv.b.v
    push.s "'b' < 'a' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "ab"
    conv.s.v
    cmp.v.v objle
    conv.b.v
    push.s "'ab' <= 'ab' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.d 1
    cmp.d.v objlt
    conv.b.v
    push.s "null < 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 3
    push.d 2.5
    cmp.d.i objgt
    conv.b.v
    push.s "int32 3 > 2.5 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2
    push.i 2
    cmp.i.i objle
    conv.b.v
    push.s "int32 2 <= int32 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    conv.i.v
    push.v self.arr
    cmp.v.v in
    conv.b.v
    push.s "1 in [10, 20] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    conv.i.v
    push.v self.arr
    cmp.v.v in
    conv.b.v
    push.s "5 in [10, 20] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.b mode=1
    conv.b.v
    push.s "to bool mode 1 of '' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "false"
    conv.s.b mode=1
    conv.b.v
    push.s "to bool mode 1 of 'false' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.nan
    conv.v.b mode=1
    conv.b.v
    push.s "to bool mode 1 of NaN "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "12.5"
    conv.s.d mode=2
    push.s "to number mode 2 of '12.5' "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
