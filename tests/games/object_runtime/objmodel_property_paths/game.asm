; Property reads and writes of script objects where the own data property
; is not the whole story: properties found on prototypes (one and two
; levels up), writes that make own properties, an accessor on a prototype
; reached through the object selector and through the key selector, frozen
; and non-extensible objects, and a loop over an Array mixing objects with
; own, inherited and accessor properties read and written through the
; object selector.
.game name="objmodel_property_paths" width=64 height=64 objectmodel=1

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
; scr_object_call(name, argument): Object[name](argument)
.func scr_object_call args=2
    push.v arg.1
    call.i "@@GlobalScope@@", 0
    push.v objval.Object
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v objval.Object
    push.v keyval.k
    callv.v 1
    ret.v
; getter: this.hidden * 10
.func fn_get_v args=0
    call.i "@@This@@", 0
    push.v objval.hidden
    push.i 10
    conv.i.v
    mul.v.v mode=1
    ret.v
; setter: this.hidden = value + 1
.func fn_set_v args=1
    push.v arg.0
    push.i 1
    conv.i.v
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.hidden
    pushi.e 0
    conv.i.v
    ret.v
; getter: 5
.func fn_five args=0
    push.i 5
    conv.i.v
    ret.v
; scr_sum_px(): sum of self.arr[i].px for i <= 100
.func scr_sum_px args=0
    push.d 0
    pop.v.d local.s
    pushi.e 0
    pop.v.i local.i
sum_loop:
    push.v local.s
    push.v local.i
    push.v self.arr
    push.v keyval.k
    push.v objval.px
    add.v.v mode=1
    pop.v.v local.s
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 100
    cmp.i.v le
    bt sum_loop
    push.v local.s
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; proto = { px: 1, speed: 2 }; o = Object.create(proto)
    push.i 2
    conv.i.v
    push.s "speed"
    conv.s.v
    push.i 1
    conv.i.v
    push.s "px"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.proto
    push.v self.proto
    push.s "create"
    conv.s.v
    call.i scr_object_call, 2
    pop.v.v self.o
    push.v self.o
    push.v objval.px
    push.s "inherited o.px "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "inherited o['speed'] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    conv.i.v
    push.v self.o
    pop.v.v objval.px
    push.i 7
    conv.i.v
    push.s "speed"
    conv.s.v
    push.v self.o
    pop.v.v keyval.k
    push.v self.o
    push.v objval.px
    push.s "own o.px "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.o
    push.v objval.speed
    push.s "own o.speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.proto
    push.v objval.px
    push.s "proto.px "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.proto
    push.v objval.speed
    push.s "proto.speed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; two levels: c = Object.create(Object.create(proto))
    push.v self.proto
    push.s "create"
    conv.s.v
    call.i scr_object_call, 2
    push.s "create"
    conv.s.v
    call.i scr_object_call, 2
    push.v objval.px
    push.s "two levels up px "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; an accessor v on a prototype: o2.v = 4, o2['v'] = 6
    push.i fn_get_v
    conv.i.v
    call.i scr_fn, 1
    push.i fn_set_v
    conv.i.v
    call.i scr_fn, 1
    call.i "@@NewProperty@@", 2
    push.s "v"
    conv.s.v
    push.i 0
    conv.i.v
    push.s "hidden"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.proto2
    push.v self.proto2
    push.s "create"
    conv.s.v
    call.i scr_object_call, 2
    pop.v.v self.o2
    push.i 4
    conv.i.v
    push.v self.o2
    pop.v.v objval.v
    push.v self.o2
    push.v objval.v
    push.s "o2.v after o2.v = 4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 6
    conv.i.v
    push.s "v"
    conv.s.v
    push.v self.o2
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v self.o2
    push.v keyval.k
    push.s "o2['v'] after o2['v'] = 6 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.proto2
    push.v objval.hidden
    push.s "proto2.hidden "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; frozen f = { a: 1 }: no write changes it
    push.i 1
    conv.i.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.f
    push.v self.f
    push.s "freeze"
    conv.s.v
    call.i scr_object_call, 2
    popz.v
    push.i 2
    conv.i.v
    push.v self.f
    pop.v.v objval.a
    push.i 3
    conv.i.v
    push.s "a"
    conv.s.v
    push.v self.f
    pop.v.v keyval.k
    push.i 4
    conv.i.v
    push.v self.f
    pop.v.v objval.b
    push.v self.f
    push.v objval.a
    push.s "frozen f.a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    push.v objval.b
    push.s "frozen f.b "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; non-extensible p = { a: 1 }: the existing property changes, no new one
    push.i 1
    conv.i.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.p
    push.v self.p
    push.s "preventExtensions"
    conv.s.v
    call.i scr_object_call, 2
    popz.v
    push.i 2
    conv.i.v
    push.v self.p
    pop.v.v objval.a
    push.i 9
    conv.i.v
    push.v self.p
    pop.v.v objval.q
    push.v self.p
    push.v objval.a
    push.s "non-extensible p.a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.p
    push.v objval.q
    push.s "non-extensible p.q "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; arr: even i { px: i }, odd i Object.create(protoI) with px 1000,
    ; element 100 an object whose px is a getter giving 5
    push.i 1000
    conv.i.v
    push.s "px"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.protoI
    call.i "@@NewArray@@", 0
    pop.v.v self.arr
    pushi.e 0
    pop.v.i local.i
fill:
    push.v local.i
    pushi.e 2
    mod.i.v
    pushi.e 0
    cmp.i.v eq
    bf fill_odd
    push.v local.i
    push.s "px"
    conv.s.v
    call.i "@@NewObject@@", 2
    b fill_store
fill_odd:
    push.v self.protoI
    push.s "create"
    conv.s.v
    call.i scr_object_call, 2
fill_store:
    push.v local.i
    push.v self.arr
    pop.v.v keyval.k
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 100
    cmp.i.v lt
    bt fill
    push.i fn_five
    conv.i.v
    call.i scr_fn, 1
    push.v builtin.undefined
    call.i "@@NewProperty@@", 2
    push.s "px"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.i 100
    conv.i.v
    push.v self.arr
    pop.v.v keyval.k
    ; sum of arr[i].px for i <= 100
    call.i scr_sum_px, 0
    push.s "sum of px "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; arr[i].px += 1 for i < 100
    pushi.e 0
    pop.v.i local.i
bump:
    push.v local.i
    push.v self.arr
    push.v keyval.k
    push.v objval.px
    push.i 1
    conv.i.v
    add.v.v mode=1
    push.v local.i
    push.v self.arr
    push.v keyval.k
    pop.v.v objval.px
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 100
    cmp.i.v lt
    bt bump
    call.i scr_sum_px, 0
    push.s "sum of px after += 1 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.protoI
    push.v objval.px
    push.s "protoI.px "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
