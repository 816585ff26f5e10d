; The global object is one script object: `global.NAME` and a property read
; through the global scope reach the same slots, so names the game's globals
; take never shadow the standard constructors, and a name used both ways is
; one property.
.game name="objmodel_global_slots" width=64 height=64 objectmodel=1

.object obj_main
.event create
    ; Globals named before any property of the global scope is read.
    pushi.e 5
    pop.v.i global.foo
    push.s "bar"
    pop.v.s global.name
    ; The constructors through the global scope are still functions.
    call.i "@@GlobalScope@@", 0
    push.v objval.Object
    call.i "@@typeof@@", 1
    call.i show_debug_message, 1
    popz.v
    call.i "@@GlobalScope@@", 0
    push.v objval.Array
    call.i "@@typeof@@", 1
    call.i show_debug_message, 1
    popz.v
    ; global.foo read through the global scope is the same property.
    call.i "@@GlobalScope@@", 0
    push.v objval.foo
    call.i show_debug_message, 1
    popz.v
    ; ...and written that way, global.name sees it.
    push.s "baz"
    call.i "@@GlobalScope@@", 0
    pop.v.s objval.name
    push.v global.name
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
