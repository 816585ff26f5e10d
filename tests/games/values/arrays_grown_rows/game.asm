; Arrays grown element by element from a loop variable, a far write that
; leaves a gap, 2-D rows of different lengths written and read with the
; index computed (checked row and column) and given whole, copy on write
; between instance variables and a local (a grown row stays in the copy),
; and the array built-ins over them.

.game name="arrays_grown_rows" width=64 height=48

.include "../../lib/say.inc"

.include "../../lib/sayq.inc"


.object obj_main
.event create
    pushi.e 0
    pop.v.i self.i
grow_top:
    push.v self.i
    pushi.e 10
    cmp.i.v lt
    bf grow_end
    push.v self.i
    push.v self.i
    mul.v.v
    push.v self.i
    conv.v.i
    pop.v.v self.a[]
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b grow_top
grow_end:
    push.v self.a
    call.i array_length_1d, 1
    push.s "grown length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 9
    conv.i.v
    push.v self.a
    call.i array_get, 2
    push.s "grown a[9]: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "far"
    conv.s.v
    push.i 20
    pop.v.v self.a[]
    push.v self.a
    call.i array_length_1d, 1
    push.s "length after a far write: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 15
    conv.i.v
    push.v self.a
    call.i array_get, 2
    push.s "the gap reads 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.a
    call.i array_height_2d, 1
    push.s "height of a 1-D array: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 0
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.d 2.0
    conv.d.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 1
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.d 3.0
    conv.d.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 2
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.s "r2c0"
    conv.s.v
    pushi.e 2
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 0
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.s "r2c1"
    conv.s.v
    push.i 64001
    pop.v.v self.g[]
    push.s "r2c2"
    conv.s.v
    pushi.e 2
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 2
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.s "r2c3"
    conv.s.v
    push.i 64003
    pop.v.v self.g[]
    push.s "r2c4"
    conv.s.v
    pushi.e 2
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 4
    chkindex
    add.i.i
    pop.v.v self.g[]
    push.v self.g
    call.i array_height_2d, 1
    push.s "rows: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "row 0 length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "row 1 length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "row 2 length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "row 3 length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "row -1 length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.g
    call.i array_length_1d, 1
    push.s "length_1d of 2-D: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i array_get_2D, 3
    push.s "get_2D 2 4: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 64003
    conv.i.v
    push.v self.g
    call.i array_get, 2
    push.s "get by 2-D index: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 1
    chkindex
    add.i.i
    push.v self.g[]
    push.s "read 2 1 computed: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2
    push.v self.g[]
    push.s "read 0 2 constant: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.a
    pop.v.v self.b
    push.s "changed"
    conv.s.v
    push.i 0
    pop.v.v self.b[]
    pushi.e 0
    conv.i.v
    push.v self.a
    call.i array_get, 2
    push.s "a[0] after b[0] written: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.b
    call.i array_get, 2
    push.s "b[0]: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 30
    chkindex
    add.i.i
    pop.v.v self.b[]
    push.v self.b
    call.i array_length_1d, 1
    push.s "b grown: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.a
    call.i array_length_1d, 1
    push.s "a not grown: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a1"
    conv.s.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 1
    chkindex
    add.i.i
    pop.v.v self.a[]
    pushi.e 1
    conv.i.v
    push.v self.b
    call.i array_get, 2
    push.s "b[1] after a[1] written: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.a
    call.i array_get, 2
    push.s "a[1]: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.g
    pop.v.v self.h
    push.s "x"
    conv.s.v
    pushi.e 2
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 0
    chkindex
    add.i.i
    pop.v.v self.h[]
    push.d 7.0
    conv.d.v
    push.i 32007
    pop.v.v self.h[]
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.g
    call.i array_get_2D, 3
    push.s "g 2 0 after h 2 0 written: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.h
    call.i array_get_2D, 3
    push.s "h 2 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.h
    call.i array_length_2d, 2
    push.s "h row 1 grown: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.g
    call.i array_length_2d, 2
    push.s "g row 1 still empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.h
    call.i array_get_2D, 3
    push.s "h row 1 gap: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.a
    pop.v.v local.c
    push.s "L"
    conv.s.v
    pushi.e 0
    chkindex
    push.i 32000
    mul.i.i
    pushi.e 2
    chkindex
    add.i.i
    pop.v.v local.c[]
    pushi.e 2
    conv.i.v
    push.v self.a
    call.i array_get, 2
    push.s "a[2] after the local wrote: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.v local.c
    call.i array_get, 2
    push.s "local c[2]: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.a
    push.v self.a
    call.i array_equals, 2
    push.s "equals itself: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.b
    push.v self.a
    call.i array_equals, 2
    push.s "equals its copy after writes: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.000001
    conv.d.v
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    push.d 1.0
    conv.d.v
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    call.i array_equals, 2
    push.s "equals created: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    conv.d.v
    call.i math_set_epsilon, 1
    popz.v
    push.d 1.000001
    conv.d.v
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    push.d 1.0
    conv.d.v
    pushi.e 2
    conv.i.v
    call.i array_create, 2
    call.i array_equals, 2
    push.s "equals with epsilon 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1e-05
    conv.d.v
    call.i math_set_epsilon, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i array_create, 1
    call.i array_length_1d, 1
    push.s "create 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i array_create, 1
    call.i array_get, 2
    push.s "create 4 last: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "x"
    conv.s.v
    pushi.e 3
    conv.i.v
    call.i array_create, 2
    call.i array_get, 2
    push.s "create 3 x: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 5.0
    conv.d.v
    call.i array_length_1d, 1
    push.s "length of a number: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i array_get, 2
    push.s "get of a text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48 speed=30
.instance obj_main 0 0
