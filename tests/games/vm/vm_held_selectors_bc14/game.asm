; Reads, writes and compound assignments through stack selectors
; (lib/vm_held_selectors_body.inc) in a game of bytecode 14: the older code
; layout and opcode numbering, without pushi, so the self compound
; assignments push their selector with push.e.
.game name="vm_held_selectors_bc14" width=64 height=64 bytecode=14
.include "../../lib/vm_held_selectors_body.inc"
; hp += 5; arr[2] += 3 on self: push.e -1; dup.i 0; push.v stack.hp; ...
.script scr_self_compound args=0
    push.e -1
    dup.i 0
    push.v stack.hp
    push.e 5
    add.i.v
    pop.i.v stack.hp
    push.e -1
    push.e 2
    dup.i 1
    push.v stack.arr[]
    push.e 3
    add.i.v
    pop.i.v stack.arr[]
    push.i 0
    conv.i.v
    ret.v
