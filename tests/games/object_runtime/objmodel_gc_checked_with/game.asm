; A long loop inside a with-block over two instances, in code that runs on
; the checked handlers (it reads through an instance id held in a
; variable). Each pass makes 600,000 objects that each hold an array of
; 64 values and keeps one in a thousand in a list held by a local. Kept all
; at once the garbage would take more than a gigabyte; the test runs the
; engine under an address-space limit below that (outside sanitizer
; builds), so the run ends only if the garbage is reclaimed while the loop
; runs, with the with-record (first one instance still to visit, then
; none) on the checked frame's stack. The kept list is walked at the end,
; and self and other are those the records saved.
.game name="objmodel_gc_checked_with" width=64 height=64 objectmodel=1 major=2

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_pair
.object obj_main
.event step
.local kept i o count sum
    push.v self.target
    conv.v.i
    push.v stack.tag
    pop.v.v self.seen
    call.i "@@Null@@", 0
    pop.v.v local.kept
    push.i obj_pair
    pushenv w_end
w_start:
    push.d 0
    conv.d.v
    pop.v.v local.i
build_loop:
    push.v local.i
    push.d 600000
    conv.d.v
    cmp.v.v objlt
    bf build_done
    push.v local.kept
    push.s "next"
    conv.s.v
    push.v local.i
    push.d 64
    conv.d.v
    call.i array_create, 2
    push.s "data"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.v local.i
    push.d 1000
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf build_next
    push.v local.o
    pop.v.v local.kept
build_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b build_loop
build_done:
    push.v other.tag
    push.s "pass done in "
    conv.s.v
    push.v self.tag
    add.v.v mode=1
    push.s ", other "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
w_end:
    popenv w_start
    push.v self.tag
    push.s "after the with, self "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
walk:
    push.v local.kept
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf walked
    push.v local.count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    push.v local.sum
    pushi.e 63
    conv.i.v
    push.v local.kept
    push.v objval.data
    call.i array_get, 2
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.kept
    push.v objval.next
    pop.v.v local.kept
    b walk
walked:
    push.v local.count
    push.s "kept nodes: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.sum
    push.s "sum of their arrays' last values: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
.instancecode
    push.s "main"
    pop.v.s self.tag
    push.i 100002
    conv.i.v
    pop.v.v self.target
.instance obj_pair 0 0
.instancecode
    push.s "p1"
    pop.v.s self.tag
.instance obj_pair 0 0
.instancecode
    push.s "p2"
    pop.v.s self.tag
