; Every event starts with the action relative flag clear and leaves the flag
; of the event that raised it as it found it: a flag set in one event neither
; reaches later events of other instances nor an event raised from it, and
; an event raised from it cannot change it.
.game name="events_relative_flag" width=128 height=96

; say(text, value): prints text followed by string(value)
.script say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_first
.event create
    pushi.e 1
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    push.v builtin.argument_relative
    push.s "first create, after setting: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i event_user, 1
    popz.v
    push.v builtin.argument_relative
    push.s "first create, after its user event: "
    conv.s.v
    call.i say, 2
    popz.v
.event user 0
    push.v builtin.argument_relative
    push.s "first user event: "
    conv.s.v
    call.i say, 2
    popz.v
    ; clearing it here must not clear the caller's
    pushi.e 0
    conv.i.v
    call.i action_set_relative, 1
    popz.v
.event step
    push.v builtin.argument_relative
    push.s "first step: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v

.object obj_second
.event create
    push.v builtin.argument_relative
    push.s "second create: "
    conv.s.v
    call.i say, 2
    popz.v
    ; an absolute move: the first instance's flag must not make it relative
    pushi.e 10
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i action_move_to, 2
    popz.v
    push.v self.x
    call.i string, 1
    push.s ","
    conv.s.v
    add.v.v
    push.v self.y
    call.i string, 1
    add.v.v
    push.s "second moved to "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i event_user, 1
    popz.v
    push.v builtin.argument_relative
    push.s "second create, after its user event: "
    conv.s.v
    call.i say, 2
    popz.v
.event user 0
    ; setting it here must not reach the caller
    pushi.e 1
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    push.v builtin.argument_relative
    push.s "second user event, after setting: "
    conv.s.v
    call.i say, 2
    popz.v

.room rm_main width=128 height=96
.instance obj_first 0 0
.instance obj_second 32 48
