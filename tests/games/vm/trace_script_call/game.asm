; With -trace every script call is logged with the script's own name, called
; directly and through script_execute; a code run is logged with its code's name.
.game name="trace_script_call" major=1
.script scr_a args=0
    pushi.e 0
    conv.i.v
    ret.v
.object obj_main
.event create
    call.i scr_a, 0
    popz.v
    push.i scr_a
    conv.i.v
    call.i script_execute, 1
    popz.v
    call.i game_end, 0
    popz.v
.room rm_main speed=30
.instance obj_main 0 0
