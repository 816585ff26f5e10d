; Stores of an unset value (what the unset selector and an empty Array's
; reduce without a start give) into a local (by the local and the scope-
; chain selectors), an instance variable, a global and a property by name
; and by key. The plain local store is the run loop's own local store: it
; takes the value as it is. Every other store throws a ReferenceError
; naming the variable and stores nothing, and the script's catch takes it.
.game name="objmodel_unset_value_stores" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (a, b) { return a; }
.func fn_first args=2
    push.v arg.0
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local r o e
    push.d 1
    conv.d.v
    pop.v.v local.r
    push.d 2
    conv.d.v
    pop.v.v self.ux
    push.d 3
    conv.d.v
    pop.v.v global.ug
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.i -1
    conv.i.v
    push.i @catch0
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "a local: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after0
catch0:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "a local: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after0:
    push.s "  typeof r: "
    conv.s.v
    push.v local.r
    call.i "@@typeof@@", 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.d 1
    conv.d.v
    pop.v.v local.r
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    pop.v.v chain.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "a local of the scope chain: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "a local of the scope chain: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after1:
    push.s "  typeof r: "
    conv.s.v
    push.v local.r
    call.i "@@typeof@@", 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.d 1
    conv.d.v
    pop.v.v local.r
    push.i -1
    conv.i.v
    push.i @catch3
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    pop.v.v self.ux
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "an instance variable: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after3
catch3:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "an instance variable: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after3:
    push.i -1
    conv.i.v
    push.i @catch4
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    pop.v.v global.ug
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "a global: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after4
catch4:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "a global: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after4:
    push.i -1
    conv.i.v
    push.i @catch5
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    push.v local.o
    pop.v.v objval.p
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "a property by name: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after5
catch5:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "a property by name: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after5:
    push.i -1
    conv.i.v
    push.i @catch6
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v unset.nothing
    push.s "p"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "a property by key: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after6
catch6:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "a property by key: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after6:
    push.i -1
    conv.i.v
    push.i @catch7
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_first
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    call.i "@@NewArray@@", 0
    call.i scr_m1, 3
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "[].reduce(f) into a local: stored, no exception"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b after7
catch7:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "[].reduce(f) into a local: "
    conv.s.v
    push.v local.e
    push.v objval.name
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v local.e
    push.v objval.message
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
after7:
    push.s "  typeof r: "
    conv.s.v
    push.v local.r
    call.i "@@typeof@@", 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.d 1
    conv.d.v
    pop.v.v local.r
    push.s "after: ux="
    conv.s.v
    push.v self.ux
    add.v.v mode=1
    push.s " ug="
    conv.s.v
    add.v.v mode=1
    push.v global.ug
    add.v.v mode=1
    push.s " o has p: "
    conv.s.v
    add.v.v mode=1
    push.s "p"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.o
    call.i scr_m1, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
