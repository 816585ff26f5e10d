; Local reads of an object-model game in a function called from a loop:
; the local selector's read of a local never set gives an unset value
; without a report (typeof calls it "undefined"), while the quick local
; read (push.l) of the same unset local reports its name, id and index,
; which ends the game. Earlier calls set the local first and read it
; both ways. Played with -noerrors, so no dialog is shown.
.game name="objmodel_unset_local_reads" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function read(n) { if (n > 0) v = n * 7; show(typeof v, v); return v }
.func scr_read args=1
.local v
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf skip
    push.v arg.0
    push.d 7
    conv.d.v
    mul.v.v mode=1
    pop.v.v local.v
skip:
    push.v local.v
    call.i "@@typeof@@", 1
    push.s "typeof v: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushl.v v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local n r
    push.d 2
    conv.d.v
    pop.v.v local.n
loop:
    push.v local.n
    call.i "@@This@@", 0
    push.i scr_read
    conv.i.v
    call.i scr_ref, 1
    callv.v 1
    push.s "read: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.n
    push.d 1
    conv.d.v
    sub.v.v mode=1
    pop.v.v local.n
    push.v local.n
    push.d 0
    conv.d.v
    cmp.v.v objge
    bt loop
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
