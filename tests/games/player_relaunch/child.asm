; The game player_relaunch launches: tells how it was started and ends.
.game name="player_child" width=64 height=64

; say(text, value): prints text followed by string(value). The line goes
; through a local: the locals objects kept for later calls must not outlive
; the game that made them.
.script say args=2
.local line
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    pop.v.v local.line
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_child
.event create
    call.i kxg_player_restarted, 0
    push.s "child restarted: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i parameter_count, 0
    push.s "child parameters: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i parameter_string, 1
    push.s "child word 0: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 2
    conv.i.v
    call.i parameter_string, 1
    push.s "child word 2: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_child width=64 height=64 speed=30
.instance obj_child 0 0
