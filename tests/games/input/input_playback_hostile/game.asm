; Input played back from a file whose mouse positions are the extremes of a
; 32-bit integer, one frame after another, with the button held and
; released: the touch gestures follow the positions (taps, drags, flicks,
; and a second finger for pinches and rotations), and the game plays the
; whole file through. Gestures are recognised in version-2 games.
.game name="input_playback_hostile" width=320 height=240 major=2 fps=60

.script scr_count args=0
    push.v global.gestures
    pushi.e 1
    add.i.v
    pop.v.v global.gestures
    pushi.e 0
    conv.i.v
    ret.v

.object obj_watch
.event create
    pushi.e 0
    conv.i.v
    pop.v.v global.gestures
    pushi.e 0
    conv.i.v
    pop.v.v self.t
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 60
    cmp.i.v eq
    bf wait
    push.s "played the file through"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
wait:
.event gesture 0
    call.i scr_count, 0
    popz.v
.event gesture 1
    call.i scr_count, 0
    popz.v
.event gesture 2
    call.i scr_count, 0
    popz.v
.event gesture 3
    call.i scr_count, 0
    popz.v
.event gesture 4
    call.i scr_count, 0
    popz.v
.event gesture 5
    call.i scr_count, 0
    popz.v
.event gesture 6
    call.i scr_count, 0
    popz.v
.event gesture 7
    call.i scr_count, 0
    popz.v
.event gesture 8
    call.i scr_count, 0
    popz.v
.event gesture 9
    call.i scr_count, 0
    popz.v
.event gesture 10
    call.i scr_count, 0
    popz.v
.event gesture 11
    call.i scr_count, 0
    popz.v
.event gesture 12
    call.i scr_count, 0
    popz.v
.event gesture 64
    call.i scr_count, 0
    popz.v
.event gesture 65
    call.i scr_count, 0
    popz.v
.event gesture 66
    call.i scr_count, 0
    popz.v
.event gesture 67
    call.i scr_count, 0
    popz.v
.event gesture 68
    call.i scr_count, 0
    popz.v
.event gesture 69
    call.i scr_count, 0
    popz.v
.event gesture 70
    call.i scr_count, 0
    popz.v
.event gesture 71
    call.i scr_count, 0
    popz.v
.event gesture 72
    call.i scr_count, 0
    popz.v
.event gesture 73
    call.i scr_count, 0
    popz.v
.event gesture 74
    call.i scr_count, 0
    popz.v
.event gesture 75
    call.i scr_count, 0
    popz.v
.event gesture 76
    call.i scr_count, 0
    popz.v

.room rm_main width=320 height=240 speed=60
.instance obj_watch 0 0
