; The same work in the different instruction shapes a compiler may emit:
; arguments read as built-in variables (self, builtin, local-or-self,
; push.b), through the argument selector and through the argument array;
; loops tested at the top and at the bottom over reals, int64 and doubles;
; typed constant arithmetic and compares in every type pair with their edge
; values; conversions popped into locals; built-in calls from a loop; script
; calls whatever the callee's first instructions; arrays by int and real
; index, 1-D and 2-D, both pop forms, copy on write.
.game name="vm_encoded_forms" width=64 height=64

.include "../../lib/say.inc"

; fib(n), n read as the built-in argument0 through the instance scope into a local
.script scr_fib_self args=1
    push.v self.argument0
    pop.v.v local.n
    push.v local.n
    pushi.e 2
    cmp.i.v lt
    bf fs_rec
    push.v local.n
    ret.v
fs_rec:
    push.v local.n
    pushi.e 1
    sub.i.v
    call.i scr_fib_self, 1
    push.v local.n
    pushi.e 2
    sub.i.v
    call.i scr_fib_self, 1
    add.v.v
    ret.v

; fib(n), n read each time through the builtin selector, compare typed first
.script scr_fib_builtin args=1
    pushi.e 2
    conv.i.v
    push.v builtin.argument0
    cmp.v.v gt
    bf fb_rec
    push.v builtin.argument0
    ret.v
fb_rec:
    push.v builtin.argument0
    push.d 1
    sub.d.v
    call.i scr_fib_builtin, 1
    push.v builtin.argument0
    push.d 2
    sub.d.v
    call.i scr_fib_builtin, 1
    add.v.v
    ret.v

; fib(n), n read through the argument selector, result in a local
.script scr_fib_arg args=1
    push.v arg.0
    push.i 2
    cmp.i.v ge
    bt fa_rec
    push.v arg.0
    pop.v.v local.r
    b fa_out
fa_rec:
    push.v arg.0
    push.i 1
    sub.i.v
    call.i scr_fib_arg, 1
    push.v arg.0
    push.i 2
    sub.i.v
    call.i scr_fib_arg, 1
    add.v.v
    pop.v.v local.r
fa_out:
    push.v local.r
    ret.v

; fib(n), n read as argument[0] (the argument array) and through push.b
.script scr_fib_array args=1
    pushi.e 0
    push.v self.argument[]
    pushi.e 2
    cmp.i.v lt
    bf fr_rec
    pushb.v argument0
    ret.v
fr_rec:
    pushi.e 0
    push.v self.argument[]
    pushi.e 1
    sub.i.v
    call.i scr_fib_array, 1
    pushb.v argument0
    pushi.e 2
    sub.i.v
    call.i scr_fib_array, 1
    add.v.v
    ret.v

; fib(n), n read as argument[0] through builtin into a local, the local
; read through the local-or-self selector
.script scr_fib_localself args=1
    pushi.e 0
    push.v builtin.argument[]
    pop.v.v local.n
    push.v localself.n
    pushi.e 1
    cmp.i.v le
    bf fl_rec
    push.v localself.n
    ret.v
fl_rec:
    push.v localself.n
    pushi.e 2
    sub.i.v
    call.i scr_fib_localself, 1
    push.v localself.n
    pushi.e 1
    sub.i.v
    call.i scr_fib_localself, 1
    add.v.v
    ret.v

; argument_count, argument1 and argument2 of a call with two arguments
.script scr_arg_info args=3
    push.v builtin.argument_count
    push.s "argument_count "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.argument1
    push.s "argument1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.argument2
    push.s "argument2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; callees that begin in different ways
.script scr_first_branch args=1
    b fb_body
fb_dead:
    pushi.e -1
    conv.i.v
    ret.v
fb_body:
    push.v arg.0
    push.i 3
    mul.i.v
    ret.v

.script scr_first_call args=1
    push.v arg.0
    call.i scr_first_branch, 1
    pushi.e 1
    add.i.v
    ret.v

.script scr_first_exit args=1
    exit.i
    push.v arg.0
    ret.v

.script scr_off_end args=1
    push.v arg.0
    pop.v.v self.off_end_seen

.script scr_ret_undefined args=0
    ret.e

.script scr_add args=2
    push.v arg.1
    push.v arg.0
    add.v.v
    ret.v

.script scr_first_const args=0
    push.l 4000000000
    conv.l.v
    ret.v

.object obj_main
.event create
    ; --- arguments in five forms
    pushi.e 15
    conv.i.v
    call.i scr_fib_self, 1
    push.s "fib self.argument0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 15
    conv.i.v
    call.i scr_fib_builtin, 1
    push.s "fib builtin.argument0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 15
    conv.d.v
    call.i scr_fib_arg, 1
    push.s "fib arg.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.l 15
    conv.l.v
    call.i scr_fib_array, 1
    push.s "fib argument[0] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.e 15
    conv.i.v
    call.i scr_fib_localself, 1
    push.s "fib localself.n "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i scr_arg_info, 2
    popz.v

    ; --- loop tested at the top: sum of 0 .. 99999
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.s
top_test:
    push.v local.i
    push.i 100000
    cmp.i.v lt
    bf top_done
    push.v local.s
    push.v local.i
    add.v.v
    pop.v.v local.s
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b top_test
top_done:
    push.v local.s
    push.s "top-tested sum "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- loop tested at the bottom: sum of 0 .. 999, typed compare first
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.s
bottom_body:
    push.v local.i
    push.v local.s
    add.v.v
    pop.v.v local.s
    push.v local.i
    push.d 1
    add.d.v
    pop.v.v local.i
    push.i 1000
    conv.i.v
    push.v local.i
    cmp.v.v gt
    bt bottom_body
    push.v local.s
    push.s "bottom-tested sum "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- double counter 0.5 step 0.25 while below 10
    push.d 0.5
    pop.v.d local.d
    pushi.e 0
    pop.v.i local.n
dbl_top:
    push.v local.d
    push.d 10
    cmp.d.v lt
    bf dbl_done
    push.v local.d
    push.d 0.25
    add.d.v
    pop.v.v local.d
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    b dbl_top
dbl_done:
    push.v local.n
    push.s "double-counter steps "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- int64 counter kept int64 by the value-last pop
    push.l 3000000000
    pop.v.l local.k
    pushi.e 0
    pop.v.i local.n
i64_top:
    push.v local.k
    push.l 2999999990
    cmp.l.v gt
    bf i64_done
    push.v local.k
    pushi.e 1
    sub.i.v
    pop.v.v local.k
    push.v local.n
    pushi.e 1
    add.i.v
    pop.v.v local.n
    b i64_top
i64_done:
    push.v local.n
    push.s "int64 steps "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.k
    push.s "int64 counter "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.k
    call.i typeof, 1
    push.s "int64 counter kind "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the value-first pop makes a real of the same int64
    push.l 5
    pop.i.l local.r
    push.v local.r
    call.i typeof, 1
    push.s "value-first int64 pop kind "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- typed edge values
    push.i 2147483647
    push.i 1
    add.i.i
    conv.i.v
    push.s "int32 max + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.l 2147483647
    push.i 1
    add.i.l
    conv.l.v
    push.s "int64 2147483647 + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2147483647
    conv.i.d
    push.i 1
    add.i.d
    conv.d.v
    push.s "double 2147483647 + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -2147483648
    pushi.e -1
    div.i.i
    conv.i.v
    push.s "int32 min / -1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -2147483648
    pushi.e -1
    mod.i.i
    conv.i.v
    push.s "int32 min mod -1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -7
    push.i 2
    div.i.i
    conv.i.v
    push.s "-7 div 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -7
    push.i 3
    mod.i.i
    conv.i.v
    push.s "-7 mod 3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 7.9
    push.d 2.5
    rem.d.d
    conv.d.v
    push.s "7.9 rem 2.5 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.5
    push.d 2
    mod.d.d
    conv.d.v
    push.s "5.5 mod 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1
    push.d 0
    div.d.d
    conv.d.v
    push.s "1 / 0.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; NaN from 0 / 0 compares false in every kind, typed and as variables
    push.d 0
    push.d 0
    div.d.d
    pop.v.d local.nan
    push.v local.nan
    push.s "0 / 0.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.nan
    push.v local.nan
    cmp.v.v eq
    push.v local.nan
    push.v local.nan
    cmp.v.v ne
    or.b.b
    push.v local.nan
    push.d 1
    cmp.d.v lt
    or.b.b
    push.d 1
    push.v local.nan
    cmp.v.d ge
    or.b.b
    conv.b.v
    push.s "NaN compares true "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; bools: a bool variable in arithmetic counts as a double
    push.b true
    conv.b.v
    pop.v.v local.t
    push.v local.t
    pushi.e 2
    add.i.v
    push.s "true + 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.t
    call.i typeof, 1
    push.s "bool kind "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.7
    push.b true
    cmp.b.d eq
    conv.b.v
    push.s "0.7 == true "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    push.b true
    cmp.b.d lt
    conv.b.v
    push.s "0.5 < true "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "abc"
    push.i 0
    cmp.i.s eq
    conv.b.v
    push.s "abc == 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    push.s "abc"
    cmp.s.s lt
    conv.b.v
    push.s "ab < abc "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.1
    push.d 0.2
    add.d.d
    push.d 0.3
    cmp.d.d eq
    conv.b.v
    push.s "0.1 + 0.2 == 0.3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0001
    pushi.e 1
    cmp.i.d eq
    conv.b.v
    push.s "1.0001 == 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.000001
    conv.d.v
    push.l 1
    cmp.l.v eq
    conv.b.v
    push.s "1.000001 == int64 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.v builtin.undefined
    cmp.v.v eq
    conv.b.v
    push.s "undefined == undefined "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    pushi.e 0
    cmp.i.v ne
    conv.b.v
    push.s "undefined != 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    pushi.e 0
    cmp.i.v lt
    conv.b.v
    push.s "undefined < 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; conversions popped into locals
    push.d -2.7
    conv.d.i
    pop.v.i local.c
    push.v local.c
    push.s "-2.7 to int32 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.5
    conv.d.l
    pop.v.l local.c
    push.v local.c
    push.s "2.5 to int64 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.b
    pop.v.b local.c
    push.v local.c
    push.s "0.5 to bool "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.51
    conv.d.b
    pop.v.b local.c
    push.v local.c
    push.s "0.51 to bool "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -1
    conv.i.b
    conv.b.v
    push.s "int32 -1 to bool "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "12.5e1xyz"
    conv.s.d
    pop.v.d local.c
    push.v local.c
    push.s "string 12.5e1xyz to double "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.9
    not.d
    conv.d.v
    push.s "not 5.9 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 6
    conv.i.v
    call.i typeof, 1
    push.s "int32 to variable kind "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; strings in arithmetic
    push.d 1.5
    push.s "2.7"
    add.s.d
    conv.d.v
    push.s "1.5 + '2.7' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    push.s "41"
    add.s.i
    conv.i.v
    push.s "1 + '41' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 3.9
    push.s "ab"
    mul.s.d
    conv.s.v
    push.s "3.9 * 'ab' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 10
    push.s "+5"
    sub.s.d
    conv.d.v
    push.s "10 - '+5' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.l 9000000000
    conv.l.v
    pushi.e 1
    sub.i.v
    call.i typeof, 1
    push.s "int64 variable - int32 kind "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- built-in calls from a loop
    pushi.e 0
    pop.v.i local.i
    push.d 0
    pop.v.d local.s
    pushi.e 0
    pop.v.i local.f
    pushi.e 0
    pop.v.i local.l
bi_body:
    push.v local.i
    push.i 5
    sub.i.v
    call.i abs, 1
    push.v local.s
    add.v.v
    pop.v.v local.s
    push.v local.i
    push.d 0.5
    mul.d.v
    call.i floor, 1
    push.v local.f
    add.v.v
    pop.v.v local.f
    push.v local.i
    push.i 11
    mul.i.v
    call.i string, 1
    call.i string_length, 1
    push.v local.l
    add.v.v
    pop.v.v local.l
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 10
    cmp.i.v lt
    bt bi_body
    push.v local.s
    push.s "sum abs(i - 5) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.f
    push.s "sum floor(i / 2) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.l
    push.s "sum string_length(string(11 i)) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.l 7
    conv.l.v
    call.i max, 2
    call.i typeof, 1
    push.s "max(int64 7, 2.5) kind "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; argument conversion: a digit-led string as a number, a real as text,
    ; a bool variable as a number
    push.s "12"
    conv.s.v
    call.i abs, 1
    push.s "abs('12') "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 12.5
    conv.d.v
    call.i string_length, 1
    push.s "string_length(12.5) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    conv.b.v
    call.i floor, 1
    push.s "floor(true) "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- script calls and returns
    push.i 4
    conv.i.v
    call.i scr_first_branch, 1
    push.s "first branch "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 4
    conv.i.v
    call.i scr_first_call, 1
    push.s "first call "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 4
    conv.i.v
    call.i scr_first_exit, 1
    push.s "first exit "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 4
    conv.i.v
    call.i scr_off_end, 1
    push.s "off the end "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.off_end_seen
    push.s "off the end stored "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i scr_ret_undefined, 0
    push.s "ret.e "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i scr_first_const, 0
    push.s "first int64 constant "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i scr_add, 2
    call.i scr_add, 2
    push.s "nested calls "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    push.i scr_add
    conv.i.v
    call.i script_execute, 3
    push.s "script_execute "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; --- arrays: a[i] = i * i, value beneath the index
    pushi.e 0
    pop.v.i local.i
arr_fill:
    push.v local.i
    push.v local.i
    mul.v.v
    push.v local.i
    conv.v.i
    pop.v.v self.a[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt arr_fill
    push.v self.a
    push.s "a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a real index is truncated by its conversion
    push.d 3.7
    conv.d.i
    push.v self.a[]
    push.s "a[3.7] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the value-first form: index pushed first, the value on top
    pushi.e 1
    push.d 42.5
    conv.d.v
    pop.i.v self.a[]
    pushi.e 1
    push.v self.a[]
    push.s "a[1] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; copy on write: a local copy written does not change self.a
    push.v self.a
    pop.v.v local.c
    pushi.e 100
    conv.i.v
    pushi.e 0
    pop.v.v local.c[]
    pushi.e 0
    push.v self.a[]
    push.s "a[0] after copy written "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    push.v local.c[]
    push.s "copy[0] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; 2-D: row * 32000 + column, through a selector taken from the stack
    push.i 23
    conv.i.v
    pushi.e -1
    push.i 64003
    pop.v.v stack.g[]
    push.d 7
    conv.d.v
    pushi.e -1
    push.i 32000
    pop.v.v stack.g[]
    pushi.e -1
    push.i 64003
    push.v stack.g[]
    push.s "g[2,3] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    call.i array_height_2d, 1
    push.s "g height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "g row 2 length "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "g row 1 length "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.g
    push.s "g "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
