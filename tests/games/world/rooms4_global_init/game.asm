; Code of the game's global initialisation runs once, in order, before the
; first room, with the global object as self: it sets a global and, through
; global.score, the built-in score. The game's start then sets the built-in
; score to 0, so the instance reads 0 there (a global slot of its own would
; have kept the 5), and global.score and score stay the one built-in when
; either is written.
.game name="rooms4_global_init"

.globalinit
    push.s "global init runs"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 3
    pop.v.i global.level
    pushi.e 5
    pop.v.i global.score
    push.s "global.score in global init = "
    conv.s.v
    push.v global.score
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v

.globalinit
    push.s "second global init: level "
    conv.s.v
    push.v global.level
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v

.script scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    exit.i

.object obj_ctrl
.event create
    push.v global.score
    push.s "global.score = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.score
    push.s "score = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.score
    pushi.e 10
    add.i.v
    pop.v.v global.score
    push.v self.score
    push.s "score after global.score += 10: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 40
    pop.v.i self.score
    push.v global.score
    push.s "global.score after score = 40: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.level
    push.s "global.level = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main
.instance obj_ctrl 0 0
