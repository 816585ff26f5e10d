; Closures that write their maker's variables, called as statements and
; for their results through every form of call (property reads by constant key): a
; variable of an enclosing scope combined with an argument, a local, another
; enclosing variable and constants of each arithmetic, one and two scopes
; out, holding a text, with fewer and more arguments than declared; calls
; whose results are thrown away (through a local, a global, an instance
; variable, a property and a script call) in loops long enough to show a
; stack left unbalanced; functions that end returning null or this; a
; recursion deep enough to grow the stack; a throw out of a called closure
; caught by its caller.
.game name="objmodel_closure_writes_keyed" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; function make(start) { var x = start, y = 7, s = "s"; return {...} }
.func scr_make args=1 flags=2
.local x y s
    push.v arg.0
    pop.v.v local.x
    push.d 7
    conv.d.v
    pop.v.v local.y
    push.s "s"
    conv.s.v
    pop.v.v local.s
    push.i fn_add
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "add"
    conv.s.v
    push.i fn_get
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "get"
    conv.s.v
    push.i fn_all
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "all"
    conv.s.v
    push.i fn_deep
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "deep"
    conv.s.v
    push.i fn_rec
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "rec"
    conv.s.v
    push.i fn_text
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "text"
    conv.s.v
    push.i fn_boom
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "boom"
    conv.s.v
    push.i fn_self
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "me"
    conv.s.v
    call.i "@@NewObject@@", 16
    ret.v
; function (v) { x = x + v }
.func fn_add args=1
.local x y s
    push.v chain.x
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.x
    call.i "@@Null@@", 0
    ret.v
; function () { return x }
.func fn_get args=0
.local x y s
    push.v chain.x
    ret.v
; function () { return this }
.func fn_self args=0
    call.i "@@This@@", 0
    ret.v
; function (v) { var w = 3; x = x - v; x = x * 2; x = x + 0.5; x = x + w;
;                 x = x % y; x = x / 4; return x }
.func fn_all args=1
.local x y s w
    push.d 3
    conv.d.v
    pop.v.v local.w
    push.v chain.x
    push.v arg.0
    sub.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    push.d 0.5
    conv.d.v
    add.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    push.v local.w
    add.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    push.v chain.y
    mod.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    push.d 4
    conv.d.v
    div.v.v mode=1
    pop.v.v chain.x
    push.v chain.x
    ret.v
; function () { var z = 10; return function (v) { x = x + v; z = z + 1; return z } }
.func fn_deep args=0 flags=2
.local x y s z
    push.d 10
    conv.d.v
    pop.v.v local.z
    push.i fn_deeper
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func fn_deeper args=1
.local x y s z
    push.v chain.x
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.x
    push.v chain.z
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v chain.z
    push.v chain.z
    ret.v
; function (n) { if (n > 0) { x = x + 1; this.rec(n - 1) } }
.func fn_rec args=1
.local x y s n
    push.v arg.0
    pop.v.v local.n
    push.v local.n
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf rec_end
    push.v chain.x
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v chain.x
    push.v local.n
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i "@@This@@", 0
    push.s "rec"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    callv.v 1
    popz.v
rec_end:
    call.i "@@Null@@", 0
    ret.v
; function (v) { s = s + v; return s }
.func fn_text args=1
.local x y s
    push.v chain.s
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.s
    push.v chain.s
    ret.v
; function (v) { x = x + v; throw "boom " + x }
.func fn_boom args=1
.local x y s
    push.v chain.x
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.x
    push.s "boom "
    conv.s.v
    push.v chain.x
    add.v.v mode=1
    call.i "@@throw@@", 1
    popz.v
    call.i "@@Null@@", 0
    ret.v
; twice(v) as a script: 2 * v, or the text doubled
.func scr_twice args=1
    push.v arg.0
    push.v arg.0
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local o p f d r e i
    push.d 1
    conv.d.v
    call.i scr_make, 1
    pop.v.v local.o
    push.d 2
    conv.d.v
    call.i scr_make, 1
    pop.v.v local.p
    ; results thrown away: o.add(10); f(5); global.g(100); self.h(1000)
    push.d 10
    conv.d.v
    push.v local.o
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.f
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v global.g
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v self.h
    push.d 5
    conv.d.v
    push.v local.o
    push.v local.f
    callv.v 1
    popz.v
    push.d 100
    conv.d.v
    push.v local.o
    push.v global.g
    callv.v 1
    popz.v
    push.d 1000
    conv.d.v
    push.v local.o
    push.v self.h
    callv.v 1
    popz.v
    push.s "after each form "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; fewer arguments (v undefined) and more than declared
    push.v local.p
    push.s "add"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 0
    popz.v
    push.s "none given "
    conv.s.v
    push.v local.p
    push.s "get"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "z"
    conv.s.v
    push.v local.p
    push.s "add"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "a text given "
    conv.s.v
    push.v local.p
    push.s "get"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.d 999
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.o
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 2
    popz.v
    push.s "one more "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; every operand of the arithmetic
    push.d 3
    conv.d.v
    push.v local.o
    push.s "all"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.s "all "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; two scopes out and one
    push.v local.o
    push.s "deep"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    pop.v.v local.d
    push.d 100
    conv.d.v
    call.i "@@This@@", 0
    push.v local.d
    callv.v 1
    popz.v
    push.d 100
    conv.d.v
    call.i "@@This@@", 0
    push.v local.d
    callv.v 1
    popz.v
    push.d 0
    conv.d.v
    call.i "@@This@@", 0
    push.v local.d
    callv.v 1
    pop.v.v local.r
    push.s "deep z "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "deep x "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; a recursion of 3000 calls made as statements
    push.d 3000
    conv.d.v
    push.v local.o
    push.s "rec"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "recursed "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "returns null "
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.o
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    call.i "@@typeof@@", 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "returns this "
    conv.s.v
    push.v local.o
    push.s "me"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.v local.o
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; texts: thrown away and kept
    push.s "a"
    conv.s.v
    push.v local.o
    push.s "text"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    push.s "text"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    push.s "text "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; scripts called as statements, a number's result and a text's
    push.d 21
    conv.d.v
    call.i scr_twice, 1
    popz.v
    push.s "ab"
    conv.s.v
    call.i scr_twice, 1
    popz.v
    push.d 21
    conv.d.v
    call.i scr_twice, 1
    pop.v.v local.r
    push.s "twice "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; a throw out of a called closure, caught here
    push.i -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 1000
    conv.d.v
    push.v local.o
    push.s "boom"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b caught_end
catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "caught "
    conv.s.v
    push.v local.e
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
caught_end:
    push.s "after the throw "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; 1000 statement calls of each form in a loop
    push.d 0
    conv.d.v
    pop.v.v local.i
loop:
    push.d 1
    conv.d.v
    push.v local.o
    push.s "add"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    push.v local.f
    callv.v 1
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    push.v global.g
    callv.v 1
    popz.v
    push.d 1
    conv.d.v
    push.v local.o
    push.v self.h
    callv.v 1
    popz.v
    push.d 1
    conv.d.v
    call.i scr_twice, 1
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bt loop
    push.s "looped "
    conv.s.v
    push.v local.o
    push.s "get"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "loop count "
    conv.s.v
    push.v local.i
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
