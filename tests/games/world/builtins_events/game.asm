; Event and variable built-ins on real instances: event_inherited from a
; child's step, an alarm set to 2, user event 3 reached by event_perform and
; event_user, and the instance and global variable built-ins.
.game name="builtins_events" width=64 height=64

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
    push.s "-- frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 4
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:

.object obj_parent
.event step
    push.v self.object_index
    push.s "parent step for object "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event user 3
    push.v obj_ctrl.frame
    push.s "parent user 3 at frame "
    conv.s.v
    call.i scr_say, 2
    popz.v

.object obj_child parent=obj_parent
.event create
    pushi.e 2
    pushi.e 0
    pop.v.i self.alarm[]
.event alarm 0
    push.v obj_ctrl.frame
    push.s "child alarm 0 at frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.s ""
    conv.s.v
    push.s "child step before"
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i event_inherited, 0
    popz.v
    push.s ""
    conv.s.v
    push.s "child step after"
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_ctrl.frame
    pushi.e 1
    cmp.i.v eq
    bf skip
    ; user event 3 twice: through event_perform(ev_other, ev_user3) and event_user(3)
    pushi.e 13
    conv.i.v
    pushi.e 7
    conv.i.v
    call.i event_perform, 2
    popz.v
    pushi.e 3
    conv.i.v
    call.i event_user, 1
    popz.v
    ; instance variables by name
    pushi.e 5
    conv.i.v
    push.s "hp"
    conv.s.v
    push.v self.id
    call.i variable_instance_set, 3
    popz.v
    push.s "hp"
    conv.s.v
    push.v self.id
    call.i variable_instance_get, 2
    push.s "hp = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "hp"
    conv.s.v
    push.v self.id
    call.i variable_instance_exists, 2
    push.s "hp exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "mp"
    conv.s.v
    push.v self.id
    call.i variable_instance_exists, 2
    push.s "mp exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.id
    call.i variable_instance_get_names, 1
    call.i array_length_1d, 1
    push.s "names: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; global variables by name
    pushi.e 7
    conv.i.v
    push.s "level"
    conv.s.v
    call.i variable_global_set, 2
    popz.v
    push.s "level"
    conv.s.v
    call.i variable_global_get, 1
    push.s "global level = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "level"
    conv.s.v
    call.i variable_global_exists, 1
    push.s "level exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
skip:

.room rm_main speed=60
.instance obj_ctrl 0 0
.instance obj_child 10 10
