; Forty clients connect at once to a server of thirty places (non-blocking
; raw connects in one step). The server speaks first, so a client it has
; not taken only waits: every waiting connection must be taken in the
; server's next pass, thirty greeted and ten refused with "PW:BYE".
.game name="net_accept_burst" width=64 height=64

.include "../../lib/say.inc"
.include "../../lib/net_peers.inc"

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 0
    pop.v.i self.connected
    pushi.e 0
    pop.v.i self.greeted
    pushi.e 0
    pop.v.i self.refused
    pushi.e 0
    pop.v.i self.reported
    call.i scr_port, 0
    pop.v.v self.port
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i network_set_config, 2
    popz.v
    push.d 30.0
    conv.d.v
    push.v self.port
    push.d 0.0
    conv.d.v
    call.i network_create_server, 3
    pop.v.v self.server
    pushi.e 0
    pop.v.i self.i
next_client:
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.s
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.s
    call.i network_connect_raw, 3
    popz.v
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    push.v self.i
    pushi.e 40
    cmp.i.v lt
    bt next_client
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.reported
    pushi.e 0
    cmp.i.v eq
    bf running
    push.v self.greeted
    push.v self.refused
    add.v.v
    pushi.e 40
    cmp.i.v eq
    push.v self.frames
    pushi.e 300
    cmp.i.v eq
    or.b.b
    bf running
    pushi.e 1
    pop.v.i self.reported
    push.v self.connected
    push.s "connected "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.greeted
    push.s "greeted "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.refused
    push.s "refused "
    conv.s.v
    call.i scr_say, 2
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
    pushi.e 4
    cmp.i.v eq
    bf not_result
    push.v self.connected
    push.s "succeeded"
    conv.s.v
    call.i scr_async, 1
    add.v.v
    pop.v.v self.connected
not_result:
    push.v self.t
    pushi.e 3
    cmp.i.v eq
    bf out
    push.s "size"
    conv.s.v
    call.i scr_async, 1
    pop.v.v self.size
    push.v self.size
    pushi.e 18
    cmp.i.v eq
    bf not_greeting
    push.v self.greeted
    pushi.e 1
    add.i.v
    pop.v.v self.greeted
not_greeting:
    push.v self.size
    pushi.e 6
    cmp.i.v eq
    bf out
    push.v self.refused
    pushi.e 1
    add.i.v
    pop.v.v self.refused
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
