; A game-style loop: scr_turns(count, reading) runs `count` turns of a
; counter, a sum and a position that wraps, and, when `reading`, one
; q = inst.x through an instance id held in a local. The step runs
; 1,000,000 plain turns and then 1,000,000 reading ones. run.sh plays it with
; either count set to 0 (the lines marked "; plain turns" and "; read
; turns") and takes the processor time each adds.
.game name="held_id_loop" width=64 height=64

.script scr_turns args=2
.local n s px inst q
    push.i 100002
    conv.i.v
    pop.v.v local.inst
    push.i 0
    conv.i.v
    pop.v.v local.n
    push.i 0
    conv.i.v
    pop.v.v local.s
    push.i 0
    conv.i.v
    pop.v.v local.px
top:
    push.v local.n
    push.v builtin.argument0
    cmp.v.v lt
    bf done
    push.v local.s
    push.v local.n
    add.v.v
    pop.v.v local.s
    push.v local.px
    push.i 3
    add.i.v
    pop.v.v local.px
    push.v local.px
    push.i 640
    cmp.i.v gt
    bf wrapped
    push.i 0
    conv.i.v
    pop.v.v local.px
wrapped:
    push.v builtin.argument1
    push.i 0
    cmp.i.v ne
    bf next
    push.v local.inst
    conv.v.i
    push.v stack.x
    pop.v.v local.q
next:
    push.v local.n
    push.i 1
    add.i.v
    pop.v.v local.n
    b top
done:
    push.v local.s
    ret.v

.object obj_unit
.object obj_main
.event step
    push.i 0
    conv.i.v
    push.i 1000000 ; plain turns
    conv.i.v
    call.i scr_turns, 2
    call.i show_debug_message, 1
    popz.v
    push.i 1
    conv.i.v
    push.i 1000000 ; read turns
    conv.i.v
    call.i scr_turns, 2
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_loop width=64 height=64 speed=60
.instance obj_main 0 0
.instance obj_unit 5 0
