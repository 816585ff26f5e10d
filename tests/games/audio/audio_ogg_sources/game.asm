; A compressed sound on every source of a 6-source table (audio_channel_num
; 3): the first five voices are silenced, the sixth, on the last source,
; plays the looping 1 kHz tone an octave up. The capture (SDL's disk driver)
; must hold the 2 kHz tone at the tone's level and nothing at 1 kHz; once
; stopped, the last voice no longer plays and the output falls silent.
.game name="audio_ogg_sources" width=64 height=64
.options newaudio=1
.sound snd_tone "tone.ogg" volume=1 flags=102

; scr_say(text, value): prints text followed by the value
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

; scr_play(): a looping play of the tone; the voice id
.script scr_play args=0
    pushi.e 1
    conv.i.v
    push.d 10.0
    conv.d.v
    push.i snd_tone
    conv.i.v
    call.i audio_play_sound, 3
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 3
    conv.i.v
    call.i audio_channel_num, 1
    popz.v
    ; five silent voices on sources 0 to 4
    pushi.e 0
    conv.i.v
    pop.v.v self.i
silence:
    call.i scr_play, 0
    pop.v.v self.quiet
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.quiet
    call.i audio_sound_gain, 3
    popz.v
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    push.v self.i
    pushi.e 5
    cmp.i.v lt
    bt silence
    ; the sixth on source 5, an octave up
    call.i scr_play, 0
    pop.v.v self.voice
    push.d 2.0
    conv.d.v
    push.v self.voice
    call.i audio_sound_pitch, 2
    popz.v
    push.v self.voice
    push.s "last voice: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    ; frame 45: the last voice is stopped
    push.v self.frame
    pushi.e 45
    cmp.i.v eq
    bf not45
    push.v self.voice
    call.i audio_is_playing, 1
    push.s "playing before stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.voice
    call.i audio_stop_sound, 1
    popz.v
not45:
    ; frame 60: it has let its source go
    push.v self.frame
    pushi.e 60
    cmp.i.v eq
    bf not60
    push.v self.voice
    call.i audio_is_playing, 1
    push.s "playing after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
not60:
    push.v self.frame
    pushi.e 75
    cmp.i.v eq
    bf not75
    call.i game_end, 0
    popz.v
not75:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
