; Function.prototype.toString of a script function names the script as the
; game data names it: "function NAME() {}", for a script and for a function
; nested in one, through toString, String() and the "+" of strings; on
; Function.prototype itself it throws TypeError "NoMessage".
.game name="objmodel_function_text" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): these only jump over the
; functions they define.
.script scr_area args=2
    b area_end
; a function nested in scr_area
.func scr_inner args=0
    pushi.e 0
    conv.i.v
    ret.v
area_end:
    pushi.e 0
    conv.i.v
    ret.v

.script scr_lib
    b lib_end
; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; arg0[arg1]() with arg0 as this
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; Function.prototype.toString.call(Function.prototype), or "Name: message"
; of what it throws
.func scr_proto_text args=0
.local fp r e
    push.s "prototype"
    conv.s.v
    push.s "Function"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    pop.v.v local.fp
    push.i -1
    conv.i.v
    push.i @caught
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    ; toString with Function.prototype as this
    push.v local.fp
    push.s "toString"
    conv.s.v
    push.v local.fp
    push.v keyval.k
    callv.v 0
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.r
    ret.v
caught:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "name"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.s "message"
    conv.s.v
    push.v local.e
    push.v keyval.k
    add.v.v mode=1
    ret.v
; show_debug_message(arg0 + String(arg1))
.func scr_show args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local f g
    push.i scr_area
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.i scr_inner
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.g
    push.s "toString"
    conv.s.v
    push.v local.f
    call.i scr_m0, 2
    push.s "area.toString()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "toString"
    conv.s.v
    push.v local.g
    call.i scr_m0, 2
    push.s "inner.toString()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.f
    call.i "@@This@@", 0
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    callv.v 1
    push.s "String(area)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.g
    push.s "\"\" + inner="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_proto_text, 0
    push.s "Function.prototype.toString.call(Function.prototype) -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
