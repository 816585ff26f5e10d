; Object literals: made again and again they take the place of every name
; from one prepared layout, and must come out as a literal made name by name
; and as an object filled by puts: the same values (a name given twice keeps
; its last), the same for-in, Object.keys and JSON order (compared, never
; printed: the order is the variable hash's own), more names than a first
; hash holds, accessor properties, deletion and re-adding, and
; literals kept across several collections with their properties whole.
.game name="objmodel_literal_layouts" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.include "../../lib/forin_names.inc"
; "for-in a | keys b | JSON c" of the object arg0: the orders it lists
; its names in (hash order, which the three must share)
.func scr_order args=1
    push.v arg.0
    call.i scr_forin, 1
    push.s " | keys "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    push.s " | JSON "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    add.v.v mode=1
    ret.v
; "a=1,b=2" of the object arg0, its names sorted
.func scr_pairs args=1
.local keys i n text key
    push.v arg.0
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    pop.v.v local.keys
    push.s "sort"
    conv.s.v
    push.v local.keys
    call.i scr_m0, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.keys
    push.v keyval.k
    pop.v.v local.n
    push.s ""
    conv.s.v
    pop.v.v local.text
    push.d 0
    conv.d.v
    pop.v.v local.i
pair:
    push.v local.i
    push.v local.n
    cmp.v.v objlt
    bf paired
    push.v local.i
    push.v local.keys
    push.v keyval.k
    pop.v.v local.key
    push.v local.i
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bt first_pair
    push.v local.text
    push.s ","
    conv.s.v
    add.v.v mode=1
    pop.v.v local.text
first_pair:
    push.v local.text
    push.v local.key
    add.v.v mode=1
    push.s "="
    conv.s.v
    add.v.v mode=1
    push.v local.key
    push.v arg.0
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.text
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b pair
paired:
    push.v local.text
    ret.v
; "label: a=1,b=2 | for-in and keys agree true" of the object arg1,
; labelled arg0: its names and values, and whether for-in and Object.keys
; list the names in one order
.func scr_describe args=2
    push.v arg.0
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_pairs, 1
    add.v.v mode=1
    push.s " | for-in and keys agree "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_forin, 1
    push.v arg.1
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    call.i string, 1
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; show_debug_message(arg0 + (the orders of arg1 and arg2 are one))
.func scr_same_order args=3
    push.v arg.0
    push.v arg.1
    call.i scr_order, 1
    push.v arg.2
    call.i scr_order, 1
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; {a: 1, b: 2, a: 3}
.func scr_lit_dup args=0
    push.d 3
    conv.d.v
    push.s "a"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 6
    ret.v
; {w0: 0, ..., w11: 11}
.func scr_lit_wide args=0
    push.d 11
    conv.d.v
    push.s "w11"
    conv.s.v
    push.d 10
    conv.d.v
    push.s "w10"
    conv.s.v
    push.d 9
    conv.d.v
    push.s "w9"
    conv.s.v
    push.d 8
    conv.d.v
    push.s "w8"
    conv.s.v
    push.d 7
    conv.d.v
    push.s "w7"
    conv.s.v
    push.d 6
    conv.d.v
    push.s "w6"
    conv.s.v
    push.d 5
    conv.d.v
    push.s "w5"
    conv.s.v
    push.d 4
    conv.d.v
    push.s "w4"
    conv.s.v
    push.d 3
    conv.d.v
    push.s "w3"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "w2"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "w1"
    conv.s.v
    push.d 0
    conv.d.v
    push.s "w0"
    conv.s.v
    call.i "@@NewObject@@", 24
    ret.v
; {a: 1, b: 2, c: 3}
.func scr_lit_abc args=0
    push.d 3
    conv.d.v
    push.s "c"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 6
    ret.v
; 42, the getter of scr_lit_acc
.func scr_get_v args=0
    push.d 42
    conv.d.v
    ret.v
; {v: get () { return 42 }, w: 5}
.func scr_lit_acc args=0
    push.d 5
    conv.d.v
    push.s "w"
    conv.s.v
    push.i scr_get_v
    conv.i.v
    call.i scr_ref, 1
    call.i "@@Null@@", 0
    call.i "@@NewProperty@@", 2
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 4
    ret.v
; {value: arg0, text: string(arg0), next: arg1}
.func scr_node args=2
    push.v arg.1
    push.s "next"
    conv.s.v
    push.v arg.0
    call.i string, 1
    push.s "text"
    conv.s.v
    push.v arg.0
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 6
    ret.v
; "nodes n, sum s, texts t" of the list arg0 (t counts nodes whose text is
; their value's)
.func scr_walk args=1
.local n count sum texts
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.texts
    push.v arg.0
    pop.v.v local.n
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
    push.s "value"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.s "value"
    conv.s.v
    push.v local.n
    push.v keyval.k
    call.i string, 1
    push.s "text"
    conv.s.v
    push.v local.n
    push.v keyval.k
    cmp.v.v objseq
    bf counted
    push.v local.texts
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.texts
counted:
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b walk
walked:
    push.s "nodes "
    conv.s.v
    push.v local.count
    add.v.v mode=1
    push.s ", sum "
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s ", texts "
    conv.s.v
    add.v.v mode=1
    push.v local.texts
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local o p keep i r lit again before
    ; a name given twice keeps its last value; a literal made again, and an
    ; object filled by puts, list their names in the literal's order
    call.i scr_lit_dup, 0
    pop.v.v local.lit
    push.v local.lit
    push.s "dup literal"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    call.i scr_lit_dup, 0
    pop.v.v local.again
    push.v local.again
    push.s "dup literal again"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    push.s "dup by puts"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.again
    push.v local.lit
    push.s "dup literal and again share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    push.v local.o
    push.v local.lit
    push.s "dup literal and puts share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    ; more names than a first hash holds
    call.i scr_lit_wide, 0
    pop.v.v local.lit
    push.v local.lit
    push.s "wide literal"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    call.i scr_lit_wide, 0
    pop.v.v local.again
    push.v local.again
    push.s "wide literal again"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.d 0
    conv.d.v
    push.s "w0"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.s "w1"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    push.s "w2"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.s "w3"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 4
    conv.d.v
    push.s "w4"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 5
    conv.d.v
    push.s "w5"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 6
    conv.d.v
    push.s "w6"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 7
    conv.d.v
    push.s "w7"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 8
    conv.d.v
    push.s "w8"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 9
    conv.d.v
    push.s "w9"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 10
    conv.d.v
    push.s "w10"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 11
    conv.d.v
    push.s "w11"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    push.s "wide by puts"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.again
    push.v local.lit
    push.s "wide literal and again share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    push.v local.o
    push.v local.lit
    push.s "wide literal and puts share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    ; accessor in a literal: the getter answers, a write without a setter does nothing
    call.i scr_lit_acc, 0
    popz.v
    call.i scr_lit_acc, 0
    pop.v.v local.o
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "getter v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 9
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.s "after a write v="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "accessor literal"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    ; deleting and adding again after a literal, beside the same by puts
    call.i scr_lit_abc, 0
    popz.v
    call.i scr_lit_abc, 0
    pop.v.v local.o
    call.i "@@NewObject@@", 0
    pop.v.v local.p
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.s "c"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.s "b"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    push.s "delete b="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b"
    conv.s.v
    push.v local.p
    pop.v.del keyval.k
    popz.v
    push.v local.o
    push.s "after delete"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.p
    push.v local.o
    push.s "after delete literal and puts share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    push.d 7
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 7
    conv.d.v
    push.s "b"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.v local.o
    push.s "b again"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.p
    push.v local.o
    push.s "b again literal and puts share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    push.d 4
    conv.d.v
    push.s "d"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.d 4
    conv.d.v
    push.s "d"
    conv.s.v
    push.v local.p
    pop.v.v keyval.k
    push.v local.o
    push.s "d added"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.p
    push.v local.o
    push.s "d added literal and puts share an order "
    conv.s.v
    call.i scr_same_order, 3
    popz.v
    push.v local.o
    call.i scr_order, 1
    pop.v.v local.before
    ; 1000 kept nodes, then three rounds of 110,000 literals dropped at once:
    ; a collection runs in each round, and the kept nodes stay whole
    call.i "@@Null@@", 0
    pop.v.v local.keep
    push.d 0
    conv.d.v
    pop.v.v local.i
keep_build:
    push.v local.i
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bf keep_built
    push.v local.keep
    push.v local.i
    call.i scr_node, 2
    pop.v.v local.keep
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b keep_build
keep_built:
    push.v local.keep
    call.i scr_walk, 1
    push.s "built: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v local.r
rounds:
    push.v local.r
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf rounds_done
    push.d 0
    conv.d.v
    pop.v.v local.i
churn:
    push.v local.i
    push.d 110000
    conv.d.v
    cmp.v.v objlt
    bf churned
    call.i "@@Null@@", 0
    push.s "next"
    conv.s.v
    push.v local.i
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b churn
churned:
    push.v local.keep
    call.i scr_walk, 1
    push.s "after a round: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.r
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    b rounds
rounds_done:
    push.v local.o
    push.s "after the rounds"
    conv.s.v
    call.i scr_describe, 2
    popz.v
    push.v local.before
    push.v local.o
    call.i scr_order, 1
    cmp.v.v objseq
    conv.b.v
    push.s "order kept through the collections "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
