; The debug overlay's frame-rate graph switched on by the game: it is drawn
; on top of every frame (markers, bars, the outlined frame-rate text) and
; fps_real reads the frame rate its frame end measured.
.game name="debug_overlay" width=160 height=120

.object obj_overlay
.event create
    pushi.e 1
    conv.i.v
    call.i show_debug_overlay, 1
    popz.v
    pushi.e 0
    pop.v.i self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 10
    cmp.i.v ge
    bf keep_going
    push.v self.fps_real
    pushi.e 0
    conv.i.v
    cmp.v.v gt
    bf no_rate
    push.s "fps_real is measured"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
no_rate:
    call.i game_end, 0
    popz.v
keep_going:

.room rm_overlay width=160 height=120 speed=60
.instance obj_overlay 0 0
