; Literals made again from the same name constants take their layout
; without looking their names up. Here such a literal is made between
; others that must not be taken for it: the same names given as texts made
; at run time, names that change from one object to the next (their texts
; freed and made again), a name given twice, more names than are
; remembered, and hundreds of other key lists whose layouts are built in
; between; then lists of literals of which every third survives several
; collections while the others are dropped.
.game name="objmodel_literal_names" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; {p: arg0, q: arg1}, its names constants
.func scr_lit_pq args=2
    push.v arg.1
    push.s "q"
    conv.s.v
    push.v arg.0
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 4
    ret.v
; {[arg2]: arg0, [arg3]: arg1}, its names the values given
.func scr_lit_named args=4
    push.v arg.1
    push.v arg.3
    push.v arg.0
    push.v arg.2
    call.i "@@NewObject@@", 4
    ret.v
; {a: 1, b: 2, a: arg0}
.func scr_lit_dup args=1
    push.v arg.0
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
; {n0: arg0, n1: arg0 + 1, ..., n17: arg0 + 17}: more names than a
; remembered literal holds
.func scr_lit_wide args=1
.local i
    push.v arg.0
    push.d 17
    conv.d.v
    add.v.v mode=1
    push.s "n17"
    conv.s.v
    push.v arg.0
    push.d 16
    conv.d.v
    add.v.v mode=1
    push.s "n16"
    conv.s.v
    push.v arg.0
    push.d 15
    conv.d.v
    add.v.v mode=1
    push.s "n15"
    conv.s.v
    push.v arg.0
    push.d 14
    conv.d.v
    add.v.v mode=1
    push.s "n14"
    conv.s.v
    push.v arg.0
    push.d 13
    conv.d.v
    add.v.v mode=1
    push.s "n13"
    conv.s.v
    push.v arg.0
    push.d 12
    conv.d.v
    add.v.v mode=1
    push.s "n12"
    conv.s.v
    push.v arg.0
    push.d 11
    conv.d.v
    add.v.v mode=1
    push.s "n11"
    conv.s.v
    push.v arg.0
    push.d 10
    conv.d.v
    add.v.v mode=1
    push.s "n10"
    conv.s.v
    push.v arg.0
    push.d 9
    conv.d.v
    add.v.v mode=1
    push.s "n9"
    conv.s.v
    push.v arg.0
    push.d 8
    conv.d.v
    add.v.v mode=1
    push.s "n8"
    conv.s.v
    push.v arg.0
    push.d 7
    conv.d.v
    add.v.v mode=1
    push.s "n7"
    conv.s.v
    push.v arg.0
    push.d 6
    conv.d.v
    add.v.v mode=1
    push.s "n6"
    conv.s.v
    push.v arg.0
    push.d 5
    conv.d.v
    add.v.v mode=1
    push.s "n5"
    conv.s.v
    push.v arg.0
    push.d 4
    conv.d.v
    add.v.v mode=1
    push.s "n4"
    conv.s.v
    push.v arg.0
    push.d 3
    conv.d.v
    add.v.v mode=1
    push.s "n3"
    conv.s.v
    push.v arg.0
    push.d 2
    conv.d.v
    add.v.v mode=1
    push.s "n2"
    conv.s.v
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "n1"
    conv.s.v
    push.v arg.0
    push.s "n0"
    conv.s.v
    call.i "@@NewObject@@", 36
    ret.v
; the sum of the values of o's own names, and how many there are:
; "count/sum"
.func scr_tally args=1
.local keys i n sum
    push.v arg.0
    push.s "keys"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    pop.v.v local.keys
    push.s "length"
    conv.s.v
    push.v local.keys
    push.v keyval.k
    pop.v.v local.n
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.i
tally:
    push.v local.i
    push.v local.n
    cmp.v.v objlt
    bf tallied
    push.v local.sum
    push.v local.i
    push.v local.keys
    push.v keyval.k
    push.v arg.0
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b tally
tallied:
    push.v local.n
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    ret.v
; JSON.stringify(arg0) === JSON.stringify(arg1): the same names and values
; in the same order
.func scr_same_json args=2
    push.v arg.0
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.v arg.1
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    cmp.v.v objseq
    conv.b.v
    ret.v
; the one-letter text of character code arg0, made anew at each call (a
; record of its own)
.func scr_fresh args=1
    push.v arg.0
    call.i chr, 1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b c i j bad k name head node kept sum r
    ; 1. one site with constant names, another with the same names as texts
    ; made at run time, in turn: the same objects, in the same order
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.i
same_names:
    push.v local.i
    push.d 20
    conv.d.v
    cmp.v.v objlt
    bf same_names_done
    push.s "t"
    conv.s.v
    push.v local.i
    push.d 7
    conv.d.v
    mul.v.v mode=1
    call.i scr_lit_pq, 2
    pop.v.v local.a
    push.d 113
    conv.d.v
    call.i scr_fresh, 1
    push.d 112
    conv.d.v
    call.i scr_fresh, 1
    push.s "t"
    conv.s.v
    push.v local.i
    push.d 7
    conv.d.v
    mul.v.v mode=1
    call.i scr_lit_named, 4
    pop.v.v local.b
    push.v local.b
    push.v local.a
    call.i scr_same_json, 2
    conv.v.b
    bt same_names_ok
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
same_names_ok:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b same_names
same_names_done:
    push.v local.bad
    push.s "constant and made names: mismatches "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; 2. names that change from one object to the next: k0, k1, k2 in turn,
    ; each text made anew and dropped, between literals of constant names
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.i
moving_names:
    push.v local.i
    push.d 30
    conv.d.v
    cmp.v.v objlt
    bf moving_done
    push.s "k"
    conv.s.v
    push.v local.i
    push.d 3
    conv.d.v
    mod.v.v mode=1
    call.i string, 1
    add.v.v mode=1
    pop.v.v local.name
    push.s "z"
    conv.s.v
    push.v local.name
    push.d 1
    conv.d.v
    push.v local.i
    call.i scr_lit_named, 4
    pop.v.v local.a
    push.v local.i
    push.v local.i
    call.i scr_lit_pq, 2
    pop.v.v local.c
    push.s "name"
    conv.s.v
    pop.v.v local.name
    ; a = {[k]: i, z: 1}: its own names are k and z, and a[k] is i
    push.v local.a
    call.i scr_tally, 1
    push.s "2/"
    conv.s.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    cmp.v.v objseq
    bf moving_bad
    push.s "k"
    conv.s.v
    push.v local.i
    push.d 3
    conv.d.v
    mod.v.v mode=1
    call.i string, 1
    add.v.v mode=1
    push.v local.a
    call.i scr_get, 2
    push.v local.i
    cmp.v.v objseq
    bf moving_bad
    push.v local.c
    call.i scr_tally, 1
    push.s "2/"
    conv.s.v
    push.v local.i
    push.d 2
    conv.d.v
    mul.v.v mode=1
    add.v.v mode=1
    cmp.v.v objseq
    bt moving_next
moving_bad:
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
moving_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b moving_names
moving_done:
    push.v local.bad
    push.s "changing names: mismatches "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; 3. a name given twice, made three times in a row: the last value
    push.d 5
    conv.d.v
    call.i scr_lit_dup, 1
    popz.v
    push.d 6
    conv.d.v
    call.i scr_lit_dup, 1
    popz.v
    push.d 9
    conv.d.v
    call.i scr_lit_dup, 1
    pop.v.v local.a
    push.s "a"
    conv.s.v
    push.v local.a
    call.i scr_get, 2
    push.s "twice-named a: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.a
    call.i scr_tally, 1
    push.s "twice-named count/sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; 4. eighteen names, made again and again
    push.d 0
    conv.d.v
    pop.v.v local.i
wide:
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf wide_done
    push.v local.i
    push.d 100
    conv.d.v
    mul.v.v mode=1
    call.i scr_lit_wide, 1
    call.i scr_tally, 1
    push.s "wide count/sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b wide
wide_done:
    ; 5. {p, q}, then 400 other key lists, each made twice (the second time
    ; its layout is built), then {p, q} again
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    call.i scr_lit_pq, 2
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.d 0
    conv.d.v
    pop.v.v local.j
others_twice:
    push.v local.j
    push.d 2
    conv.d.v
    cmp.v.v objlt
    bf others_done
    push.d 0
    conv.d.v
    pop.v.v local.i
others:
    push.v local.i
    push.d 400
    conv.d.v
    cmp.v.v objlt
    bf others_round
    push.s "y"
    conv.s.v
    push.v local.i
    call.i string, 1
    add.v.v mode=1
    push.s "x"
    conv.s.v
    push.v local.i
    call.i string, 1
    add.v.v mode=1
    push.d 4
    conv.d.v
    push.v local.i
    call.i scr_lit_named, 4
    call.i scr_tally, 1
    push.s "2/"
    conv.s.v
    push.v local.i
    push.d 4
    conv.d.v
    add.v.v mode=1
    add.v.v mode=1
    cmp.v.v objseq
    bt others_ok
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
others_ok:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b others
others_round:
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.j
    b others_twice
others_done:
    push.v local.bad
    push.s "other key lists: mismatches "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    call.i scr_lit_pq, 2
    pop.v.v local.b
    push.v local.b
    call.i scr_tally, 1
    push.s "{p, q} after them count/sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.v local.a
    call.i scr_same_json, 2
    push.s "{p, q} before and after share an order: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; 6. three rounds of 120,000 literals {p: n, q: the list}, n counting
    ; up: every third joins a list kept across the rounds, the rest are
    ; dropped at once; each round passes at least one collection while it
    ; runs
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 0
    conv.d.v
    pop.v.v local.kept
    push.d 0
    conv.d.v
    pop.v.v local.j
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
make:
    push.v local.i
    push.d 120000
    conv.d.v
    cmp.v.v objlt
    bf made
    push.v local.head
    push.v local.j
    call.i scr_lit_pq, 2
    pop.v.v local.node
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.j
    push.v local.i
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf make_next
    push.v local.node
    pop.v.v local.head
    push.v local.kept
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.kept
make_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b make
made:
    ; walk the kept list: how many, the sum of their p, and each one's q
    ; the node after it
    push.d 0
    conv.d.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.bad
    push.v local.head
    pop.v.v local.node
walk:
    push.v local.node
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf walked
    push.v local.sum
    push.v local.node
    push.v objval.p
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    push.v local.node
    push.v objval.q
    pop.v.v local.c
    push.v local.c
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt walk_next
    push.v local.c
    push.v objval.p
    push.v local.node
    push.v objval.p
    cmp.v.v objlt
    bt walk_next
    push.v local.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.bad
walk_next:
    push.v local.c
    pop.v.v local.node
    b walk
walked:
    push.s "after round "
    conv.s.v
    push.v local.r
    add.v.v mode=1
    push.s ": kept "
    conv.s.v
    add.v.v mode=1
    push.v local.k
    add.v.v mode=1
    push.s " of "
    conv.s.v
    add.v.v mode=1
    push.v local.kept
    add.v.v mode=1
    push.s ", sum "
    conv.s.v
    add.v.v mode=1
    push.v local.sum
    add.v.v mode=1
    push.s ", out of order "
    conv.s.v
    add.v.v mode=1
    push.v local.bad
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v local.r
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    b rounds
rounds_done:
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
