; The resource built-ins that report: deleting a missing time line and a
; parent cycle are non-fatal errors, and the game goes on (the refused
; parent leaves obj_base without one).
.game name="resource_errors" width=64 height=64

.object obj_base
.object obj_child parent=obj_base

.object obj_ctrl
.event create
    push.s "timeline_delete(99) = "
    conv.s.v
    pushi.e 99
    conv.i.v
    call.i timeline_delete, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i object_set_parent, 2
    popz.v
    push.s "obj_base's parent after the refused cycle: "
    conv.s.v
    pushi.e 0
    conv.i.v
    call.i object_get_parent, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
