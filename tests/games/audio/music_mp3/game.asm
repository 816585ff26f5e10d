; Music of the legacy sound path (the game does not set the new-audio
; option): an MP3 sound added at run time plays through the music player,
; which opens music files in the program's folder; its volume is halved,
; then it is stopped. A MIDI sound then plays the MP3 file of the same name.
; The tone lasts ten seconds, longer than the game plays however slowly its
; frames run. The output is captured by SDL's disk driver and checked for
; the tone at both volumes and the silence after the stops.
; The second deletion's report makes the exit code 1.
.game name="music_mp3" width=64 height=64

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    ; the MP3 is a music sound that waits for its first use
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "music_test_tone.mp3"
    conv.s.v
    call.i sound_add, 3
    pop.v.v self.mus
    push.v self.mus
    push.s "mp3 index: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mus
    call.i sound_get_kind, 1
    push.s "kind: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mus
    call.i sound_get_preload, 1
    push.s "preload: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mus
    call.i sound_get_name, 1
    push.s "name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a missing file gives -1, yet its index holds a sound
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "no_such_sound.wav"
    conv.s.v
    call.i sound_add, 3
    push.s "missing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i sound_exists, 1
    push.s "missing exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mus
    call.i sound_play, 1
    popz.v
    push.v self.mus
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
    ; frame 30: half the music volume, reached on the next frame
    push.v self.frame
    pushi.e 30
    cmp.i.v eq
    bf not30
    push.d 0.5
    conv.d.v
    push.v self.mus
    call.i sound_volume, 2
    popz.v
not30:
    push.v self.frame
    pushi.e 60
    cmp.i.v eq
    bf not60
    push.v self.mus
    call.i sound_isplaying, 1
    push.s "playing before stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mus
    call.i sound_stop, 1
    popz.v
not60:
    ; frame 62: the MIDI sound plays music_test_tone.mp3
    push.v self.frame
    pushi.e 62
    cmp.i.v eq
    bf not62
    push.v self.mus
    call.i sound_isplaying, 1
    push.s "playing after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 3
    conv.i.v
    push.s "music_test_tone.mid"
    conv.s.v
    call.i sound_add, 3
    pop.v.v self.mid
    push.v self.mid
    call.i sound_get_kind, 1
    push.s "midi kind: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i sound_play, 1
    popz.v
    push.v self.mid
    call.i sound_isplaying, 1
    push.s "midi playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
not62:
    push.v self.frame
    pushi.e 80
    cmp.i.v eq
    bf not80
    push.v self.mid
    call.i sound_stop, 1
    popz.v
not80:
    push.v self.frame
    pushi.e 86
    cmp.i.v eq
    bf not86
    push.v self.mid
    call.i sound_isplaying, 1
    push.s "midi after stop: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i sound_delete, 1
    push.s "deleted: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i sound_delete, 1
    push.s "deleted again: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.mid
    call.i sound_get_name, 1
    push.s "deleted name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not86:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
