; Compiled script_execute is a script call: with -trace it is logged like
; any other, and a script index that names no script is the interpreter's
; fatal "call to non-existent script" (played with -noerrors, so the
; process ends with -1 and the code after the call never runs).
.game name="script_execute_missing" width=64 height=64

.script scr_twice args=1
    push.v arg.0
    pushi.e 2
    conv.i.v
    mul.v.v
    ret.v

.object obj_ctrl
.event create
    push.s "script_execute(scr_twice, 21) = "
    conv.s.v
    pushi.e 21
    conv.i.v
    pushi.e scr_twice
    conv.i.v
    call.i script_execute, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 99
    conv.i.v
    call.i script_execute, 1
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
