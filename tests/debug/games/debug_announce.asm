; Played by the debugger announcement test: a debug build that announces
; itself to the address its options.ini names until the debugger connects.
; Once let go it makes two sockets of its own and prints their ids.
.game name="debug_announce" width=64 height=64 debug=1 port=@PORT@

.object obj_sockets
.event create
    pushi.e 1
    conv.i.v
    call.i network_create_socket, 1
    pop.v.v self.a
    pushi.e 1
    conv.i.v
    call.i network_create_socket, 1
    pop.v.v self.b
    push.s "game sockets "
    conv.s.v
    push.v self.a
    call.i string, 1
    add.v.v
    push.s " "
    conv.s.v
    add.v.v
    push.v self.b
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.a
    call.i network_destroy, 1
    popz.v
    push.v self.b
    call.i network_destroy, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_sockets 0 0
