; An exception that no handler takes is reported even when its value's own
; toString throws: the report names the value by its class ("[object
; Error]") and gives the call stack of the value thrown first; the game
; ends there.
.game name="objmodel_uncaught_text" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; function () { throw new TypeError("toString fails too"); }
.func scr_bad_text args=0
    push.s "toString fails too"
    conv.s.v
    push.s "TypeError"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; var e = new Error("outer"); e.toString = bad_text; throw e;
.func scr_fail args=0
.local e
    push.s "outer"
    conv.s.v
    push.s "Error"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.e
    push.i scr_bad_text
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "toString"
    conv.s.v
    push.v local.e
    pop.v.v keyval.k
    push.v local.e
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    push.s "before"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i scr_fail, 0
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
; reached only when the exception went unreported
.event step
    push.s "step"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
