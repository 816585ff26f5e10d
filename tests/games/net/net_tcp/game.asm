; A TCP server and a client in one game on loopback: the client connects
; (the blocking handshake is answered by the game's own server), each side
; sends a framed buffer, the client leaves and the server sees it go. Every
; network event is printed (ports vary from run to run and are left out).
; The port is drawn below the system's range for outgoing connections
; (32768 up), where other tests' clients could already hold it.
.game name="net_tcp" width=64 height=64

.include "../../lib/say.inc"

; scr_send(socket, text): a framed packet holding the text.
.script scr_send args=2
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v local.b
    push.v arg.1
    push.d 11.0
    conv.d.v
    push.v local.b
    call.i buffer_write, 3
    popz.v
    push.v local.b
    call.i buffer_tell, 1
    push.v local.b
    push.v arg.0
    call.i network_send_packet, 3
    push.s "sent "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.b
    call.i buffer_delete, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.started
    pushi.e 0
    pop.v.i self.frames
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
    push.d 20000.0
    add.d.v
    pop.v.v self.port
    push.d 4.0
    conv.d.v
    push.v self.port
    push.d 0.0
    conv.d.v
    call.i network_create_server, 3
    pop.v.v self.server
    push.v self.server
    push.s "server "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.client
    push.v self.client
    push.s "client "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.client
    call.i network_connect, 3
    push.s "connect "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ping"
    conv.s.v
    push.v self.client
    call.i scr_send, 2
    popz.v
done:
    pushi.e 0
    popz.i
.event other 68
    push.s "type"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    pop.v.v self.t
    push.v self.t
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
    push.v self.t
    pushi.e 3
    cmp.i.v eq
    bt data
    push.s "socket"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "  socket "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf out
    ; the client has gone: close the server and end
    push.v self.server
    call.i network_destroy, 1
    popz.v
    call.i game_end, 0
    popz.v
    b out
data:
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
    push.d 11.0
    conv.d.v
    push.v self.buf
    call.i buffer_read, 2
    push.s "  text "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.sid
    push.v self.client
    cmp.v.v eq
    bt at_client
    ; the server's client got "ping": answer on that client's socket
    push.s "pong"
    conv.s.v
    push.v self.sid
    call.i scr_send, 2
    popz.v
    b out
at_client:
    push.v self.client
    call.i network_destroy, 1
    popz.v
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
