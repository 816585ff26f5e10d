; The action built-ins on live instances: the relative flag (and that every
; event starts with it clear), motion, alarms and timelines, score, lives
; and health with their events, questions, instance creation and
; destruction, running a script, the actions' particle system, and the
; actions' error texts.
.game name="actions_basic" width=128 height=96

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

; scr_sum(a, b, c, d, e): the sum, for action_execute_script
.script scr_sum args=5
    push.v arg.0
    push.v arg.1
    add.v.v
    push.v arg.2
    add.v.v
    push.v arg.3
    add.v.v
    push.v arg.4
    add.v.v
    ret.v

.object obj_child
.event create
    push.v self.x
    call.i string, 1
    push.s ","
    conv.s.v
    add.v.v
    push.v self.y
    call.i string, 1
    add.v.v
    push.s "child created at "
    conv.s.v
    call.i say, 2
    popz.v
.event destroy
    push.s ""
    conv.s.v
    push.s "child destroy event"
    conv.s.v
    call.i say, 2
    popz.v

.object obj_test
.event create
    ; hspeed set, then added with the relative flag
    pushi.e 2
    conv.i.v
    call.i action_set_hspeed, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    pushi.e 2
    conv.i.v
    call.i action_set_hspeed, 1
    popz.v
    push.v self.hspeed
    push.s "relative hspeed: "
    conv.s.v
    call.i say, 2
    popz.v
    push.v builtin.argument_relative
    push.s "argument_relative in the event that set it: "
    conv.s.v
    call.i say, 2
    popz.v
    ; relative move_to and create_object
    pushi.e 20
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i action_move_to, 2
    popz.v
    push.v self.x
    push.s "relative move_to x: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 5
    conv.i.v
    push.i obj_child
    conv.i.v
    call.i action_create_object, 3
    popz.v
    ; alarm -1 plus 10 relative is 10; a new timeline position -1 + 5 is 4
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i action_set_alarm, 2
    popz.v
    pushi.e 0
    ; the index stays an integer: push.v reads 4 bytes
    push.v self.alarm[]
    push.s "relative alarm from -1: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i action_set_timeline_position, 1
    popz.v
    push.v self.timeline_position
    push.s "relative timeline position on a new instance: "
    conv.s.v
    call.i say, 2
    popz.v
    ; score 10, then +5 relative
    pushi.e 10
    conv.i.v
    call.i action_set_score, 1
    popz.v
    pushi.e 5
    conv.i.v
    call.i action_set_score, 1
    popz.v
    push.v builtin.score
    push.s "score: "
    conv.s.v
    call.i say, 2
    popz.v
    ; health 3 minus 5 (relative) raises no-more-health once
    pushi.e 0
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    pushi.e 3
    conv.i.v
    call.i action_set_health, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    pushi.e -5
    conv.i.v
    call.i action_set_health, 1
    popz.v
    pushi.e -5
    conv.i.v
    call.i action_set_health, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_set_relative, 1
    popz.v
    ; lives 3, then 0 twice: the no-more-lives event runs once
    pushi.e 3
    conv.i.v
    call.i action_set_life, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_set_life, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_set_life, 1
    popz.v
    ; questions
    pushi.e 0
    conv.i.v
    pushi.e 15
    conv.i.v
    call.i action_if_score, 2
    push.s "if score = 15: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 10
    conv.i.v
    call.i action_if_score, 2
    push.s "if score > 10: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i action_if_dice, 1
    push.s "dice of 1 side: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_child
    conv.i.v
    call.i action_if_number, 3
    push.s "more than one child: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i action_if_variable, 3
    push.s "\"a\" <= \"b\": "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "kept"
    conv.s.v
    call.i action_if, 1
    push.s "action_if passes its value: "
    conv.s.v
    call.i say, 2
    popz.v
    ; a script through action_execute_script
    pushi.e 5
    conv.i.v
    pushi.e 4
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i scr_sum
    conv.i.v
    call.i action_execute_script, 6
    push.s "executed script: "
    conv.s.v
    call.i say, 2
    popz.v
    ; action_move: only the fifth direction stops; no '1' changes nothing
    pushi.e 90
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i action_set_motion, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "000000000"
    conv.s.v
    call.i action_move, 2
    popz.v
    push.v self.speed
    push.s "speed after no direction: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "000010000"
    conv.s.v
    call.i action_move, 2
    popz.v
    push.v self.speed
    push.s "speed after the stop direction: "
    conv.s.v
    call.i say, 2
    popz.v
    ; particles: a burst before the emitter exists is reported (the system
    ; is made all the same); a destroyed slot takes a new emitter
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_burst, 3
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_partsyst_create, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e -1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_parttype_create, 6
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 100
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_parttype_life, 3
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_create, 6
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_burst, 3
    popz.v
    pushi.e 0
    conv.i.v
    call.i part_particles_count, 1
    push.s "particles after a burst of 5: "
    conv.s.v
    call.i say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_destroy, 1
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_create, 6
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i action_partemit_burst, 3
    popz.v
    pushi.e 0
    conv.i.v
    call.i part_particles_count, 1
    push.s "after destroy, create and a burst of 3: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i action_partsyst_clear, 0
    popz.v
    pushi.e 0
    conv.i.v
    call.i part_particles_count, 1
    push.s "after clearing: "
    conv.s.v
    call.i say, 2
    popz.v
    ; errors: not fatal, the action then does nothing
    pushi.e 3
    conv.i.v
    push.s "1"
    conv.s.v
    call.i action_move, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 999
    conv.i.v
    call.i action_create_object, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 903
    conv.i.v
    pushi.e 902
    conv.i.v
    pushi.e 901
    conv.i.v
    pushi.e 900
    conv.i.v
    call.i action_create_object_random, 6
    popz.v
    push.s "no instance of four missing objects, no message"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.event step
    push.v builtin.argument_relative
    push.s "argument_relative in the next event: "
    conv.s.v
    call.i say, 2
    popz.v
    ; the child destroys itself twice: one destroy event
    pushi.e obj_child
    pushenv with_end
with_start:
    call.i action_kill_object, 0
    popz.v
    call.i action_kill_object, 0
    popz.v
with_end:
    popenv with_start
    call.i game_end, 0
    popz.v

.event other no_more_lives
    push.v builtin.lives
    push.s "no more lives at "
    conv.s.v
    call.i say, 2
    popz.v

.event other no_more_health
    push.v builtin.health
    push.s "no more health at "
    conv.s.v
    call.i say, 2
    popz.v

.room rm_test width=128 height=96 speed=30
.instance obj_test 10 10
