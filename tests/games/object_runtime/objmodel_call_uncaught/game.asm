; An exception that no handler takes ends the game with its report: the
; error's text and the call stack it was made on.
.game name="objmodel_call_uncaught" width=64 height=64 objectmodel=1

; throw new TypeError(arg0)
; Top-level code runs once at load (object model): it only jumps over
; the functions it defines.
.script scr_lib
    b lib_end
.func scr_fail args=1
    push.v arg.0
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
lib_end:
    exit.i

.object obj_main
.event create
    push.s "before"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.s "nobody catches this"
    conv.s.v
    call.i scr_fail, 1
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
