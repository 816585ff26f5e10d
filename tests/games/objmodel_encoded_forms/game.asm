; Script objects in the shapes compiled object-model code takes: properties
; through the object selector and through the key selector with a constant
; string key, properties named like built-in variables, missing properties,
; Array elements by number keys (1.7, -1, huge), a method called with its
; object as this, the numeric and "+" modes of arithmetic on mixed kinds,
; the object comparisons against reals, typed ints, strings, undefined and
; null, and script callbacks of sort, map, filter, reduce and forEach.
.game name="objmodel_encoded_forms" width=64 height=64 objectmodel=1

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
; method: this.px + n
.func fn_get args=1
    call.i "@@This@@", 0
    push.v objval.px
    push.v arg.0
    add.v.v mode=1
    ret.v
.func fn_compare args=2
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
.func fn_times10 args=1
    push.v arg.0
    push.i 10
    conv.i.v
    mul.v.v mode=1
    ret.v
.func fn_above1 args=1
    push.v arg.0
    push.i 1
    conv.i.v
    cmp.v.v objgt
    conv.b.v
    ret.v
.func fn_sum args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
.func fn_total args=1
    push.v global.total
    push.v arg.0
    add.v.v mode=1
    pop.v.v global.total
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; o = { px: 1, speed: 2 }
    push.i 2
    conv.i.v
    push.s "speed"
    conv.s.v
    push.i 1
    conv.i.v
    push.s "px"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.o
    push.v self.o
    push.v objval.px
    push.s "o.px "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "px"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o['px'] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.v objval.speed
    push.s "o.speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; writes: o.px = 5 through the object selector, o['py'] = 7 and
    ; o['x'] = 8 through the key selector, o.y = 9 through the object selector
    push.i 5
    conv.i.v
    push.v self.o
    pop.v.v objval.px
    push.s "px"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o['px'] after o.px = 5 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 7
    conv.i.v
    push.s "py"
    conv.s.v
    push.v self.o
    pop.v.v keyval.k
    push.v self.o
    push.v objval.py
    push.s "o.py after o['py'] = 7 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 8
    conv.d.v
    push.s "x"
    conv.s.v
    push.v self.o
    pop.v.v keyval.k
    push.v self.o
    push.v objval.x
    push.s "o.x after o['x'] = 8 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 9
    conv.d.v
    push.v self.o
    pop.v.v objval.y
    push.s "y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o['y'] after o.y = 9 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.v objval.missing
    push.s "o.missing "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.x
    push.s "self x untouched "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a method called with o as this: o.get(10)
    push.i fn_get
    conv.i.v
    call.i scr_fn, 1
    push.v self.o
    pop.v.v objval.get
    push.i 10
    conv.i.v
    push.v self.o
    push.v self.o
    push.v objval.get
    callv.v 1
    push.s "o.get(10) "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; Array [10, 20, 30] read by number keys
    push.i 30
    conv.i.v
    push.i 20
    conv.i.v
    push.i 10
    conv.i.v
    call.i "@@NewArray@@", 3
    pop.v.v self.a
    push.d 1
    conv.d.v
    push.v self.a
    push.v keyval.k
    push.s "a[1] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.7
    conv.d.v
    push.v self.a
    push.v keyval.k
    push.s "a[1.7] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d -1
    conv.d.v
    push.v self.a
    push.v keyval.k
    push.s "a[-1] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1e10
    conv.d.v
    push.v self.a
    push.v keyval.k
    push.s "a[1e10] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 60
    conv.i.v
    push.d 5
    conv.d.v
    push.v self.a
    pop.v.v keyval.k
    push.v self.a
    push.v objval.length
    push.s "a.length after a[5] = 60 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.a
    push.s "a "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; the numeric and "+" modes on mixed kinds
    push.i 1
    push.s "2"
    add.s.i mode=1
    push.s "int32 1 + '2' mode 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    push.s "2"
    add.s.i mode=2
    push.s "int32 1 + '2' mode 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "5"
    conv.s.v
    push.i 2
    sub.i.v mode=1
    push.s "'5' - 2 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.d 3
    mul.d.v mode=1
    push.s "null * 3 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.d 1
    add.d.v mode=1
    push.s "undefined + 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.s "!"
    add.s.v mode=1
    push.s "o + '!' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1
    push.d 0
    div.d.d mode=1
    push.s "1 / 0 mode 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5
    push.i 0
    mod.i.d mode=1
    push.s "5 % 0 mode 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 5.5
    push.i -2
    mod.i.d mode=1
    push.s "5.5 % -2 mode 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; object comparisons
    push.i 1
    push.s "2"
    cmp.s.i objlt
    conv.b.v
    push.s "1 < '2' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "10"
    push.s "9"
    cmp.s.s objlt
    conv.b.v
    push.s "'10' < '9' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2
    call.i "@@Null@@", 0
    cmp.v.d objgt
    conv.b.v
    push.s "2 > null "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.i 1
    cmp.i.v objle
    conv.b.v
    push.s "undefined <= 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.i 1
    cmp.i.v objge
    conv.b.v
    push.s "undefined >= 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.v builtin.undefined
    cmp.v.v objeq
    conv.b.v
    push.s "null == undefined "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i "@@Null@@", 0
    push.v builtin.undefined
    cmp.v.v objseq
    conv.b.v
    push.s "null === undefined "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    push.s "1"
    cmp.s.i objeq
    conv.b.v
    push.s "1 == '1' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    push.s "1"
    cmp.s.i objsne
    conv.b.v
    push.s "1 !== '1' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1
    push.d 1
    cmp.d.i objseq
    conv.b.v
    push.s "int32 1 === 1.0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.s "[object Object]"
    cmp.s.v objeq
    conv.b.v
    push.s "o == '[object Object]' "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.v self.o
    cmp.v.v objne
    conv.b.v
    push.s "o != o "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "px"
    push.v self.o
    cmp.v.s in
    conv.b.v
    push.s "'px' in o "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "zz"
    push.v self.o
    cmp.v.s in
    conv.b.v
    push.s "'zz' in o "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; callbacks: [3, 1, 2].sort(compare), map, filter, reduce, forEach
    push.i 2
    conv.i.v
    push.i 1
    conv.i.v
    push.i 3
    conv.i.v
    call.i "@@NewArray@@", 3
    pop.v.v self.b
    push.i fn_compare
    conv.i.v
    call.i scr_fn, 1
    push.v self.b
    push.v self.b
    push.v objval.sort
    callv.v 1
    popz.v
    push.v self.b
    push.s "sorted "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i fn_times10
    conv.i.v
    call.i scr_fn, 1
    push.v self.b
    push.v self.b
    push.v objval.map
    callv.v 1
    push.s "map x 10 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i fn_above1
    conv.i.v
    call.i scr_fn, 1
    push.v self.b
    push.v self.b
    push.v objval.filter
    callv.v 1
    push.s "filter > 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 100
    conv.i.v
    push.i fn_sum
    conv.i.v
    call.i scr_fn, 1
    push.v self.b
    push.v self.b
    push.v objval.reduce
    callv.v 2
    push.s "reduce from 100 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pop.v.v global.total
    push.i fn_total
    conv.i.v
    call.i scr_fn, 1
    push.v self.b
    push.v self.b
    push.v objval.forEach
    callv.v 1
    popz.v
    push.v global.total
    push.s "forEach total "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
