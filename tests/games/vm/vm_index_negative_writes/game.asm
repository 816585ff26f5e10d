; Element writes by one site from a loop whose indexes include -1 (row 0,
; column -1) and -32000 (row -1, column 0): the local write site (the
; quick local store) writes nothing for them and goes on; the instance
; write site reports its first such write with the row, the column and
; the array's bounds, which ends the game. Played with -noerrors, so no
; dialog is shown.
.game name="vm_index_negative_writes" width=64 height=48

.include "../../lib/say.inc"

.object obj_main
.event create
    pushi.e 0
    pushi.e 0
    pop.v.i self.ix[]
    pushi.e 1
    conv.i.v
    pushi.e 1
    pop.v.v self.ix[]
    pushi.e -1
    conv.i.v
    pushi.e 2
    pop.v.v self.ix[]
    push.i -32000
    conv.i.v
    pushi.e 3
    pop.v.v self.ix[]
    push.i 32001
    conv.i.v
    pushi.e 4
    pop.v.v self.ix[]
    ; a local written at ix[i] = 10 + i
    pushi.e 0
    pop.v.i local.i
local_loop:
    push.v local.i
    push.d 10
    add.d.v
    push.v local.i
    conv.v.i
    push.v self.ix[]
    conv.v.i
    pop.v.v local.a[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt local_loop
    push.v local.a
    push.s "local "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the same through an instance variable
    pushi.e 0
    pop.v.i local.i
self_loop:
    push.v local.i
    push.s "self write "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    push.d 20
    add.d.v
    push.v local.i
    conv.v.i
    push.v self.ix[]
    conv.v.i
    pop.v.v self.b[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt self_loop
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_main 0 0
