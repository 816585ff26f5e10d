; Sizes from a script or a file are checked before anything is allocated:
; a vertex buffer of 2,000,000,000 bytes, a motion grid of 10^10 cells, a
; small PNG announcing 16,000 x 16,000 pixels (sprite_add, background_add) and
; GIFs whose frames announce too much are refused before decoding; sizes within
; the limits work (a GIF frame is cut to its screen) and the game goes on.
.game name="bounds_sizes" width=320 height=240

; scr_say(text, n): prints text followed by round(n)
.script scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i round, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    push.d 2000000000.0
    conv.d.v
    call.i vertex_create_buffer_ext, 1
    push.s "vertex buffer of 2e9 bytes "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1000.0
    conv.d.v
    call.i vertex_create_buffer_ext, 1
    push.s "vertex buffer of 1000 bytes "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 100000.0
    conv.d.v
    push.d 100000.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i mp_grid_create, 6
    push.s "grid of 100000 x 100000 cells "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 16.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i mp_grid_create, 6
    push.s "grid of 10 x 10 cells "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 1.0
    conv.d.v
    push.s "huge.png"
    conv.s.v
    call.i sprite_add, 6
    push.s "sprite of 16000 x 16000 pixels "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.s "huge.png"
    conv.s.v
    call.i background_add, 3
    push.s "background of 16000 x 16000 pixels "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 1.0
    conv.d.v
    push.s "huge_frame.gif"
    conv.s.v
    call.i sprite_add, 6
    push.s "sprite of a 65535 x 65535 GIF frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 1.0
    conv.d.v
    push.s "many_frames.gif"
    conv.s.v
    call.i sprite_add, 6
    push.s "sprite of five 8192 x 8192 GIF frames "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.b false
    conv.b.v
    push.b false
    conv.b.v
    push.d 1.0
    conv.d.v
    push.s "wide_frame.gif"
    conv.s.v
    call.i sprite_add, 6
    call.i sprite_get_width, 1
    push.s "width of a GIF screen of 2 with a frame of 4 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "still running"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=320 height=240 speed=30
.instance obj_ctrl 0 0
