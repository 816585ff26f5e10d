; Events of several objects over several frames, instances made and
; destroyed mid-frame, alarms, a persistent instance, a room switch, a game
; restart and the game end.
.game name="world_frames" width=64 height=64

.script scr_print args=1
    push.v arg.0
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    push.s "ctrl create"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event other game_start
    push.s "ctrl game start"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.s "-- frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.s "ctrl step"
    conv.s.v
    call.i scr_print, 1
    popz.v
    ; frame 2: a new instance of obj_c
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.i obj_c
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i instance_create, 3
    popz.v
not2:
    ; frame 3: every obj_b goes
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.i obj_b
    conv.i.v
    call.i instance_destroy, 1
    popz.v
not3:
    ; frame 4: to the second room
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf not4
    push.i rm_two
    conv.i.v
    call.i room_goto, 1
    popz.v
not4:
.event other room_end
    push.s "ctrl room end"
    conv.s.v
    call.i scr_print, 1
    popz.v

.object obj_a
.event create
    push.s "A create"
    conv.s.v
    call.i scr_print, 1
    popz.v
    pushi.e 2
    pushi.e 0
    pop.v.i self.alarm[]
.event step begin
    push.s "A begin step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step
    push.s "A step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step end
    push.s "A end step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event alarm 0
    push.s "A alarm 0"
    conv.s.v
    call.i scr_print, 1
    popz.v

.object obj_b
.event create
    push.s "B create"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step
    push.s "B step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step end
    push.s "B end step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event destroy
    push.s "B destroy"
    conv.s.v
    call.i scr_print, 1
    popz.v

.object obj_c
.event create
    push.s "C create"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step
    push.s "C step"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step end
    push.s "C end step"
    conv.s.v
    call.i scr_print, 1
    popz.v

.object obj_p persistent=1
.event create
    push.s "P create"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event other room_start
    push.v builtin.room
    push.s "P room start "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other room_end
    push.s "P room end"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event other game_end
    push.s "P game end"
    conv.s.v
    call.i scr_print, 1
    popz.v

.object obj_two
.event create
    pushi.e 4
    conv.i.v
    pop.v.v self.frame
    push.s "two create"
    conv.s.v
    call.i scr_print, 1
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.s "two step "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 6
    cmp.i.v eq
    bf done
    ; stored rooms outlive a restart: the first round adds room 2
    call.i room_add, 0
    pop.v.v self.added
    push.v self.added
    push.s "added room "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.added
    pushi.e 2
    cmp.i.v eq
    bf finish
    call.i game_restart, 0
    popz.v
    b done
finish:
    call.i game_end, 0
    popz.v
done:

.room rm_one speed=60
.roomcode
    push.s "room one creation code"
    conv.s.v
    call.i scr_print, 1
    popz.v
.instance obj_ctrl 0 0
.instance obj_a 10 10
.instance obj_b 20 20
.instance obj_p 30 30

.room rm_two speed=60
.instance obj_two 0 0
