; A restart ends every sound of the game that ran before it: a looping tone
; played by the audio engine before game_restart is silent when the first
; room starts again.
.game name="audio_restart" width=64 height=64
.options newaudio=1
.sound snd_tone "tone.wav" volume=1 flags=101

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    push.i snd_tone
    conv.i.v
    call.i audio_is_playing, 1
    push.s "playing at room start: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the sound's own gain outlives the restart and tells the rounds apart
    push.i snd_tone
    conv.i.v
    call.i audio_sound_get_gain, 1
    push.d 1.0
    conv.d.v
    cmp.v.v lt
    bf first_round
    call.i game_end, 0
    popz.v
    b done
first_round:
    pushi.e 0
    conv.i.v
    push.d 0.5
    conv.d.v
    push.i snd_tone
    conv.i.v
    call.i audio_sound_gain, 3
    popz.v
    pushi.e 1
    conv.i.v
    push.d 10.0
    conv.d.v
    push.i snd_tone
    conv.i.v
    call.i audio_play_sound, 3
    popz.v
    push.i snd_tone
    conv.i.v
    call.i audio_is_playing, 1
    push.s "playing after the play: "
    conv.s.v
    call.i scr_say, 2
    popz.v
done:
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf not2
    call.i game_restart, 0
    popz.v
not2:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
