; A UDP server and a UDP client in one game on loopback: a framed datagram
; to the server, the server's framed answer to the sender's address and
; port, then a raw datagram, which the server receives whole. The port is
; drawn below the system's range for outgoing connections (32768 up), where
; other tests' clients could already hold it, and apart from the TCP game's.
.game name="net_udp" width=64 height=64

.include "../../lib/say.inc"

; scr_buffer(text): a new grow buffer holding the text and its zero byte.
.script scr_buffer args=1
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v local.b
    push.v arg.0
    push.d 11.0
    conv.d.v
    push.v local.b
    call.i buffer_write, 3
    popz.v
    push.v local.b
    ret.v

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.started
    pushi.e 0
    pop.v.i self.frames
    pushi.e 0
    pop.v.i self.got
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 600
    cmp.i.v gt
    bf no_timeout
    push.s "timed out"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
no_timeout:
    push.v self.started
    pushi.e 0
    cmp.i.v eq
    bf done
    pushi.e 1
    pop.v.i self.started
    call.i randomize, 0
    popz.v
    push.d 10000.0
    conv.d.v
    call.i irandom, 1
    push.d 10000.0
    add.d.v
    pop.v.v self.port
    push.s "localhost"
    conv.s.v
    call.i network_resolve, 1
    push.s "resolve localhost "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.v self.port
    push.d 1.0
    conv.d.v
    call.i network_create_server, 3
    pop.v.v self.server
    push.v self.server
    push.s "server "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.client
    push.v self.client
    push.s "client "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "hello"
    conv.s.v
    call.i scr_buffer, 1
    pop.v.v self.b
    push.v self.b
    call.i buffer_tell, 1
    push.v self.b
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.client
    call.i network_send_udp, 5
    push.s "send_udp "
    conv.s.v
    call.i scr_say, 2
    popz.v
done:
    pushi.e 0
    popz.i
.event other 68
    push.s "type"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "event type "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "id"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    pop.v.v self.sid
    push.v self.sid
    push.s "  id "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ip"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "  ip "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "size"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "  size "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "buffer"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    pop.v.v self.buf
    push.v self.got
    pushi.e 1
    add.i.v
    pop.v.v self.got
    push.v self.got
    pushi.e 3
    cmp.i.v eq
    bt raw
    push.d 11.0
    conv.d.v
    push.v self.buf
    call.i buffer_read, 2
    push.s "  text "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.sid
    push.v self.server
    cmp.v.v eq
    bf at_client
    ; the server answers the sender at its address and port
    push.s "world"
    conv.s.v
    call.i scr_buffer, 1
    pop.v.v self.b2
    push.v self.b2
    call.i buffer_tell, 1
    push.v self.b2
    push.s "port"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "ip"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.v self.server
    call.i network_send_udp, 5
    push.s "  answer "
    conv.s.v
    call.i scr_say, 2
    popz.v
    b out
at_client:
    ; a raw datagram: the server receives the bytes as they were sent
    push.v self.b
    call.i buffer_tell, 1
    push.v self.b
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.client
    call.i network_send_udp_raw, 5
    push.s "  send_udp_raw "
    conv.s.v
    call.i scr_say, 2
    popz.v
    b out
raw:
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.buf
    call.i buffer_peek, 3
    push.s "  first byte "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.client
    call.i network_destroy, 1
    popz.v
    push.v self.server
    call.i network_destroy, 1
    popz.v
    call.i game_end, 0
    popz.v
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
