; A global array's elements read and written with the index pushed in each
; form a compiler emits (a local made int32, push.l, an argument, a
; constant, typed arithmetic), read into locals, compared, and written over
; texts and through a second holder of the same array (which gets its own
; copy); then an insertion sort over a global array in values and in typed
; form, whose checksums must agree.
.game name="vm_global_element_forms" width=64 height=64
.include "../../lib/say.inc"

; scr_get(i): global.a[i] through the argument
.script scr_get args=1
    push.v arg.0
    conv.v.i
    push.v global.a[]
    pop.v.v local.v
    push.v local.v
    ret.v

.object obj_main
.event create
    ; a[i] = i * 10 for i < 6, by a local index
    pushi.e 0
    conv.i.v
    pop.v.v local.i
fill:
    push.v local.i
    pushi.e 10
    mul.i.v
    push.v local.i
    conv.v.i
    pop.v.v global.a[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 6
    cmp.i.v lt
    bt fill
    ; reads: a local index, push.l, a constant, an argument, typed i + 1
    pushi.e 2
    conv.i.v
    pop.v.v local.i
    push.v local.i
    conv.v.i
    push.v global.a[]
    pushl.v i
    conv.v.i
    push.v global.a[]
    add.v.v
    pushi.e 3
    push.v global.a[]
    add.v.v
    push.v local.i
    conv.v.i
    pushi.e 1
    add.i.i
    push.v global.a[]
    add.v.v
    push.s "a[2] + a[2] + a[3] + a[3] = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i scr_get, 1
    push.s "a[5] through an argument "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a text in a[4]: read into a local and through the element's push
    push.s "four"
    conv.s.v
    pushi.e 4
    conv.i.v
    pop.v.v local.k
    push.v local.k
    conv.v.i
    pop.v.v global.a[]
    push.v local.k
    conv.v.i
    push.v global.a[]
    pop.v.v local.t
    push.v local.t
    push.s "text read into a local "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.k
    conv.v.i
    push.v global.a[]
    push.s "text pushed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a number over the text, then b = a and b[1] = -1: a keeps its 10
    pushi.e 44
    conv.i.v
    push.v local.k
    conv.v.i
    pop.v.v global.a[]
    push.v global.a
    pop.v.v global.b
    pushi.e -1
    conv.i.v
    pushi.e 1
    conv.i.v
    pop.v.v local.k
    push.v local.k
    conv.v.i
    pop.v.v global.b[]
    push.v global.a
    push.s "a "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.b
    push.s "b "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; an element past the end is the handler's report-free growth: a[8] = 8
    pushi.e 8
    conv.i.v
    pop.v.v local.k
    push.v local.k
    push.v local.k
    conv.v.i
    pop.v.v global.a[]
    push.v global.a
    push.s "grown "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the sorts: 40 numbers (a Park-Miller sequence mod 1000) sorted by
    ; insertion in global.s, once in values, once typed; the checksum
    ; c = (31 c + v) mod 1000003 of each
    push.d 12345.0
    conv.d.v
    pop.v.v local.seed
    push.d 0.0
    conv.d.v
    pop.v.v local.i
fill_v:
    push.v local.i
    push.d 40.0
    conv.d.v
    cmp.v.v lt
    bf filled_v
    push.v local.seed
    push.d 16807.0
    conv.d.v
    mul.v.v
    push.d 2147483647.0
    conv.d.v
    mod.v.v
    pop.v.v local.seed
    push.v local.seed
    push.d 1000.0
    conv.d.v
    mod.v.v
    push.v local.i
    conv.v.i
    pop.v.v global.s[]
    push.v local.i
    push.d 1.0
    conv.d.v
    add.v.v
    pop.v.v local.i
    b fill_v
filled_v:
    push.d 1.0
    conv.d.v
    pop.v.v local.i
outer_v:
    push.v local.i
    push.d 40.0
    conv.d.v
    cmp.v.v lt
    bf sorted_v
    push.v local.i
    conv.v.i
    push.v global.s[]
    pop.v.v local.v
    push.v local.i
    push.d 1.0
    conv.d.v
    sub.v.v
    pop.v.v local.j
inner_v:
    push.v local.j
    push.d 0.0
    conv.d.v
    cmp.v.v lt
    bt place_v
    push.v local.j
    conv.v.i
    push.v global.s[]
    push.v local.v
    cmp.v.v le
    bt place_v
    push.v local.j
    conv.v.i
    push.v global.s[]
    push.v local.j
    push.d 1.0
    conv.d.v
    add.v.v
    conv.v.i
    pop.v.v global.s[]
    push.v local.j
    push.d 1.0
    conv.d.v
    sub.v.v
    pop.v.v local.j
    b inner_v
place_v:
    push.v local.v
    push.v local.j
    push.d 1.0
    conv.d.v
    add.v.v
    conv.v.i
    pop.v.v global.s[]
    push.v local.i
    push.d 1.0
    conv.d.v
    add.v.v
    pop.v.v local.i
    b outer_v
sorted_v:
    push.d 0.0
    conv.d.v
    pop.v.v local.c
    push.d 0.0
    conv.d.v
    pop.v.v local.i
sum_v:
    push.v local.i
    push.d 40.0
    conv.d.v
    cmp.v.v lt
    bf summed_v
    push.v local.c
    push.d 31.0
    conv.d.v
    mul.v.v
    push.v local.i
    conv.v.i
    push.v global.s[]
    add.v.v
    push.d 1000003.0
    conv.d.v
    mod.v.v
    pop.v.v local.c
    push.v local.i
    push.d 1.0
    conv.d.v
    add.v.v
    pop.v.v local.i
    b sum_v
summed_v:
    push.v local.c
    push.s "sorted, values, checksum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.s
    push.s "sorted "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 12345
    conv.i.v
    pop.v.v local.seed
    pushi.e 0
    conv.i.v
    pop.v.v local.i
fill_t:
    push.v local.i
    pushi.e 40
    cmp.i.v lt
    bf filled_t
    push.v local.seed
    pushi.e 16807
    mul.i.v
    push.i 2147483647
    mod.i.v
    pop.v.v local.seed
    push.v local.seed
    pushi.e 1000
    mod.i.v
    pushl.v i
    conv.v.i
    pop.v.v global.s[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b fill_t
filled_t:
    pushi.e 1
    conv.i.v
    pop.v.v local.i
outer_t:
    push.v local.i
    pushi.e 40
    cmp.i.v lt
    bf sorted_t
    pushl.v i
    conv.v.i
    push.v global.s[]
    pop.v.v local.v
    push.v local.i
    pushi.e 1
    sub.i.v
    pop.v.v local.j
inner_t:
    push.v local.j
    pushi.e 0
    cmp.i.v lt
    bt place_t
    pushl.v j
    conv.v.i
    push.v global.s[]
    push.v local.v
    cmp.v.v le
    bt place_t
    pushl.v j
    conv.v.i
    push.v global.s[]
    push.v local.j
    conv.v.i
    pushi.e 1
    add.i.i
    pop.v.v global.s[]
    push.v local.j
    pushi.e 1
    sub.i.v
    pop.v.v local.j
    b inner_t
place_t:
    push.v local.v
    push.v local.j
    conv.v.i
    pushi.e 1
    add.i.i
    pop.v.v global.s[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b outer_t
sorted_t:
    pushi.e 0
    conv.i.v
    pop.v.v local.c
    pushi.e 0
    conv.i.v
    pop.v.v local.i
sum_t:
    push.v local.i
    pushi.e 40
    cmp.i.v lt
    bf summed_t
    push.v local.c
    pushi.e 31
    mul.i.v
    pushl.v i
    conv.v.i
    push.v global.s[]
    add.v.v
    push.i 1000003
    mod.i.v
    pop.v.v local.c
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b sum_t
summed_t:
    push.v local.c
    push.s "sorted, typed, checksum "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.s
    push.s "sorted "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
