; The program of objmodel_gc_chains_keyed in its other encoding: names known
; to the compiler reached through the object selector (objval), locals read
; with pushl. The answers are the same.
.game name="objmodel_gc_chains_objval" width=64 height=64 objectmodel=1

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
    bt L28
    ; the chain made last frame, after this frame's garbage of earlier frames was collected
    push.v global.frame
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bt L29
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
    L30:
    pushl.v n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L31
    pushl.v count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    pushl.v sum
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    pop.v.v local.sum
    pushl.v n
    push.v objval.s
    push.s "n"
    conv.s.v
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    pushl.v n
    push.v objval.arr
    push.v keyval.k
    pushl.v n
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L32
    pushl.v bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L32:
    pushl.v n
    push.v objval.next
    pop.v.v local.n
    b L30
    L31:
    push.s "count="
    conv.s.v
    pushl.v count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    pushl.v sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    pushl.v bad
    add.v.v mode=1
    push.s "kept chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    L29:
    ; a new chain, made by literals on odd frames and by constructors on even ones
    push.v global.frame
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bt L33
    call.i "@@Null@@", 0
    pop.v.v local.h
    push.d 0
    conv.d.v
    pop.v.v local.i
    L35:
    pushl.v i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L36
    push.v global.frame
    push.d 100000
    conv.d.v
    mul.v.v mode=1
    pushl.v i
    add.v.v mode=1
    pop.v.v local.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 1
    pop.v.v local.node
    pushl.v h
    pushl.v node
    pop.v.v objval.next
    pushl.v v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pushl.v v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pushl.v node
    pop.v.v objval.arr
    push.s "n"
    conv.s.v
    pushl.v v
    add.v.v mode=1
    pushl.v node
    pop.v.v objval.s
    pushl.v v
    pushl.v node
    pop.v.v objval.v
    pushl.v node
    pop.v.v local.h
    pushl.v i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L35
    L36:
    b L34
    L33:
    call.i "@@Null@@", 0
    pop.v.v local.h
    push.d 0
    conv.d.v
    pop.v.v local.i
    L37:
    pushl.v i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L38
    push.v global.frame
    push.d 100000
    conv.d.v
    mul.v.v mode=1
    pushl.v i
    add.v.v mode=1
    pop.v.v local.v
    pushl.v h
    push.s "next"
    conv.s.v
    pushl.v v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pushl.v v
    call.i "@@NewArray@@", 2
    push.s "arr"
    conv.s.v
    push.s "n"
    conv.s.v
    pushl.v v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    pushl.v v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 8
    pop.v.v local.h
    pushl.v i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L37
    L38:
    L34:
    pushl.v h
    pop.v.v global.head
    ; garbage: a long chain nothing keeps
    call.i "@@Null@@", 0
    pop.v.v local.g
    push.d 0
    conv.d.v
    pop.v.v local.i
    L39:
    pushl.v i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L40
    push.d 0
    conv.d.v
    pushl.v i
    add.v.v mode=1
    pop.v.v local.v
    pushl.v g
    push.s "next"
    conv.s.v
    pushl.v v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pushl.v v
    call.i "@@NewArray@@", 2
    push.s "arr"
    conv.s.v
    push.s "n"
    conv.s.v
    pushl.v v
    add.v.v mode=1
    push.s "s"
    conv.s.v
    pushl.v v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 8
    pop.v.v local.g
    pushl.v i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L39
    L40:
    call.i "@@Null@@", 0
    pop.v.v local.g
    ; on the first frame one chain is kept only by a ds list and one only by a ds map
    push.v global.frame
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf L41
    call.i ds_list_create, 0
    pop.v.v global.keep
    pushl.v h
    push.v global.keep
    call.i ds_list_add, 2
    popz.v
    call.i "@@Null@@", 0
    pop.v.v local.mh
    push.d 0
    conv.d.v
    pop.v.v local.i
    L42:
    pushl.v i
    push.d 5000
    conv.d.v
    cmp.v.v objlt
    bf L43
    push.d 1000000
    conv.d.v
    pushl.v i
    add.v.v mode=1
    pop.v.v local.v
    push.s "Object"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 1
    pop.v.v local.node
    pushl.v mh
    pushl.v node
    pop.v.v objval.next
    pushl.v v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    pushl.v v
    push.s "Array"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pushl.v node
    pop.v.v objval.arr
    push.s "n"
    conv.s.v
    pushl.v v
    add.v.v mode=1
    pushl.v node
    pop.v.v objval.s
    pushl.v v
    pushl.v node
    pop.v.v objval.v
    pushl.v node
    pop.v.v local.mh
    pushl.v i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b L42
    L43:
    call.i ds_map_create, 0
    pop.v.v global.keepmap
    pushl.v mh
    push.s "chain"
    conv.s.v
    push.v global.keepmap
    call.i ds_map_add, 3
    popz.v
    call.i "@@Null@@", 0
    pop.v.v local.mh
    L41:
    b L27
    L28:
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
    L44:
    pushl.v n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L45
    pushl.v count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    pushl.v sum
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    pop.v.v local.sum
    pushl.v n
    push.v objval.s
    push.s "n"
    conv.s.v
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    pushl.v n
    push.v objval.arr
    push.v keyval.k
    pushl.v n
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L46
    pushl.v bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L46:
    pushl.v n
    push.v objval.next
    pop.v.v local.n
    b L44
    L45:
    push.s "count="
    conv.s.v
    pushl.v count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    pushl.v sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    pushl.v bad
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
    L47:
    pushl.v n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L48
    pushl.v count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    pushl.v sum
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    pop.v.v local.sum
    pushl.v n
    push.v objval.s
    push.s "n"
    conv.s.v
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    pushl.v n
    push.v objval.arr
    push.v keyval.k
    pushl.v n
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L49
    pushl.v bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L49:
    pushl.v n
    push.v objval.next
    pop.v.v local.n
    b L47
    L48:
    push.s "count="
    conv.s.v
    pushl.v count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    pushl.v sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    pushl.v bad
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
    L50:
    pushl.v n
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt L51
    pushl.v count
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.count
    pushl.v sum
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    pop.v.v local.sum
    pushl.v n
    push.v objval.s
    push.s "n"
    conv.s.v
    pushl.v n
    push.v objval.v
    add.v.v mode=1
    cmp.v.v objsne
    push.d 1
    conv.d.v
    pushl.v n
    push.v objval.arr
    push.v keyval.k
    pushl.v n
    push.v objval.v
    push.d 2
    conv.d.v
    mul.v.v mode=1
    cmp.v.v objsne
    or.b.b
    bf L52
    pushl.v bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
    L52:
    pushl.v n
    push.v objval.next
    pop.v.v local.n
    b L50
    L51:
    push.s "count="
    conv.s.v
    pushl.v count
    add.v.v mode=1
    push.s " sum="
    conv.s.v
    add.v.v mode=1
    pushl.v sum
    add.v.v mode=1
    push.s " bad="
    conv.s.v
    add.v.v mode=1
    pushl.v bad
    add.v.v mode=1
    push.s "ds map chain: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
    L27:

.room rm_main speed=60
.instance obj_main 0 0
