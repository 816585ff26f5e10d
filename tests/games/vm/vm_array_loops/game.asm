; Loops over arrays in the encodings a compiler may emit: tested at the top
; (the step, then a jump back to the test) or at the bottom, locals read by
; push.v local or by pushl.v, counters stepped by an int32 or a real, and a
; 2-D element's index made as row * 32000 + column by int32 or real
; arithmetic. The test suite plays it again through every instruction's
; handler alone, which must print the same. Its last read lies outside
; the array: the report of that read ends it.

.game name="vm_array_loops" width=320 height=240
.include "../../lib/say.inc"

; argument[1] * 10 + argument[0], read through the argument array by
; constant indexes
.script scr_pick args=2
    pushi.e 1
    push.v builtin.argument[]
    pushi.e 10
    mul.i.v
    push.i 0
    push.v builtin.argument[]
    add.v.v
    ret.v

.object obj_loops
.event create
    ; a[i, j] = i * 10 + j for i < 3, j < 4, both loops tested at the top
    pushi.e 0
    conv.i.v
    pop.v.v local.i
rows:
    push.v local.i
    pushi.e 3
    cmp.i.v lt
    bf rows_done
    pushi.e 0
    conv.i.v
    pop.v.v local.j
cols:
    push.v local.j
    pushi.e 4
    cmp.i.v lt
    bf cols_done
    push.v local.i
    pushi.e 10
    mul.i.v
    push.v local.j
    add.v.v
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    pop.v.v local.a[]
    push.v local.j
    pushi.e 1
    add.i.v
    pop.v.v local.j
    b cols
cols_done:
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    b rows
rows_done:
    ; "2-D sum 291": total += a[i, j] * (0.5 + j), the locals read by
    ; pushl.v, the rows stepped by typed arithmetic and tested at the top,
    ; the columns tested at the bottom
    pushi.e 0
    conv.i.v
    pop.v.v local.total
    pushi.e 0
    conv.i.v
    pop.v.v local.i
sum_rows:
    pushl.v i
    conv.v.i
    pushi.e 3
    cmp.i.i lt
    bf sum_done
    pushi.e 0
    conv.i.v
    pop.v.v local.j
sum_cols:
    pushl.v total
    pushl.v i
    conv.v.i
    push.i 32000
    mul.i.i
    pushl.v j
    conv.v.i
    add.i.i
    push.v local.a[]
    push.d 0.5
    pushl.v j
    conv.v.d
    add.d.d
    conv.d.v
    mul.v.v
    add.v.v
    pop.v.v local.total
    pushl.v j
    push.d 1.0
    add.d.v
    pop.v.v local.j
    pushl.v j
    pushi.e 4
    cmp.i.v lt
    bt sum_cols
    pushl.v i
    conv.v.i
    pushi.e 1
    add.i.i
    conv.i.v
    pop.v.v local.i
    b sum_rows
sum_done:
    pushl.v total
    push.s "2-D sum "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; the same element read with the index made in real arithmetic: a[2, 3]
    ; as 2 * 32000 (a value) + 3 (a local made a real), "a[2, 3] 23"
    pushi.e 3
    conv.i.v
    pop.v.v local.j
    pushi.e 2
    conv.i.v
    push.i 32000
    mul.i.v
    pushl.v j
    conv.v.d
    add.d.v
    conv.v.i
    push.v local.a[]
    push.s "a[2, 3] "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the index made by an int32 subtraction, 32006 - j: "a[1, 3] 13"
    push.i 32006
    pushl.v j
    conv.v.i
    sub.i.i
    push.v local.a[]
    push.s "a[1, 3] "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a loop of 5,000 turns, stepped by one and tested at the top: its
    ; jumps cross the branch count at which the window's messages are due,
    ; "turns 5000 sum 12497500"
    pushi.e 0
    conv.i.v
    pop.v.v local.k
    pushi.e 0
    conv.i.v
    pop.v.v local.s
turns:
    push.v local.k
    push.i 5000
    cmp.i.v lt
    bf turns_done
    push.v local.s
    pushl.v k
    conv.v.i
    add.i.v
    pop.v.v local.s
    push.v local.k
    pushi.e 1
    add.i.v
    pop.v.v local.k
    b turns
turns_done:
    push.v local.k
    call.i string, 1
    push.s " sum "
    add.s.v
    push.v local.s
    call.i string, 1
    add.v.v
    push.s "turns "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; the same step and jump back to a test of another local (the limit
    ; in a local, a real step): "halves 14"
    pushi.e 4
    conv.i.v
    pop.v.v local.n
    pushi.e 0
    conv.i.v
    pop.v.v local.k
    pushi.e 0
    conv.i.v
    pop.v.v local.s
halves:
    push.v local.k
    push.v local.n
    cmp.v.v lt
    bf halves_done
    push.v local.s
    push.v local.k
    add.v.v
    pop.v.v local.s
    push.v local.k
    push.d 0.5
    add.d.v
    pop.v.v local.k
    b halves
halves_done:
    push.v local.s
    push.s "halves "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; self's array through the same 2-D index, written and read back:
    ; self.g[1, 2] = 7.5; self.g[1, 2] + self.g[1, 0], "self.g 7.5"
    pushi.e 1
    conv.i.v
    pop.v.v local.i
    pushi.e 2
    conv.i.v
    pop.v.v local.j
    push.d 7.5
    conv.d.v
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    pop.v.v self.g[]
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    push.v self.g[]
    push.i 32000
    push.v self.g[]
    add.v.v
    push.s "self.g "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a copy shares its rows until written: b = a; b[1, 2] = 99 writes b's
    ; own copy, "a[1, 2] 12 b[1, 2] 99"
    push.v local.a
    pop.v.v local.b
    push.i 99
    conv.i.v
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    pop.v.v local.b[]
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    push.v local.a[]
    call.i string, 1
    push.s " b[1, 2] "
    add.s.v
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    push.v local.b[]
    call.i string, 1
    add.v.v
    push.s "a[1, 2] "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; elements read by constant indexes: a[0, 3], self.g[1, 2], a string
    ; element (its handler's) and two arguments, "constant indexes 3 7.50
    ; text 43"
    push.s "text"
    conv.s.v
    pushi.e 1
    pop.v.v local.c[]
    pushi.e 3
    push.v local.a[]
    call.i string, 1
    push.s " "
    add.s.v
    push.i 32002
    push.v self.g[]
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    pushi.e 1
    push.v local.c[]
    add.v.v
    push.s " "
    add.s.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    call.i scr_pick, 2
    call.i string, 1
    add.v.v
    push.s "constant indexes "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a global array: global.t[k] = k * k for k < 5, then t[2] + t[3] +
    ; t[4], "global squares 29"
    pushi.e 0
    conv.i.v
    pop.v.v local.k
squares:
    push.v local.k
    pushi.e 5
    cmp.i.v lt
    bf squares_done
    push.v local.k
    push.v local.k
    mul.v.v
    push.v local.k
    conv.v.i
    pop.v.v global.t[]
    push.v local.k
    pushi.e 1
    add.i.v
    pop.v.v local.k
    b squares
squares_done:
    pushi.e 2
    push.v global.t[]
    pushi.e 3
    push.v global.t[]
    add.v.v
    push.i 4
    push.v global.t[]
    add.v.v
    push.s "global squares "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a typed step whose jump back lands on an untyped test: "typed steps 6"
    pushi.e 0
    conv.i.v
    pop.v.v local.k
typed:
    push.v local.k
    pushi.e 6
    cmp.i.v lt
    bf typed_done
    pushl.v k
    conv.v.i
    pushi.e 1
    add.i.i
    conv.i.v
    pop.v.v local.k
    b typed
typed_done:
    push.v local.k
    push.s "typed steps "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a counter that is no real (an int64): every case gives the step to
    ; its handler, "int64 counter 10"
    push.l 0
    conv.l.v
    pop.v.v local.k
count64:
    push.v local.k
    pushi.e 10
    cmp.i.v lt
    bf count64_done
    push.v local.k
    pushi.e 1
    add.i.v
    pop.v.v local.k
    b count64
count64_done:
    push.v local.k
    push.s "int64 counter "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; a row past the array's: the read's own report, which ends the game
    pushi.e 5
    conv.i.v
    pop.v.v local.i
    push.v local.i
    conv.v.i
    push.i 32000
    mul.i.i
    push.v local.j
    conv.v.i
    add.i.i
    push.v local.a[]
    push.s "not reached "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main caption="loops" width=320 height=240 speed=30
.instance obj_loops 0 0
