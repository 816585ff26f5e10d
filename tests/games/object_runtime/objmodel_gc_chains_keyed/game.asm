; Chains of five thousand script objects made every frame, by literals on
; odd frames and by constructors on even ones, each node holding a number, a
; text and an Array; as long a chain of garbage beside them each frame. Each
; frame walks the chain kept from the frame before, and the last frame walks
; two chains made on the first one and kept only by a ds list and a ds map:
; every node is there with its properties whole.
.game name="objmodel_gc_chains_keyed" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    push.d 0
    conv.d.v
    pop.v.v global.frame
.event step
    push.v global.frame
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.frame
    push.v global.frame
    push.d 7
    conv.d.v
    cmp.v.v objeq
    bt L2
    ; the chain made last frame, after this frame's garbage of earlier frames was collected
    push.v global.frame
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bt L3
    push.v global.head
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.bad
    L4:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L5
    push.v local.count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    push.v local.sum
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.s "s"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.s "n"
    conv.s.v
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    push.s "arr"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L6
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L6:
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b L4
    L5:
    push.s "count="
    conv.s.v
    push.v local.count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    push.s "kept chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    L3:
    ; a new chain, made by literals on odd frames and by constructors on even ones
    push.v global.frame
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bt L7
    call.i "@@Null@@", 0
    pop.v.v local.h
    push.d 0
    conv.d.v
    pop.v.v local.i
    L9:
    push.v local.i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L10
    push.v global.frame
    push.d 100000
    conv.d.v
    mul.v.v mode=1
    push.v local.i
    add.v.v mode=1
    pop.v.v local.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 1
    pop.v.v local.node
    push.v local.h
    push.s "next"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.v local.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    push.s "arr"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.s "n"
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.v
    push.s "v"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.node
    pop.v.v local.h
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L9
    L10:
    b L8
    L7:
    call.i "@@Null@@", 0
    pop.v.v local.h
    push.d 0
    conv.d.v
    pop.v.v local.i
    L11:
    push.v local.i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L12
    push.v global.frame
    push.d 100000
    conv.d.v
    mul.v.v mode=1
    push.v local.i
    add.v.v mode=1
    pop.v.v local.v
    push.v local.h
    push.s "next"
    conv.s.v
    push.v local.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.v local.v
    call.i "@@NewArray@@", 2
    push.s "arr"
    conv.s.v
    push.s "n"
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 8
    pop.v.v local.h
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L11
    L12:
    L8:
    push.v local.h
    pop.v.v global.head
    ; garbage: a long chain nothing keeps
    call.i "@@Null@@", 0
    pop.v.v local.g
    push.d 0
    conv.d.v
    pop.v.v local.i
    L13:
    push.v local.i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L14
    push.d 0
    conv.d.v
    push.v local.i
    add.v.v mode=1
    pop.v.v local.v
    push.v local.g
    push.s "next"
    conv.s.v
    push.v local.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.v local.v
    call.i "@@NewArray@@", 2
    push.s "arr"
    conv.s.v
    push.s "n"
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 8
    pop.v.v local.g
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L13
    L14:
    call.i "@@Null@@", 0
    pop.v.v local.g
    ; on the first frame one chain is kept only by a ds list and one only by a ds map
    push.v global.frame
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf L15
    call.i ds_list_create, 0
    pop.v.v global.keep
    push.v local.h
    push.v global.keep
    call.i ds_list_add, 2
    popz.v
    call.i "@@Null@@", 0
    pop.v.v local.mh
    push.d 0
    conv.d.v
    pop.v.v local.i
    L16:
    push.v local.i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L17
    push.d 1000000
    conv.d.v
    push.v local.i
    add.v.v mode=1
    pop.v.v local.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 1
    pop.v.v local.node
    push.v local.mh
    push.s "next"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    push.v local.v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    push.s "arr"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.s "n"
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.v
    push.s "v"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.node
    pop.v.v local.mh
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L16
    L17:
    call.i ds_map_create, 0
    pop.v.v global.keepmap
    push.v local.mh
    push.s "chain"
    conv.s.v
    push.v global.keepmap
    call.i ds_map_add, 3
    popz.v
    call.i "@@Null@@", 0
    pop.v.v local.mh
    L15:
    b L1
    L2:
    push.v global.head
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.bad
    L18:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L19
    push.v local.count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    push.v local.sum
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.s "s"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.s "n"
    conv.s.v
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    push.s "arr"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L20
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L20:
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b L18
    L19:
    push.s "count="
    conv.s.v
    push.v local.count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    push.s "last chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v global.keep
    call.i ds_list_find_value, 2
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.bad
    L21:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L22
    push.v local.count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    push.v local.sum
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.s "s"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.s "n"
    conv.s.v
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    push.s "arr"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L23
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L23:
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b L21
    L22:
    push.s "count="
    conv.s.v
    push.v local.count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    push.s "ds list chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "chain"
    conv.s.v
    push.v global.keepmap
    call.i ds_map_find_value, 2
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.bad
    L24:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L25
    push.v local.count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    push.v local.sum
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.s "s"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.s "n"
    conv.s.v
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    push.s "arr"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L26
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L26:
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b L24
    L25:
    push.s "count="
    conv.s.v
    push.v local.count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    push.s "ds map chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
    L1:

.room rm_main speed=60
.instance obj_main 0 0
