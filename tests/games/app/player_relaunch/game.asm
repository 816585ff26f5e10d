; A game that launches another game (child.win, assembled beside it). The
; program was started with a launch address naming this game again, so the
; child returns here when it ends; the second time round this game ends
; itself. The first run is ended by the pending launch, not by game_end.
.game name="player_parent" width=64 height=64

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

.object obj_parent
.event create
    call.i kxg_player_restarted, 0
    push.s "parent restarted: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i kxg_player_launch_args, 0
    push.s "parent launch args: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i kxg_player_restarted, 0
    pushi.e 1
    cmp.i.v eq
    bt back_again
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s ""
    conv.s.v
    push.s "child.win"
    conv.s.v
    call.i kxg_player_run, 4
    popz.v
    push.s ""
    conv.s.v
    push.s "parent asked for the child"
    conv.s.v
    call.i say, 2
    popz.v
    b done
back_again:
    push.s ""
    conv.s.v
    push.s "parent is back"
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_parent width=64 height=64 speed=30
.instance obj_parent 0 0
