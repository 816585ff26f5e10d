; With -headless, a native fault after scripts have run (here inside an
; extension function called from a create event) prints the headless crash
; report (the script call stack, the failing code, the signal and address)
; and ends the process with exit code 1.
.game name="headless_fault" width=64 height=64

.extension ext_test
.extfile "libdravik_test_extension.so"
.extfunction ext_fault
.extfunction ext_abort

.script say args=1
    push.v arg.0
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.script crash args=0
    call.i ext_fault, 0
    ret.v

.object obj_test
.event create
    push.s "a script ran"
    conv.s.v
    call.i say, 1
    popz.v
    call.i crash, 0
    popz.v
    push.s "not reached"
    conv.s.v
    call.i say, 1
    popz.v

.room rm_main width=64 height=64
.instance obj_test 0 0
