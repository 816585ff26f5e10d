; Stores into locals that the run loop makes at once: an element read
; stored in a local (r = a[k], k = a[k], a = a[k]) and a local combined with
; a number constant and stored back (v = v + K, w = v % K) in every form
; compiled code gives them: int16, int32 and real constants, an int pushed
; and made a value, add in both object modes, sub, mul, div and mod; locals
; holding reals, int32, int64, -0, bools, texts, undefined and null; keys of
; every number kind and elements of every kind, holes and keys past the end.
; Each answers as the read, the arithmetic and the store do one by one.
.game name="objmodel_local_stores" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/show_func.inc"
; arg0[arg1] stored in a local of its own
.func fn_elem args=2
.local o k r
    push.v arg.0
    pop.v.v local.o
    push.v arg.1
    pop.v.v local.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    pop.v.v local.r
    push.v local.r
    ret.v
; k = o[k]: the key's own local written
.func fn_elem_into_key args=2
.local o k
    push.v arg.0
    pop.v.v local.o
    push.v arg.1
    pop.v.v local.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    pop.v.v local.k
    push.v local.k
    ret.v
; o = o[k]: the object's own local written (o an Array of Arrays)
.func fn_elem_into_object args=2
.local o k
    push.v arg.0
    pop.v.v local.o
    push.v arg.1
    pop.v.v local.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    pop.v.v local.o
    push.v local.o
    ret.v
; t = "start"; then t = a[1] 1000 times over (a text over a text)
.func fn_elem_texts args=1
.local o k t n
    push.v arg.0
    pop.v.v local.o
    push.s "start"
    conv.s.v
    pop.v.v local.t
    push.d 1
    conv.d.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.n
again:
    push.v local.k
    push.v local.o
    push.v keyval.k
    pop.v.v local.t
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.n
    push.v local.n
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bt again
    push.v local.t
    ret.v
; v = arg0, then v = v with the constant (add.i.v mode=1)
.func fn_add_i16 args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    pushi.e 3
    add.i.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (add.i.v mode=1)
.func fn_add_i32 args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.i 100000
    add.i.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (add.v.v mode=1)
.func fn_add_real args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.d 0.5
    conv.d.v
    add.v.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (add.v.v mode=2)
.func fn_add_int_value args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.i 2
    conv.i.v
    add.v.v mode=2
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (sub.i.v mode=1)
.func fn_sub_i16 args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    pushi.e 10
    sub.i.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (mul.v.v mode=1)
.func fn_mul_real args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then v = v with the constant (div.i.v mode=1)
.func fn_div_i16 args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    pushi.e 0
    div.i.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; v = arg0, then w = v with the constant (mod.v.v mode=1)
.func fn_mod_real_other args=1
.local v w
    push.s "held"
    conv.s.v
    pop.v.v local.w
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.d 2.5
    conv.d.v
    mod.v.v mode=1
    pop.v.v local.w
    push.v local.w
    ret.v
; v = arg0 in a frame whose locals hold numbers only: v = v + 1
.func fn_inc_numbers args=1
.local v
    push.v arg.0
    pop.v.v local.v
    push.v local.v
    push.i 1
    add.i.v mode=1
    pop.v.v local.v
    push.v local.v
    ret.v
; show_debug_message(arg0 + arg1 + " 1/" + 1 / arg1): -0 and 0 told apart
.func scr_show_sign args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    push.s " 1/"
    conv.s.v
    add.v.v mode=1
    push.d 1
    conv.d.v
    push.v arg.1
    div.v.v mode=1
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
.local a nest o x i64 big
    ; a = [10, "two", {}, null, [5]]; a[7] = 7 (holes at 5 and 6)
    pushi.e 5
    conv.i.v
    call.i "@@NewArray@@", 1
    call.i "@@Null@@", 0
    call.i "@@NewObject@@", 0
    push.s "two"
    conv.s.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.d 7
    conv.d.v
    push.d 7
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    ; nest = [[1, 2], [3, 4]]
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 2
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    call.i "@@NewArray@@", 2
    pop.v.v local.nest
    ; o = {"1": "one"}
    push.s "one"
    conv.s.v
    push.s "1"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    ; x = int32 1, i64 = int64 1, big = int64 5000000000
    pushi.e 1
    pop.v.i local.x
    push.l 1
    conv.l.v
    pop.v.v local.i64
    push.l 5000000000
    conv.l.v
    pop.v.v local.big
    push.d 0
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[2]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[3]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.v local.a
    call.i fn_elem, 2
    push.s "a[int32 1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.i64
    push.v local.a
    call.i fn_elem, 2
    push.s "a[int64 1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.big
    push.v local.a
    call.i fn_elem, 2
    push.s "a[int64 5000000000]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[2.5]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[-1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[5] hole="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[7]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[8] past the end="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[text 1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    push.s "a[4]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    call.i fn_elem, 2
    push.s "o[1] of a plain object="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 5
    conv.d.v
    call.i fn_elem, 2
    push.s "5[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.a
    call.i fn_elem_into_key, 2
    push.s "k = a[k], k 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i fn_elem_into_key, 2
    push.s "k = a[k], k 0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.nest
    call.i fn_elem_into_object, 2
    push.s "o = o[k], o nest, k 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.v local.nest
    call.i fn_elem_into_object, 2
    push.s "o = o[k], o nest, k 9: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    call.i fn_elem_texts, 1
    push.s "t = a[1] 1000 times: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    call.i fn_elem_texts, 1
    push.s "and again: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_add_i16, 1
    push.s "fn_add_i16(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_add_i16, 1
    push.s "fn_add_i16(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_add_i16, 1
    push.s "fn_add_i16(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_add_i16, 1
    push.s "fn_add_i16(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_add_i16, 1
    push.s "fn_add_i16(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_add_i32, 1
    push.s "fn_add_i32(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_add_i32, 1
    push.s "fn_add_i32(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_add_i32, 1
    push.s "fn_add_i32(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_add_i32, 1
    push.s "fn_add_i32(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_add_i32, 1
    push.s "fn_add_i32(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_add_real, 1
    push.s "fn_add_real(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_add_real, 1
    push.s "fn_add_real(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_add_real, 1
    push.s "fn_add_real(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_add_real, 1
    push.s "fn_add_real(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_add_real, 1
    push.s "fn_add_real(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_add_real, 1
    push.s "fn_add_real(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_add_real, 1
    push.s "fn_add_real('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_add_real, 1
    push.s "fn_add_real(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_add_real, 1
    push.s "fn_add_real(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_add_real, 1
    push.s "fn_add_real(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_add_int_value, 1
    push.s "fn_add_int_value(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_sub_i16, 1
    push.s "fn_sub_i16(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_mul_real, 1
    push.s "fn_mul_real(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_mul_real, 1
    push.s "fn_mul_real(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_mul_real, 1
    push.s "fn_mul_real(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_mul_real, 1
    push.s "fn_mul_real(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_mul_real, 1
    push.s "fn_mul_real(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_div_i16, 1
    push.s "fn_div_i16(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_div_i16, 1
    push.s "fn_div_i16(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_div_i16, 1
    push.s "fn_div_i16(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_div_i16, 1
    push.s "fn_div_i16(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_div_i16, 1
    push.s "fn_div_i16(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_mod_real_other, 1
    push.s "fn_mod_real_other(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_mul_real, 1
    call.i fn_mul_real, 1
    call.i fn_mul_real, 1
    push.s "fn_mul_real thrice (0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0
    conv.d.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(0)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d -5
    conv.d.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(-5)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.x
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(int32 1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.v local.big
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(int64 5000000000)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.b true
    conv.b.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(true)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.s "5"
    conv.s.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers('5')="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    call.i "@@Null@@", 0
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(null)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i fn_elem, 2
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(undefined)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
    push.d 0.1
    conv.d.v
    call.i fn_inc_numbers, 1
    push.s "fn_inc_numbers(0.1)="
    conv.s.v
    call.i scr_show_sign, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
