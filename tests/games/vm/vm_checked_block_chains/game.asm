; Scripts the stack analysis cannot vouch for (each starts with a join of
; different depths) run checked, block after block: through branches and
; loops, into the scripts they call and back to their callers, recursively.
; Their results are those of vouched code, and a built-in call that reads
; an item of the wrong type, met on the third turn of a loop after many
; blocks ran back to back, is still refused where it stands ("VM stack type
; mismatch", fatal: exit -1).
.game name="vm_checked_block_chains" width=64 height=64

.include "../../lib/say.inc"

; fib(n), recursively; the join leaves a number under every result.
.script scr_fib args=1
    pushi.e 7
    conv.i.v
    push.b true
    bf fib_join
    pushi.e 8
    conv.i.v
fib_join:
    popz.v
    push.v arg.0
    pushi.e 2
    cmp.i.v lt
    bf fib_rec
    push.v arg.0
    ret.v
fib_rec:
    push.v arg.0
    pushi.e 1
    sub.i.v
    call.i scr_fib, 1
    push.v arg.0
    pushi.e 2
    sub.i.v
    call.i scr_fib, 1
    add.v.v
    ret.v

; arg0 * 2 + 1, called at every turn of scr_loop
.script scr_step args=1
    push.b true
    bt step_join
    pushi.e 9
    conv.i.v
step_join:
    push.v arg.0
    pushi.e 2
    mul.i.v
    pushi.e 1
    add.i.v
    ret.v

; the sum of scr_step(i) for i < arg0, with a string built on the way
.script scr_loop args=1
    push.b false
    bt loop_join
    pushi.e 3
    conv.i.v
loop_join:
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.sum
    push.s ""
    pop.v.s local.text
loop_turn:
    push.v local.sum
    push.v local.i
    call.i scr_step, 1
    add.v.v
    pop.v.v local.sum
    push.v local.text
    push.s "x"
    conv.s.v
    add.v.v
    pop.v.v local.text
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.v arg.0
    cmp.v.v lt
    bt loop_turn
    push.v local.text
    call.i string_length, 1
    push.v local.sum
    add.v.v
    ret.v

; Hands a value to a built-in at every turn; on the third the item there is
; a string.
.script scr_third_turn args=0
    push.b true
    bf third_join
    pushi.e 5
    conv.i.v
third_join:
    pushi.e 0
    pop.v.i local.i
third_turn:
    push.v local.i
    pushi.e 2
    cmp.i.v eq
    bf third_plain
    push.s "text"
    b third_joined
third_plain:
    pushi.e 1
    conv.i.v
third_joined:
    call.i string_length, 1
    popz.v
    push.v local.i
    push.s "turn done: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt third_turn
    pushi.e 0
    conv.i.v
    ret.v

.object obj_main
.event create
    pushi.e 20
    conv.i.v
    call.i scr_fib, 1
    push.s "fib(20) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1000
    conv.i.v
    call.i scr_loop, 1
    push.s "loop gave "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i scr_third_turn, 0
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
