; Sends that went into the socket's queue still arrive after the game
; destroys the socket. A raw client of the game's own raw server sends
; numbered 60,000-byte packets in one step until a send is refused (the
; system's buffers and the queue are full, for the server reads only in the
; next frames), then destroys its socket at once. Every packet reported as
; sent must reach the server, whole and in order, before it sees the client
; go.
.game name="net_close_flush" width=64 height=64

.include "../../lib/say.inc"
.include "../../lib/net_peers.inc"

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 0
    pop.v.i self.taken
    pushi.e 0
    pop.v.i self.received
    pushi.e 0
    pop.v.i self.wrong
    call.i scr_port, 0
    pop.v.v self.port
    push.d 4.0
    conv.d.v
    push.v self.port
    push.d 0.0
    conv.d.v
    call.i network_create_server_raw, 3
    pop.v.v self.server
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.client
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.client
    call.i network_connect_raw, 3
    push.s "connect "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 60000.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.b
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf not_send
send_more:
    push.v self.taken
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.b
    call.i buffer_poke, 4
    popz.v
    push.d 60000.0
    conv.d.v
    push.v self.b
    push.v self.client
    call.i network_send_packet, 3
    push.d 60012.0
    cmp.d.v eq
    bf sent_all
    push.v self.taken
    pushi.e 1
    add.i.v
    pop.v.v self.taken
    push.v self.taken
    pushi.e 1000
    cmp.i.v lt
    bt send_more
sent_all:
    push.v self.taken
    pushi.e 10
    cmp.i.v gt
    conv.b.v
    push.s "many taken "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.client
    call.i network_destroy, 1
    popz.v
not_send:
    push.v self.frames
    pushi.e 600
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
    pushi.e 3
    cmp.i.v eq
    bf not_data
    ; a packet: its size and its number
    push.s "size"
    conv.s.v
    call.i scr_async, 1
    push.d 60000.0
    cmp.d.v ne
    push.d 5.0
    conv.d.v
    push.s "buffer"
    conv.s.v
    call.i scr_async, 1
    call.i buffer_read, 2
    push.v self.received
    cmp.v.v ne
    or.b.b
    bf in_order
    push.v self.wrong
    pushi.e 1
    add.i.v
    pop.v.v self.wrong
in_order:
    push.v self.received
    pushi.e 1
    add.i.v
    pop.v.v self.received
    b out
not_data:
    push.v self.t
    push.s "event type "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf out
    push.v self.received
    push.v self.taken
    cmp.v.v eq
    conv.b.v
    push.s "all arrived "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.wrong
    push.s "wrong "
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
