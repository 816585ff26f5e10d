; A persistent instance carried back into the room that placed it meets the
; room's own new instance of the same id and takes it over: that instance's
; element leaves its layer before the carried state is copied, so the
; instance is on one layer only (a dynamic layer at its depth), "Hero" is
; left empty and the create event does not run again.
.game name="rooms_persistent_same_id" width=32 height=32 major=2

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.object obj_hero persistent=1
.event create
    push.s "hero create"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    pop.v.v global.visits
.event other 4
    push.v builtin.room
    call.i room_get_name, 1
    push.s "room start in "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.id
    push.s "id: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.depth
    push.s "depth: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "Hero"
    conv.s.v
    call.i layer_get_all_elements, 1
    call.i array_length_1d, 1
    push.s "elements on Hero: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i obj_hero
    conv.i.v
    call.i instance_number, 1
    push.s "heroes: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v global.visits
    pushi.e 1
    add.i.v
    pop.v.v global.visits
    push.v global.visits
    pushi.e 1
    cmp.i.v eq
    bf second
    push.i rm_b
    conv.i.v
    call.i room_goto, 1
    popz.v
    b done
second:
    push.v global.visits
    pushi.e 2
    cmp.i.v eq
    bf third
    push.i rm_a
    conv.i.v
    call.i room_goto, 1
    popz.v
    b done
third:
    call.i game_end, 0
    popz.v
done:

.room rm_a width=32 height=32 speed=30
.layer Hero instances depth=-20
.instance obj_hero 8 8 id=100001
.room rm_b width=32 height=32 speed=30
.layer Hero instances depth=40
