; A WAV sound played by the legacy sound functions (the game does not set the
; new-audio option): a looping 1 kHz tone at half level, its volume halved,
; then faded to silence over one second and stopped. The output is captured
; by SDL's disk driver and checked for both levels and the fade.
; The missing sound's report makes the exit code 1.
.game name="legacy_sound" width=64 height=64
.sound snd_tone "tone.wav" volume=1 flags=101

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    ; a missing sound answers 0 without a report, and is reported when played
    pushi.e 99
    conv.i.v
    call.i sound_isplaying, 1
    push.s "missing playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 99
    conv.i.v
    call.i sound_play, 1
    popz.v
    ; the audio engine's functions stay off for a legacy game
    push.i snd_tone
    conv.i.v
    call.i audio_is_playing, 1
    push.s "audio engine playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i snd_tone
    conv.i.v
    call.i sound_loop, 1
    popz.v
    push.i snd_tone
    conv.i.v
    call.i sound_isplaying, 1
    push.s "playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    ; frame 20: half the volume, reached on the next frame
    push.v self.frame
    pushi.e 20
    cmp.i.v eq
    bf not20
    push.d 0.5
    conv.d.v
    push.i snd_tone
    conv.i.v
    call.i sound_volume, 2
    popz.v
not20:
    ; frame 40: a fade to silence over 1000 ms (30 frames at room speed 30)
    push.v self.frame
    pushi.e 40
    cmp.i.v eq
    bf not40
    pushi.e 1000
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i snd_tone
    conv.i.v
    call.i sound_fade, 3
    popz.v
not40:
    ; frame 80: the faded sound still plays; it is stopped
    push.v self.frame
    pushi.e 80
    cmp.i.v eq
    bf not80
    push.i snd_tone
    conv.i.v
    call.i sound_isplaying, 1
    push.s "playing after fade: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i snd_tone
    conv.i.v
    call.i sound_stop, 1
    popz.v
not80:
    push.v self.frame
    pushi.e 86
    cmp.i.v eq
    bf not86
    push.i snd_tone
    conv.i.v
    call.i sound_isplaying, 1
    push.s "playing after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not86:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
