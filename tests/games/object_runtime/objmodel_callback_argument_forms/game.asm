; The arguments of script functions that native code calls back (a sort
; comparator, a map callback, a reduce callback, a comparator declaring a
; third argument that the sort does not pass), each read in every encoding
; (the argument selector, the built-in variables through push.b, builtin and
; self, the argument array through self and builtin) with argument_count;
; and the caller's own arguments, read the same ways after each native
; method has called back into script, from a script call and from a call
; through a function value.
.game name="objmodel_callback_argument_forms" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; appends arg0 and "; " to global.rec while global.first is 1
.func scr_rec args=1
    push.v global.first
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf rec_done
    push.v global.rec
    push.v arg.0
    add.v.v mode=1
    push.s "; "
    conv.s.v
    add.v.v mode=1
    pop.v.v global.rec
rec_done:
    push.d 0
    conv.d.v
    ret.v
; compare(a, b): argument0 - argument1
.func cmp_forms args=2
    push.s "cmp count "
    conv.s.v
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " a "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " b "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    pushb.v argument0
    push.v builtin.argument1
    sub.v.v mode=1
    ret.v
; compare(a, b, c), handed two: argument2 is undefined
.func cmp_three args=3
    push.s "cmp3 count "
    conv.s.v
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " c "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 2
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 2
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    push.v self.argument0
    push.v builtin.argument1
    sub.v.v mode=1
    ret.v
; map(v, i, a): argument0 * 10 + argument1
.func map_forms args=3
    push.s "map count "
    conv.s.v
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " v "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " i "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    pushb.v argument0
    push.d 10
    conv.d.v
    mul.v.v mode=1
    pushi.e 1
    push.v builtin.argument[]
    add.v.v mode=1
    ret.v
; reduce(acc, v, i, a): acc + v * a.length
.func red_forms args=4
    push.s "reduce count "
    conv.s.v
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " acc "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " i "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument2
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 2
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 2
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " a.length "
    conv.s.v
    add.v.v mode=1
    pushi.e 3
    push.v self.argument[]
    push.v objval.length
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    push.v arg.0
    push.v builtin.argument1
    pushb.v argument3
    push.v objval.length
    mul.v.v mode=1
    add.v.v mode=1
    ret.v
; outer(x, y): runs every callback, reading its own arguments after each
.func scr_outer args=2
.local arrays methods labels fns k r
    push.d 1
    conv.d.v
    pop.v.v global.first
    push.s ""
    conv.s.v
    pop.v.v global.rec
    push.s "start: "
    conv.s.v
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 2
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i "@@NewArray@@", 4
    pop.v.v local.arrays
    push.s "reduce"
    conv.s.v
    push.s "map"
    conv.s.v
    push.s "sort"
    conv.s.v
    push.s "sort"
    conv.s.v
    call.i "@@NewArray@@", 4
    pop.v.v local.methods
    push.s "reduce"
    conv.s.v
    push.s "map"
    conv.s.v
    push.s "sort3"
    conv.s.v
    push.s "sort"
    conv.s.v
    call.i "@@NewArray@@", 4
    pop.v.v local.labels
    push.i red_forms
    conv.i.v
    call.i scr_ref, 1
    push.i map_forms
    conv.i.v
    call.i scr_ref, 1
    push.i cmp_three
    conv.i.v
    call.i scr_ref, 1
    push.i cmp_forms
    conv.i.v
    call.i scr_ref, 1
    call.i "@@NewArray@@", 4
    pop.v.v local.fns
    push.d 0
    conv.d.v
    pop.v.v local.k
each_method:
    push.d 1
    conv.d.v
    pop.v.v global.first
    push.d 100
    conv.d.v
    push.v local.k
    push.v local.fns
    call.i scr_get, 2
    push.v local.k
    push.v local.methods
    call.i scr_get, 2
    push.v local.k
    push.v local.arrays
    call.i scr_get, 2
    call.i scr_m2, 4
    pop.v.v local.r
    push.v local.k
    push.v local.labels
    call.i scr_get, 2
    push.s " gives "
    conv.s.v
    add.v.v mode=1
    push.v local.r
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    push.s "after "
    conv.s.v
    push.v local.k
    push.v local.labels
    call.i scr_get, 2
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    pushb.v argument_count
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument_count
    add.v.v mode=1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument0
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushb.v argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v builtin.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v self.argument1
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v self.argument[]
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    pushi.e 1
    push.v builtin.argument[]
    add.v.v mode=1
    add.v.v mode=1
    call.i scr_rec, 1
    popz.v
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    push.v local.k
    push.d 4
    conv.d.v
    cmp.v.v objlt
    bt each_method
    push.v global.rec
    ret.v
lib_end:

.object obj_main
.event create
    push.s "Y"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i scr_outer, 2
    pop.v.v self.t
    push.d 1
    conv.d.v
    pop.v.v global.first
    push.v self.t
    call.i show_debug_message, 1
    popz.v
    push.s "Q"
    conv.s.v
    push.s "P"
    conv.s.v
    call.i "@@Null@@", 0
    push.s "call"
    conv.s.v
    push.i scr_outer
    conv.i.v
    call.i scr_ref, 1
    call.i scr_m3, 5
    pop.v.v self.t
    push.v self.t
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
