; A save made while a room change is pending keeps it: the loaded game
; switches rooms at the end of the frame the load ran in, with the score
; the save holds.
.game name="save_room_change" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_c
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.f
.event step
    push.v self.f
    pushi.e 1
    add.i.v
    pop.v.v self.f
    push.v self.f
    push.s "obj_c step, frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.room
    push.s "room: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.f
    pushi.e 1
    cmp.i.v eq
    bf later
    pushi.e 7
    conv.i.v
    pop.v.v builtin.score
    pushi.e rm_b
    conv.i.v
    call.i room_goto, 1
    popz.v
    push.s "r.sav"
    conv.s.v
    call.i game_save, 1
    popz.v
later:
.object obj_d
.event create
    push.v builtin.score
    push.s "rm_b create, score "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "r.sav"
    conv.s.v
    call.i file_exists, 1
    conv.v.b
    bf again
    push.s "rm_b first time: loading the save"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 99
    conv.i.v
    pop.v.v builtin.score
    push.s "r.sav"
    conv.s.v
    call.i game_load, 1
    popz.v
    push.s "r.sav"
    conv.s.v
    call.i file_delete, 1
    popz.v
    b done
again:
    push.s "rm_b again"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_a width=64 height=64
.instance obj_c 0 0
.room rm_b width=64 height=64
.instance obj_d 0 0
