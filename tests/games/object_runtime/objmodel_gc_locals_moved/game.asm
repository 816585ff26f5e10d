; A function called through its value keeps its locals in its frame until
; it stores a text in one: they then move into a locals object, and their
; room stays laid below the frame. The loop after that makes 2,400,000
; objects that each hold an array of 64 values and keeps one in a thousand
; in a list; kept all at once the garbage would take more than two
; gigabytes, and the test runs the engine under an address-space limit far
; below that (outside sanitizer builds), so the run ends only if the
; collector, finding every value of that frame where its stack really
; starts, reclaims the garbage while the loop runs. The kept list is walked
; at the end: every node and its array are whole, and so is the text.
.game name="objmodel_gc_locals_moved" width=64 height=64 objectmodel=1 major=2

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; build(count): var kept = undefined; for (i = 0; i < count; i++) { o = {data:
; array_create(64, i), next: kept}; if (i % 1000 == 0) kept = o } return kept
.func fn_build args=1
.local bi o kept tag
    push.s "tag"
    conv.s.v
    pop.v.v local.tag
    call.i "@@Null@@", 0
    pop.v.v local.kept
    push.d 0
    conv.d.v
    pop.v.v local.bi
build_loop:
    push.v local.bi
    push.v arg.0
    cmp.v.v objlt
    bf build_done
    push.v local.kept
    push.s "next"
    conv.s.v
    push.v local.bi
    push.d 64
    conv.d.v
    call.i array_create, 2
    push.s "data"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    push.v local.bi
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
    push.v local.bi
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bi
    b build_loop
build_done:
    push.v local.tag
    push.s "text kept: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kept
    ret.v
; level(): {build: build}.build(2400000), then the kept list's length and
; the sum of its arrays' last elements
.func scr_level args=0
.local maker n count sum
    push.i fn_build
    conv.i.v
    call.i scr_ref, 1
    push.s "build"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.maker
    push.d 2400000
    conv.d.v
    push.s "build"
    conv.s.v
    push.v local.maker
    call.i scr_m1, 3
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
walk:
    push.v local.n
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
    push.v local.n
    push.v objval.data
    call.i array_get, 2
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.n
    push.v objval.next
    pop.v.v local.n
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
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    call.i scr_level, 0
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
