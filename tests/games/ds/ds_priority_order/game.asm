; The order a priority queue gives its entries up in, long enough for the
; heaps it keeps: exact ties among whole priorities, priorities nearer to
; each other than the precision, and a queue holding texts and bools among
; its reals, each drained by delete_min and delete_max in turn with adds in
; between (the values tell the entries apart).
.game name="ds_priority_order" width=64 height=64

; adds argument1 entries, values argument3 + i, priorities
; (next Park-Miller number mod argument2) * argument4
.script scr_fill args=5
    push.d 0
    conv.d.v
    pop.v.v local.i
fill_top:
    push.v local.i
    push.v arg.1
    cmp.v.v lt
    bf fill_done
    push.v global.s
    push.d 16807
    conv.d.v
    mul.v.v
    push.d 2147483647
    conv.d.v
    mod.v.v
    pop.v.v global.s
    push.v global.s
    push.v arg.2
    mod.v.v
    push.v arg.4
    mul.v.v
    push.v arg.3
    push.v local.i
    add.v.v
    push.v arg.0
    call.i ds_priority_add, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b fill_top
fill_done:
    pushi.e 0
    conv.i.v
    ret.v

; argument1 turns of: one entry added (as scr_fill, values from 500) every
; third turn, then delete_min on even turns and delete_max on odd ones;
; prints the values given up
.script scr_drain args=3
    push.s ""
    conv.s.v
    pop.v.v local.out
    push.d 0
    conv.d.v
    pop.v.v local.k
drain_top:
    push.v local.k
    push.v arg.1
    cmp.v.v lt
    bf drain_done
    push.v local.k
    push.d 3
    conv.d.v
    mod.v.v
    push.d 0
    conv.d.v
    cmp.v.v eq
    bf drain_take
    push.d 1
    conv.d.v
    push.v local.k
    push.d 500
    conv.d.v
    add.v.v
    push.v arg.2
    push.d 1
    conv.d.v
    push.v arg.0
    call.i scr_fill, 5
    popz.v
drain_take:
    push.v local.k
    push.d 2
    conv.d.v
    mod.v.v
    push.d 0
    conv.d.v
    cmp.v.v eq
    bf drain_max
    push.v arg.0
    call.i ds_priority_delete_min, 1
    b drain_got
drain_max:
    push.v arg.0
    call.i ds_priority_delete_max, 1
drain_got:
    call.i string, 1
    push.s " "
    conv.s.v
    add.v.v
    push.v local.out
    add.v.v
    pop.v.v local.out
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.k
    b drain_top
drain_done:
    push.v local.out
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_main
.event create
    push.d 4242
    conv.d.v
    pop.v.v global.s
    call.i ds_priority_create, 0
    pop.v.v local.p

    ; whole priorities 0 .. 12: exact ties
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.d 13
    conv.d.v
    push.d 60
    conv.d.v
    push.v local.p
    call.i scr_fill, 5
    popz.v
    push.v local.p
    call.i ds_priority_find_min, 1
    call.i show_debug_message, 1
    popz.v
    push.v local.p
    call.i ds_priority_find_max, 1
    call.i show_debug_message, 1
    popz.v
    push.d 13
    conv.d.v
    push.d 80
    conv.d.v
    push.v local.p
    call.i scr_drain, 3
    popz.v

    ; quarter steps with a precision of 0.3: neighbours count as equal
    push.d 0.3
    conv.d.v
    call.i ds_set_precision, 1
    popz.v
    push.d 0.25
    conv.d.v
    push.d 100
    conv.d.v
    push.d 9
    conv.d.v
    push.d 40
    conv.d.v
    push.v local.p
    call.i scr_fill, 5
    popz.v
    push.d 9
    conv.d.v
    push.d 60
    conv.d.v
    push.v local.p
    call.i scr_drain, 3
    popz.v
    push.d 0.00000001
    conv.d.v
    call.i ds_set_precision, 1
    popz.v

    ; a text and a bool among the reals
    push.d 1
    conv.d.v
    push.d 200
    conv.d.v
    push.d 7
    conv.d.v
    push.d 30
    conv.d.v
    push.v local.p
    call.i scr_fill, 5
    popz.v
    push.s "5"
    conv.s.v
    push.s "text five"
    conv.s.v
    push.v local.p
    call.i ds_priority_add, 3
    popz.v
    push.b true
    conv.b.v
    push.s "bool"
    conv.s.v
    push.v local.p
    call.i ds_priority_add, 3
    popz.v
    push.s "bool"
    conv.s.v
    push.v local.p
    call.i ds_priority_find_priority, 2
    call.i show_debug_message, 1
    popz.v
    push.d 7
    conv.d.v
    push.d 50
    conv.d.v
    push.v local.p
    call.i scr_drain, 3
    popz.v
    push.v local.p
    call.i ds_priority_size, 1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
