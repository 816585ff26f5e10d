; One quick local read site (push.l) in a script called from a loop: the
; first calls set the local before reading it, the last does not, and its
; read reports the local's name, id and index, which ends the game.
; Played with -noerrors, so no dialog is shown.
.game name="vm_unset_local_reads" width=64 height=48

.include "../../lib/say.inc"

; scr_read(set): if (set) v = 7 * set; return v
.script scr_read args=1
.local v
    push.v arg.0
    conv.v.b
    bf skip
    push.v arg.0
    push.d 7
    mul.d.v
    pop.v.v local.v
skip:
    pushl.v v
    ret.v

.object obj_main
.event create
    push.d 3
    pop.v.d self.n
loop:
    push.v self.n
    call.i scr_read, 1
    push.s "read with "
    conv.s.v
    push.v self.n
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    call.i scr_say, 2
    popz.v
    push.v self.n
    pushi.e 1
    sub.i.v
    pop.v.v self.n
    push.v self.n
    pushi.e 0
    cmp.i.v ge
    bt loop
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_main 0 0
