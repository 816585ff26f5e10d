; Clients that never log in, on a server of two places. One sends, in place
; of the 16-byte answer, a header announcing a 64 MiB message: it is refused
; at once, nothing gathered for it. Two others stay silent: they hold both
; places (a player is refused) until they have let the login time go by,
; then lose them, and the player's next connect is served.
.game name="net_idle_clients" width=64 height=64

.include "../../lib/say.inc"
.include "../../lib/net_peers.inc"

; scr_raw_client(port): a raw client connected to the game's server.
.script scr_raw_client args=1
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v local.s
    push.v arg.0
    push.s "127.0.0.1"
    conv.s.v
    push.v local.s
    call.i network_connect_raw, 3
    popz.v
    push.v local.s
    ret.v

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 0
    pop.v.i self.phase
    push.v builtin.current_time
    pop.v.v self.t0
    call.i scr_port, 0
    pop.v.v self.port
    push.d 2.0
    conv.d.v
    push.v self.port
    push.d 0.0
    conv.d.v
    call.i network_create_server, 3
    pop.v.v self.server
    push.v self.port
    call.i scr_raw_client, 1
    pop.v.v self.hostile
    ; magic, header size 12, payload size 64 MiB - 1, then 100 bytes
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 112.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.b
    push.d 3735929054.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.d 12.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.d 67108863.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.d 112.0
    conv.d.v
    push.v self.b
    push.v self.hostile
    call.i network_send_raw, 3
    push.s "hostile sent "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.port
    call.i scr_raw_client, 1
    pop.v.v self.idle_a
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v builtin.current_time
    push.v self.t0
    sub.v.v
    pop.v.v self.elapsed
    push.v self.phase
    pushi.e 0
    cmp.i.v eq
    push.v self.frames
    pushi.e 30
    cmp.i.v eq
    and.b.b
    bf not_b
    pushi.e 1
    pop.v.i self.phase
    push.v self.port
    call.i scr_raw_client, 1
    pop.v.v self.idle_b
not_b:
    push.v self.phase
    pushi.e 1
    cmp.i.v eq
    push.v self.frames
    pushi.e 60
    cmp.i.v eq
    and.b.b
    bf not_first
    pushi.e 2
    pop.v.i self.phase
    push.d 0.0
    conv.d.v
    call.i network_create_socket, 1
    pop.v.v self.player
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.player
    call.i network_connect, 3
    push.s "first try "
    conv.s.v
    call.i scr_say, 2
    popz.v
not_first:
    push.v self.phase
    pushi.e 2
    cmp.i.v eq
    push.v self.elapsed
    push.d 7000.0
    cmp.d.v gt
    and.b.b
    bf not_second
    pushi.e 3
    pop.v.i self.phase
    push.v self.port
    push.s "127.0.0.1"
    conv.s.v
    push.v self.player
    call.i network_connect, 3
    push.s "second try "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not_second:
    push.v self.elapsed
    push.d 20000.0
    cmp.d.v gt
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
    bt out
    push.v self.t
    push.s "event type "
    conv.s.v
    call.i scr_say, 2
    popz.v
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
