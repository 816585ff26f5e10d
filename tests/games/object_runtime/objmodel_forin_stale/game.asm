; A for-in iterator is a bare value code may copy into a variable: a copy
; kept after the loop deleted the iterator reads as a finished loop, and
; deleting it again does nothing, however often the copy is used.
.game name="objmodel_forin_stale" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_main
.event step
.local it keep name
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 4
    call.i "@@ForInIterator@@", 1
    pop.v.v local.it
    push.v local.it
    pop.v.v local.keep
    push.v local.it
    call.i "@@ForInIteratorGetNext@@", 1
    push.s "first name: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.it
    call.i "@@ForInIteratorDelete@@", 1
    popz.v
    push.v local.keep
    call.i "@@ForInIteratorGetNext@@", 1
    pop.v.v local.name
    push.v local.name
    call.i "@@typeof@@", 1
    push.s "the deleted loop's copy gives: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.keep
    call.i "@@ForInIteratorDelete@@", 1
    popz.v
    push.v local.keep
    call.i "@@ForInIteratorGetNext@@", 1
    call.i "@@typeof@@", 1
    push.s "and again after a second delete: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
