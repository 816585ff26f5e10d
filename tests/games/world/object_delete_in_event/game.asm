; An object deleted by an alarm of one of its own instances: the alarm pass
; stops walking that object's instances (they went with it) and the game
; goes on; the other object's alarm in the same frame still runs.
.game name="object_delete_in_event" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf going
    push.v self.frame
    push.s "game goes on to frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
going:

.object obj_doomed
.event create
    pushi.e 1
    pushi.e 0
    pop.v.i self.alarm[]
.event alarm 0
    push.v obj_ctrl.frame
    push.s "doomed alarm at frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_doomed
    conv.i.v
    call.i object_delete, 1
    popz.v

.object obj_other
.event create
    pushi.e 1
    pushi.e 0
    pop.v.i self.alarm[]
.event alarm 0
    push.v obj_ctrl.frame
    push.s "other alarm at frame "
    conv.s.v
    call.i scr_say, 2
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
.instance obj_doomed 8 8
.instance obj_doomed 16 8
.instance obj_doomed 24 8
.instance obj_other 32 8
