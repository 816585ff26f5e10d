; Script and native callbacks of the Array methods: a closure summing into
; its maker's local through the scope chain, comparison results truncated
; toward zero, the default sort over numbers and undefined, map over a
; hole, reduce without an initial value, reduceRight, every and some,
; forEach with a this argument, indexOf by strict equality, and a native
; function (Math.abs) as map's callback.
.game name="objmodel_callbacks" width=64 height=64 objectmodel=1

; Top-level code runs once at load: it only jumps over its functions.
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
; scr_fn(script index): a function value of that script
.func scr_fn args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; scr_call1(array, method name, argument): array[name](argument)
.func scr_call1 args=3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; scr_call2(array, method name, a, b): array[name](a, b)
.func scr_call2 args=4
    push.v arg.3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 2
    ret.v
; scr_closure_sum(array): total = 0; array.forEach(x => total += x); total
.func scr_closure_sum args=1
.local total
    pushi.e 0
    conv.i.v
    pop.v.v local.total
    ; made here, so that its scope is this call's locals
    push.i fn_acc
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "forEach"
    conv.s.v
    push.v arg.0
    call.i scr_call1, 3
    popz.v
    push.v local.total
    ret.v
.func fn_acc args=1
.local total
    push.v chain.total
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.total
    pushi.e 0
    conv.i.v
    ret.v
; (a - b) * 0.1: small results that truncate to 0
.func fn_cmp_frac args=2
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    push.d 0.1
    mul.d.v mode=1
    ret.v
.func fn_cmp_desc args=2
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    ret.v
; x * 10 + the index
.func fn_map_index args=2
    push.v arg.0
    push.i 10
    conv.i.v
    mul.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    ret.v
.func fn_digits args=2
    push.v arg.0
    push.i 10
    conv.i.v
    mul.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    ret.v
.func fn_concat args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
.func fn_positive args=1
    push.v arg.0
    push.i 0
    conv.i.v
    cmp.v.v objgt
    conv.b.v
    ret.v
.func fn_above3 args=1
    push.v arg.0
    push.i 3
    conv.i.v
    cmp.v.v objgt
    conv.b.v
    ret.v
.func fn_above9 args=1
    push.v arg.0
    push.i 9
    conv.i.v
    cmp.v.v objgt
    conv.b.v
    ret.v
; this.acc += x
.func fn_this_acc args=1
    call.i "@@This@@", 0
    push.v objval.acc
    push.v arg.0
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.acc
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; a = [1, 2, 3, 4, 5]
    push.i 5
    conv.i.v
    push.i 4
    conv.i.v
    push.i 3
    conv.i.v
    push.i 2
    conv.i.v
    push.i 1
    conv.i.v
    call.i "@@NewArray@@", 5
    pop.v.v self.a
    push.v self.a
    call.i scr_closure_sum, 1
    push.s "closure sum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [3, 1, 2].sort((a, b) => (a - b) * 0.1)
    push.i 2
    conv.i.v
    push.i 1
    conv.i.v
    push.i 3
    conv.i.v
    call.i "@@NewArray@@", 3
    pop.v.v self.s
    push.i fn_cmp_frac
    conv.i.v
    call.i scr_fn, 1
    push.s "sort"
    conv.s.v
    push.v self.s
    call.i scr_call1, 3
    push.s "sort by truncated fractions "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [5, 1, 4, 2, 3].sort((a, b) => b - a)
    push.i 3
    conv.i.v
    push.i 2
    conv.i.v
    push.i 4
    conv.i.v
    push.i 1
    conv.i.v
    push.i 5
    conv.i.v
    call.i "@@NewArray@@", 5
    pop.v.v self.s
    push.i fn_cmp_desc
    conv.i.v
    call.i scr_fn, 1
    push.s "sort"
    conv.s.v
    push.v self.s
    call.i scr_call1, 3
    push.s "sort descending "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [10, 9, 1, undefined, 100].sort()
    push.i 100
    conv.i.v
    push.v builtin.undefined
    push.i 1
    conv.i.v
    push.i 9
    conv.i.v
    push.i 10
    conv.i.v
    call.i "@@NewArray@@", 5
    pop.v.v self.s
    push.v self.s
    push.v self.s
    push.v objval.sort
    callv.v 0
    push.s "default sort "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [1, hole, 3].map(x * 10 + i)
    push.i 1
    conv.i.v
    call.i "@@NewArray@@", 1
    pop.v.v self.h
    push.i 3
    conv.i.v
    push.i 2
    conv.i.v
    push.v self.h
    pop.v.v keyval.k
    push.i fn_map_index
    conv.i.v
    call.i scr_fn, 1
    push.s "map"
    conv.s.v
    push.v self.h
    call.i scr_call1, 3
    pop.v.v self.m
    push.v self.m
    push.s "map over a hole "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.m
    push.v objval.length
    push.s "its length "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [1, 2, 3, 4].reduce((acc, x) => acc * 10 + x)
    push.i 4
    conv.i.v
    push.i 3
    conv.i.v
    push.i 2
    conv.i.v
    push.i 1
    conv.i.v
    call.i "@@NewArray@@", 4
    pop.v.v self.r
    push.i fn_digits
    conv.i.v
    call.i scr_fn, 1
    push.s "reduce"
    conv.s.v
    push.v self.r
    call.i scr_call1, 3
    push.s "reduce without initial value "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ">"
    conv.s.v
    push.i fn_concat
    conv.i.v
    call.i scr_fn, 1
    push.s "reduceRight"
    conv.s.v
    push.v self.r
    call.i scr_call2, 4
    push.s "reduceRight from '>' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i fn_positive
    conv.i.v
    call.i scr_fn, 1
    push.s "every"
    conv.s.v
    push.v self.r
    call.i scr_call1, 3
    push.s "every > 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i fn_above3
    conv.i.v
    call.i scr_fn, 1
    push.s "some"
    conv.s.v
    push.v self.r
    call.i scr_call1, 3
    push.s "some > 3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i fn_above9
    conv.i.v
    call.i scr_fn, 1
    push.s "some"
    conv.s.v
    push.v self.r
    call.i scr_call1, 3
    push.s "some > 9 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; forEach with a this argument
    push.i 100
    conv.i.v
    push.s "acc"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.t
    push.v self.t
    push.i fn_this_acc
    conv.i.v
    call.i scr_fn, 1
    push.s "forEach"
    conv.s.v
    push.v self.r
    call.i scr_call2, 4
    popz.v
    push.v self.t
    push.v objval.acc
    push.s "forEach into this.acc "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [1, '1', true].indexOf(true) and indexOf('1')
    push.b true
    conv.b.v
    push.s "1"
    conv.s.v
    push.i 1
    conv.i.v
    call.i "@@NewArray@@", 3
    pop.v.v self.q
    push.b true
    conv.b.v
    push.s "indexOf"
    conv.s.v
    push.v self.q
    call.i scr_call1, 3
    push.s "indexOf(true) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "1"
    conv.s.v
    push.s "indexOf"
    conv.s.v
    push.v self.q
    call.i scr_call1, 3
    push.s "indexOf('1') "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; [-1, 2, -3].map(Math.abs)
    push.i -3
    conv.i.v
    push.i 2
    conv.i.v
    push.i -1
    conv.i.v
    call.i "@@NewArray@@", 3
    pop.v.v self.n
    call.i "@@GlobalScope@@", 0
    push.v objval.Math
    push.v objval.abs
    push.s "map"
    conv.s.v
    push.v self.n
    call.i scr_call1, 3
    push.s "map(Math.abs) "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
