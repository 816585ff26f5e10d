; Equality of objects, null and undefined under ==, !=, === and !==: an
; object equals only itself; null equals undefined only under ==. The
; same against null as a branch tests a local.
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
; shows arg0 then x OP null for the four operators, x = arg1 held in a
; local and compared as the branch after it tests it
.func scr_cmp_null args=2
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
    bt eq_t
    push.s " false"
    conv.s.v
    b eq_d
eq_t:
    push.s " true"
    conv.s.v
eq_d:
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objne
    bt ne_t
    push.s " false"
    conv.s.v
    b ne_d
ne_t:
    push.s " true"
    conv.s.v
ne_d:
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bt seq_t
    push.s " false"
    conv.s.v
    b seq_d
seq_t:
    push.s " true"
    conv.s.v
seq_d:
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.v local.x
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bt sne_t
    push.s " false"
    conv.s.v
    b sne_d
sne_t:
    push.s " true"
    conv.s.v
sne_d:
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
    push.s "a vs null:"
    conv.s.v
    call.i scr_cmp_null, 2
    popz.v
    push.v local.n
    push.s "null vs null:"
    conv.s.v
    call.i scr_cmp_null, 2
    popz.v
    push.v local.u
    push.s "undefined vs null:"
    conv.s.v
    call.i scr_cmp_null, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "0 vs null:"
    conv.s.v
    call.i scr_cmp_null, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
