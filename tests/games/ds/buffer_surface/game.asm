; Surface pixels copied into buffers and back: a 2 x 2 surface cleared red,
; read into a fixed buffer with and without a row gap, written back from
; poked pixels; copies that would reach outside the buffer (a negative
; offset, rows whose gaps pass the end) leave the buffer untouched.
.game name="buffer_surface" width=16 height=16

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

; scr_peek(text, offset): prints text followed by the u32 at offset
.script scr_peek args=2
    pushi.e 5
    conv.i.v
    push.v arg.1
    push.v self.buf
    call.i buffer_peek, 3
    push.v arg.0
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.surf
    push.v self.surf
    call.i surface_set_target, 1
    popz.v
    push.i 255
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i surface_reset_target, 0
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i buffer_create, 3
    pop.v.v self.buf
; a negative offset is refused
    push.i -4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_get_surface, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.s "negative offset, byte 0: "
    conv.s.v
    call.i scr_peek, 2
    popz.v
; rows 8 bytes apart past a 4-byte gap need 24 bytes: refused
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_get_surface, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.s "gap past the end, byte 0: "
    conv.s.v
    call.i scr_peek, 2
    popz.v
; a gap of 4 fits exactly: 0..7, gap 8..11, 12..19
    pushi.e 4
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_get_surface, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.s "gap 4, byte 0: "
    conv.s.v
    call.i scr_peek, 2
    popz.v
    pushi.e 8
    conv.i.v
    push.s "gap 4, byte 8: "
    conv.s.v
    call.i scr_peek, 2
    popz.v
    pushi.e 16
    conv.i.v
    push.s "gap 4, byte 16: "
    conv.s.v
    call.i scr_peek, 2
    popz.v
; written back: pixel (1,1) from byte 12
    push.d 4278255360.0
    conv.d.v
    pushi.e 5
    conv.i.v
    pushi.e 12
    conv.i.v
    push.v self.buf
    call.i buffer_poke, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_set_surface, 5
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "written back, pixel 1,1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
; a negative offset is refused on the way back too
    pushi.e 0
    conv.i.v
    push.i -8
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_set_surface, 5
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "negative offset back, pixel 1,1: "
    conv.s.v
    call.i scr_say, 2
    popz.v
; past the end: 16 bytes from offset 8 of 20 are refused
    pushi.e 0
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    push.v self.buf
    call.i buffer_set_surface, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.surf
    call.i surface_getpixel_ext, 3
    push.s "past the end back, pixel 0,0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
