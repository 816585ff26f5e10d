; The resource built-ins of the script, time-line, object and asset groups:
; each line printed names the call and what it gave.
.game name="resource_builtins" width=64 height=64

; scr_say(text, value): prints text followed by value
.include "../../lib/say.inc"

.script scr_twice args=1
    push.v arg.0
    push.v arg.0
    add.v.v
    ret.v

; gives how many arguments it was called with
.script scr_count args=0
    pushb.v argument_count
    ret.v

.script scr_first args=0
    push.s "moment ran scr_first"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.script scr_second args=0
    push.s "moment ran scr_second"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.timeline tl_main
.moment 5
    pushi.e 0
    conv.i.v
    popz.v
.moment 12
    pushi.e 0
    conv.i.v
    popz.v

.object obj_base solid=1 depth=7
.object obj_child parent=obj_base

.object obj_ctrl
.event create
    pushi.e 1
    conv.i.v
    call.i script_exists, 1
    push.s "script_exists(scr_twice) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i script_exists, 1
    push.s "script_exists(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i script_get_name, 1
    push.s "script_get_name(1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i script_get_name, 1
    push.s "script_get_name(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i script_get_text, 1
    push.s "script_get_text(1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 21
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i script_execute, 2
    push.s "script_execute(scr_twice, 21) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 19
    conv.i.v
    pushi.e 18
    conv.i.v
    pushi.e 17
    conv.i.v
    pushi.e 16
    conv.i.v
    pushi.e 15
    conv.i.v
    pushi.e 14
    conv.i.v
    pushi.e 13
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 11
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 7
    conv.i.v
    pushi.e 6
    conv.i.v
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
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i script_execute, 21
    push.s "script_execute(scr_count, 20 arguments) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_name, 1
    push.s "timeline_name(tl_main) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(tl_main) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_max_moment, 1
    push.s "timeline_max_moment(tl_main) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i timeline_add, 0
    push.s "timeline_add() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_get_name, 1
    push.s "timeline_get_name(1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_max_moment, 1
    push.s "timeline_max_moment(1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 30
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i timeline_moment_add_script, 3
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 30
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i timeline_moment_add_script, 3
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 10
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i timeline_moment_add_script, 3
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(1) after three adds = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_max_moment, 1
    push.s "timeline_max_moment(1) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i timeline_moment_clear, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(1) after clearing step 20 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i timeline_moment_clear, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(1) after clearing step 10 = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i timeline_add, 0
    push.s "timeline_add() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    call.i timeline_delete, 1
    push.s "timeline_delete(2) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 2
    conv.i.v
    call.i timeline_exists, 1
    push.s "timeline_exists(2) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i timeline_max_moment, 1
    push.s "timeline_max_moment(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_clear, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_size, 1
    push.s "timeline_size(tl_main) after clear = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i timeline_max_moment, 1
    push.s "timeline_max_moment(tl_main) after clear = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i object_get_name, 1
    push.s "object_get_name(obj_child) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i object_name, 1
    push.s "object_name(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i object_exists, 1
    push.s "object_exists(obj_child) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i object_exists, 1
    push.s "object_exists(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i object_get_parent, 1
    push.s "object_get_parent(obj_child) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i object_get_parent, 1
    push.s "object_get_parent(99) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i object_is_ancestor, 2
    push.s "object_is_ancestor(obj_child, obj_base) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i object_is_ancestor, 2
    push.s "object_is_ancestor(obj_base, obj_base) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i object_get_depth, 1
    push.s "object_get_depth(obj_base) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i object_get_solid, 1
    push.s "object_get_solid(obj_base) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i object_set_visible, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i object_get_visible, 1
    push.s "object_get_visible(obj_base) after hiding = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i object_add, 0
    push.s "object_add() = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 3
    conv.i.v
    call.i object_get_name, 1
    push.s "object_get_name(3) = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "scr_twice"
    conv.s.v
    call.i asset_get_index, 1
    push.s "asset_get_index(\"scr_twice\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "nothing"
    conv.s.v
    call.i asset_get_index, 1
    push.s "asset_get_index(\"nothing\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "obj_child"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"obj_child\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "tl_main"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"tl_main\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "scr_count"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"scr_count\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "rm_main"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"rm_main\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "nothing"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset_get_type(\"nothing\") = "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pop.v.v self.timeline_index
    pushi.e 30
    conv.i.v
    pop.v.v self.timeline_position
    pushi.e 1
    conv.i.v
    pop.v.v self.timeline_running
.event step
    push.s "step"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
