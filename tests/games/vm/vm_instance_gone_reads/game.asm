; One read site of v through a selector taken from the stack, run from a
; loop that hands it the object index and the ids of its two instances in
; turn, while the instances are destroyed one after the other between the
; passes: the object index reads its first instance still alive, and once
; none is left the read reports the object, which ends the game. Played
; with -noerrors, so no dialog is shown.
.game name="vm_instance_gone_reads" width=64 height=48

.include "../../lib/say.inc"

.object obj_holder
.event create
    push.v self.id
    push.i 100000
    conv.i.v
    sub.v.v
    push.d 10
    mul.d.v
    pop.v.v self.v

.object obj_main
.event create
    ; selectors of the passes: obj_holder, 100001, obj_holder, 100002, obj_holder
    push.i obj_holder
    conv.i.v
    pushi.e 0
    pop.v.v self.sel[]
    push.i 100001
    conv.i.v
    pushi.e 1
    pop.v.v self.sel[]
    push.i obj_holder
    conv.i.v
    pushi.e 2
    pop.v.v self.sel[]
    push.i 100002
    conv.i.v
    pushi.e 3
    pop.v.v self.sel[]
    push.i obj_holder
    conv.i.v
    pushi.e 4
    pop.v.v self.sel[]
    pushi.e 0
    pop.v.i local.i
pass:
    ; after the passes 1 and 3 the instance just read is destroyed
    push.v local.i
    pushi.e 2
    cmp.i.v eq
    bt destroy_first
    push.v local.i
    pushi.e 4
    cmp.i.v eq
    bt destroy_second
    b read
destroy_first:
    push.i 100001
    pushenv destroy_first_end
    call.i instance_destroy, 0
    popz.v
destroy_first_end:
    popenv destroy_first
    push.s "100001 destroyed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b read
destroy_second:
    push.i 100002
    pushenv destroy_second_end
    call.i instance_destroy, 0
    popz.v
destroy_second_end:
    popenv destroy_second
    push.s "100002 destroyed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
read:
    push.v local.i
    conv.v.i
    push.v self.sel[]
    conv.v.i
    push.v stack.v
    push.s "read "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 5
    cmp.i.v lt
    bt pass
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_holder 0 0 id=100001
.instance obj_holder 0 0 id=100002
.instance obj_main 0 0 id=100003
