; script_execute in an object-model game: a script it runs throws to a
; catch around the call; one site hands it a script index, then a function
; value (the built-in's own path), then a script that exits; last the same
; site names no script (played with -noerrors).
.game name="script_execute_loop_om" width=64 height=64 objectmodel=1 major=2

.script scr_lib
    b lib_end
; throws its argument
.func scr_thrower args=1
    push.v arg.0
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.func scr_text args=1
    push.s "t"
    conv.s.v
    push.v arg.0
    call.i string, 1
    add.v.v mode=1
    ret.v
.func scr_exit args=1
    exit.i
lib_end:
    exit.i

.object obj_main
.event create
    push.i -1
    conv.i.v
    push.i @th_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "boom"
    conv.s.v
    push.i scr_thrower
    conv.i.v
    call.i script_execute, 2
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "not caught"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    b th_after
th_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "caught: "
    conv.s.v
    push.v local.e
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
th_after:
    push.i scr_text
    conv.i.v
    pushi.e 0
    pop.v.v local.f[]
    push.i scr_text
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pushi.e 1
    pop.v.v local.f[]
    push.i scr_exit
    conv.i.v
    pushi.e 2
    pop.v.v local.f[]
    push.i 1000
    conv.i.v
    pushi.e 3
    pop.v.v local.f[]
    push.d 0
    conv.d.v
    pop.v.v local.i
turn:
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v lt
    bf done
    push.v local.i
    push.v local.i
    conv.v.i
    push.v local.f[]
    call.i script_execute, 2
    pop.v.v local.r
    push.s "turn: "
    conv.s.v
    push.v local.r
    call.i string, 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b turn
done:
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
