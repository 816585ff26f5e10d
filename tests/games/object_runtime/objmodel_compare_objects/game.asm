; Equality of objects, null and undefined under ==, !=, === and !==: an
; object equals only itself; null equals undefined only under ==. Then a
; local compared with null and branched on, for each kind it may hold.
.game name="objmodel_compare_objects" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; shows arg0 then l OP r for the four operators, l = arg1, r = arg2
.func scr_cmp args=3
    push.v arg.0
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.v arg.2
    cmp.v.v objeq
    conv.b.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.v arg.2
    cmp.v.v objne
    conv.b.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.v arg.2
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.v arg.2
    cmp.v.v objsne
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; x compared with null and branched on (the run loop decides a local
; against null from its kind alone): a "1" for each branch taken, for
; == and !== with bt, then != and === with bf.
.func scr_null_branches args=2
.local x
.local s
    push.v arg.1
    pop.v.v local.x
    push.v arg.0
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objeq
    bt nb_taken1
    push.s "0"
    b nb_add1
nb_taken1:
    push.s "1"
nb_add1:
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bt nb_taken2
    push.s "0"
    b nb_add2
nb_taken2:
    push.s "1"
nb_add2:
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objne
    bf nb_taken3
    push.s "0"
    b nb_add3
nb_taken3:
    push.s "1"
nb_add3:
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bf nb_taken4
    push.s "0"
    b nb_add4
nb_taken4:
    push.s "1"
nb_add4:
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    call.i "@@NewObject@@", 0
    pop.v.v local.a
    call.i "@@NewObject@@", 0
    pop.v.v local.b
    call.i "@@Null@@", 0
    pop.v.v local.n
    push.s "missing"
    conv.s.v
    push.v local.a
    push.v keyval.k
    pop.v.v local.u
    push.v local.a
    push.v local.a
    push.s "a a:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.b
    push.v local.a
    push.s "a b:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.n
    push.v local.a
    push.s "a null:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.a
    push.v local.n
    push.s "null a:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.u
    push.v local.a
    push.s "a undefined:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.n
    push.v local.n
    push.s "null null:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.u
    push.v local.n
    push.s "null undefined:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.n
    push.v local.u
    push.s "undefined null:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.u
    push.v local.u
    push.s "undefined undefined:"
    conv.s.v
    call.i scr_cmp, 3
    popz.v
    push.v local.a
    push.s "object vs null: "
    conv.s.v
    call.i scr_null_branches, 2
    popz.v
    push.v local.n
    push.s "null vs null: "
    conv.s.v
    call.i scr_null_branches, 2
    popz.v
    push.v local.u
    push.s "undefined vs null: "
    conv.s.v
    call.i scr_null_branches, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "0 vs null: "
    conv.s.v
    call.i scr_null_branches, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
