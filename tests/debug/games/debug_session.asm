; Played by the debugger session test: a debug build (the debug server
; starts and the game waits for the debugger). The step event counts; the
; test stops at its first instruction, reads the count and steps.
.game name="debug_session" width=64 height=64 debug=1 port=@PORT@ texturepage=64

; Its image lies on a texture page the test reads back (command 18).
.sprite spr_block fill=0xFF00FF00 width=16 height=16

.script scr_report args=1
    push.s "count "
    conv.s.v
    push.v arg.0
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_counter
.event create
    pushi.e 41
    pop.v.i self.count
.event step
    push.v self.count
    pushi.e 1
    add.i.v
    pop.v.v self.count
    push.v self.count
    call.i scr_report, 1
    popz.v
    push.v self.count
    pushi.e 45
    cmp.i.v ge
    bf keep_going
    call.i game_end, 0
    popz.v
keep_going:

.room rm_main width=64 height=64 speed=60
.instance obj_counter 0 0
