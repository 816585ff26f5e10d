; Room creation code runs after the instances' create events and before the
; room start event, on a temporary instance of object 0 (id 0).
.game name="room_code" width=64 height=64

.object obj_first
.event create
    push.s "create of obj_first"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event other room_start
    push.s "room start"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.roomcode
    push.s "room code: object_index "
    conv.s.v
    push.v self.object_index
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "room code: id "
    conv.s.v
    push.v self.id
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.instance obj_first 0 0
