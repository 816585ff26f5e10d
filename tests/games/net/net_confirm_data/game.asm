; A non-blocking connect to a server that greets each client with a message
; in its connect event: the message follows the handshake's confirmation at
; once. The connect completes (event type 4), and the message is the
; client's first data.
.game name="net_confirm_data" width=64 height=64

.include "../../lib/say.inc"
.include "../../lib/net_peers.inc"

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.frames
    call.i scr_port, 0
    pop.v.v self.port
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i network_set_config, 2
    popz.v
    push.d 5000.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i network_set_config, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.v self.port
    push.d 0.0
    conv.d.v
    call.i network_create_server, 3
    pop.v.v self.server
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.client
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.client
    call.i network_connect, 3
    push.s "connect "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 400
    cmp.i.v eq
    bf running
    push.s "timed out"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
running:
    pushi.e 0
    popz.i
.event other 68
    push.s "type"
    conv.s.v
    call.i scr_async, 1
    pop.v.v self.t
    push.v self.t
    push.s "event type "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    pushi.e 1
    cmp.i.v eq
    bf not_connect
    ; the server greets its new client with a message of its own
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.b
    push.s "welcome"
    conv.s.v
    push.d 11.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.v self.b
    call.i buffer_tell, 1
    push.v self.b
    push.s "socket"
    conv.s.v
    call.i scr_async, 1
    call.i network_send_packet, 3
    push.s "  greeting sent "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.b
    call.i buffer_delete, 1
    popz.v
    b out
not_connect:
    push.v self.t
    pushi.e 4
    cmp.i.v eq
    bf not_result
    push.s "succeeded"
    conv.s.v
    call.i scr_async, 1
    push.s "  succeeded "
    conv.s.v
    call.i scr_say, 2
    popz.v
    b out
not_result:
    push.v self.t
    pushi.e 3
    cmp.i.v eq
    bf out
    push.s "id"
    conv.s.v
    call.i scr_async, 1
    push.v self.client
    cmp.v.v eq
    conv.b.v
    push.s "  at the client "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 11.0
    conv.d.v
    push.s "buffer"
    conv.s.v
    call.i scr_async, 1
    call.i buffer_read, 2
    push.s "  text "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
