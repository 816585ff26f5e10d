; An Ogg Vorbis stream beside the game played by the audio engine's
; streaming workers: a looping 1 kHz tone at half level, its pitch doubled,
; then faded out and stopped. The output is captured by SDL's disk driver
; and checked for both tones and the fade.
.game name="audio_ogg" width=64 height=64
.options newaudio=1

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 0
    conv.i.v
    pop.v.v self.moved
    push.s "missing.ogg"
    conv.s.v
    call.i audio_create_stream, 1
    push.s "missing stream: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "tone.ogg"
    conv.s.v
    call.i audio_create_stream, 1
    pop.v.v self.stream
    push.v self.stream
    push.s "stream: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a sound that does not exist answers 0
    pushi.e 0
    conv.i.v
    push.d 1.0
    conv.d.v
    pushi.e 99
    conv.i.v
    call.i audio_play_sound, 3
    push.s "missing sound: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; the looping tone
    pushi.e 1
    conv.i.v
    push.d 10.0
    conv.d.v
    push.v self.stream
    call.i audio_play_sound, 3
    pop.v.v self.voice
    push.v self.voice
    push.s "voice: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.voice
    call.i audio_is_playing, 1
    push.s "playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_sound_length, 1
    push.s "length: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.voice
    call.i audio_get_name, 1
    push.s "name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_exists, 1
    push.s "exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    ; frame 30: the voice's pitch doubles
    push.v self.frame
    pushi.e 30
    cmp.i.v eq
    bf not30
    push.d 2.0
    conv.d.v
    push.v self.voice
    call.i audio_sound_pitch, 2
    popz.v
    push.v self.voice
    call.i audio_sound_get_pitch, 1
    push.s "pitch: "
    conv.s.v
    call.i scr_say, 2
    popz.v
not30:
    ; frames 31-60: the position is sampled on each frame, since a single
    ; reading can land exactly on the loop's start
    push.v self.frame
    pushi.e 30
    cmp.i.v gt
    bf notsample
    push.v self.voice
    call.i audio_sound_get_track_position, 1
    pushi.e 0
    cmp.i.v gt
    bf notsample
    pushi.e 1
    conv.i.v
    pop.v.v self.moved
notsample:
    ; frame 60: a fade to silence over 500 ms
    push.v self.frame
    pushi.e 60
    cmp.i.v eq
    bf not60
    pushi.e 500
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.voice
    call.i audio_sound_gain, 3
    popz.v
    push.v self.moved
    push.s "track position moves: "
    conv.s.v
    call.i scr_say, 2
    popz.v
not60:
    ; frame 90: the faded voice still plays; it is stopped (and gone by
    ; frame 120, once its worker has let the channel go)
    push.v self.frame
    pushi.e 90
    cmp.i.v eq
    bf not90
    push.v self.voice
    call.i audio_sound_get_gain, 1
    push.s "gain after fade: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.voice
    call.i audio_is_playing, 1
    push.s "playing after fade: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_sound_length, 1
    push.s "length once read: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.voice
    call.i audio_stop_sound, 1
    popz.v
not90:
    push.v self.frame
    pushi.e 120
    cmp.i.v eq
    bf not96
    push.v self.voice
    call.i audio_is_playing, 1
    push.s "playing after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_is_playing, 1
    push.s "sound playing after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_destroy_stream, 1
    push.s "destroyed: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.stream
    call.i audio_get_type, 1
    push.s "type after destroy: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not96:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
