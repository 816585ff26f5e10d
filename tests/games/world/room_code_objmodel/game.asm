; With the object model the room creation code runs on the global object:
; what it writes to self is read back as a global variable.
.game name="room_code_objmodel" width=64 height=64 objectmodel=1

.object obj_reader
.event other room_start
    push.s "global.marker at room start: "
    conv.s.v
    push.v global.marker
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.roomcode
    pushi.e 7
    conv.i.v
    pop.v.v self.marker
.instance obj_reader 0 0
