; Code that pops more than it pushed. A script whose paths join with
; different depths runs checked and gives its result as before; a script
; that pops a value it was never given reports "VM stack underflow" (fatal:
; the game ends with -1) before it touches its caller's stack.
.game name="vm_stack_underflow" width=64 height=64

; One path leaves an extra value: the analysis cannot vouch for the join,
; and the script still never pops below its frame.
.script scr_joins args=0
    pushi.e 1
    conv.i.v
    push.b true
    bf join
    pushi.e 2
    conv.i.v
join:
    ret.v

; Pops twice what it pushed: the second pop would take its caller's value.
.script scr_pops_too_much args=0
    pushi.e 1
    conv.i.v
    popz.v
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_main
.event create
    push.s "joins gave "
    conv.s.v
    call.i scr_joins, 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "kept by the caller"
    conv.s.v
    call.i scr_pops_too_much, 0
    popz.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
