; Framed messages whose headers arrive in pieces: a raw client of the game's
; own raw server sends three framed messages as raw bytes, one piece a
; frame, cut inside the first header (after 6 bytes), inside the second
; (after 1 and after 11 bytes) and with the third whole behind the second.
; A stream keeps no boundaries, so the server must hold a header's first
; bytes until the rest arrives and hand on each message once, whole.
.game name="net_split_header" width=64 height=64

.include "../../lib/say.inc"
.include "../../lib/net_peers.inc"

; scr_u32(buffer, value)
.script scr_u32 args=2
    push.v arg.1
    push.d 5.0
    conv.d.v
    push.v arg.0
    call.i buffer_write, 3
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_message(buffer, text): a framed message holding the text and its zero.
.script scr_message args=2
    push.d 3735929054.0
    conv.d.v
    push.v arg.0
    call.i scr_u32, 2
    popz.v
    pushi.e 12
    conv.i.v
    push.v arg.0
    call.i scr_u32, 2
    popz.v
    push.v arg.1
    call.i string_length, 1
    pushi.e 1
    add.i.v
    push.v arg.0
    call.i scr_u32, 2
    popz.v
    push.v arg.1
    push.d 11.0
    conv.d.v
    push.v arg.0
    call.i buffer_write, 3
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_piece(socket, buffer, from, count): bytes [from, from + count) raw.
.script scr_piece args=4
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v arg.3
    call.i buffer_create, 3
    pop.v.v local.t
    push.d 0.0
    conv.d.v
    push.v local.t
    push.v arg.3
    push.v arg.2
    push.v arg.1
    call.i buffer_copy, 5
    popz.v
    push.v arg.3
    push.v local.t
    push.v arg.0
    call.i network_send_raw, 3
    push.s "piece "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.t
    call.i buffer_delete, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_net
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 0
    pop.v.i self.got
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
    push.d 1.0
    conv.d.v
    push.d 64.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.stream
    push.s "one"
    conv.s.v
    push.v self.stream
    call.i scr_message, 2
    popz.v
    push.s "two"
    conv.s.v
    push.v self.stream
    call.i scr_message, 2
    popz.v
    push.s "three"
    conv.s.v
    push.v self.stream
    call.i scr_message, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    ; pieces [0,6) [6,17) [17,27) [27,50), one a frame from frame 2 on
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf not2
    pushi.e 6
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.stream
    push.v self.client
    call.i scr_piece, 4
    popz.v
not2:
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf not3
    pushi.e 11
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.stream
    push.v self.client
    call.i scr_piece, 4
    popz.v
not3:
    push.v self.frames
    pushi.e 4
    cmp.i.v eq
    bf not4
    pushi.e 10
    conv.i.v
    pushi.e 17
    conv.i.v
    push.v self.stream
    push.v self.client
    call.i scr_piece, 4
    popz.v
not4:
    push.v self.frames
    pushi.e 5
    cmp.i.v eq
    bf not5
    pushi.e 23
    conv.i.v
    pushi.e 27
    conv.i.v
    push.v self.stream
    push.v self.client
    call.i scr_piece, 4
    popz.v
not5:
    push.v self.frames
    pushi.e 60
    cmp.i.v eq
    bf running
    push.v self.got
    push.s "messages "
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
    pushi.e 3
    cmp.i.v eq
    bf not_data
    push.v self.got
    pushi.e 1
    add.i.v
    pop.v.v self.got
    push.s "size"
    conv.s.v
    call.i scr_async, 1
    push.s "data size "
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
    b out
not_data:
    push.s "type"
    conv.s.v
    call.i scr_async, 1
    push.s "event type "
    conv.s.v
    call.i scr_say, 2
    popz.v
out:
    pushi.e 0
    popz.i

.room rm_main width=64 height=64 speed=60
.instance obj_net 0 0
