; A game restart stops the sounds of the game before it: the first round
; starts a looping tone and restarts; the second round finds it silent.
; (Stored rooms outlive a restart, so room_add tells the rounds apart.)
.game name="world_restart_sound" width=64 height=64
.options newaudio=1
.sound snd_tone "tone.wav" volume=1 flags=101

.script scr_say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    call.i room_add, 0
    pop.v.v self.round
    push.v self.round
    pushi.e 1
    cmp.i.v eq
    bf second
    pushi.e 1
    conv.i.v
    push.d 10.0
    conv.d.v
    push.i snd_tone
    conv.i.v
    call.i audio_play_sound, 3
    popz.v
second:
    push.i snd_tone
    conv.i.v
    call.i audio_is_playing, 1
    push.s "tone playing at the start of the round: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.round
    pushi.e 1
    cmp.i.v eq
    bf finish
    call.i game_restart, 0
    popz.v
    b done
finish:
    call.i game_end, 0
    popz.v
done:

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
