; A console built-in registered with a blank inside its name: a game that
; calls it by that name loads, and the call answers as the other console
; stubs of this platform do.
.game name="services_blank_name" width=64 height=64

.object obj_test
.event create
    push.s "default joycon assignment: "
    conv.s.v
    call.i "switch_controller_get_default joycon_assignment", 0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "set: "
    conv.s.v
    pushi.e 1
    conv.i.v
    call.i switch_controller_set_default_joycon_assignment, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_test 0 0
