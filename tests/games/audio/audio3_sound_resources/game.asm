; The sound resource functions of a game without the new-audio option: a
; WAV file added at run time plays, is replaced while it plays (its sample
; goes, the new one is ready), discarded and restored; names and asset
; lookups see data-file sounds and added ones alike.
.game name="audio3_sound_resources" width=64 height=64
.sound snd_data "tone.wav" kind=0 preload=0

; scr_say(text, value): prints text followed by the value
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    push.s "snd_data"
    conv.s.v
    call.i asset_get_index, 1
    push.s "asset index: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "snd_data"
    conv.s.v
    call.i asset_get_type, 1
    push.s "asset type: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i snd_data
    conv.i.v
    call.i sound_get_preload, 1
    push.s "data preload: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; added at run time, prepared at once
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "tone.wav"
    conv.s.v
    call.i sound_add, 3
    pop.v.v self.snd
    push.v self.snd
    push.s "added: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_get_name, 1
    push.s "added name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_loop, 1
    popz.v
    push.v self.snd
    call.i sound_isplaying, 1
    push.s "playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; replaced while it plays: the old sample stops with its slot
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "tone.wav"
    conv.s.v
    push.v self.snd
    call.i sound_replace, 4
    push.s "replaced: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_get_kind, 1
    push.s "replaced kind: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_isplaying, 1
    push.s "playing after replace: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; discard, then a play prepares it again
    push.v self.snd
    call.i sound_discard, 1
    popz.v
    push.v self.snd
    call.i sound_play, 1
    popz.v
    push.v self.snd
    call.i sound_isplaying, 1
    push.s "playing after discard and play: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_restore, 1
    popz.v
    push.v self.snd
    call.i sound_isplaying, 1
    push.s "playing after restore: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a replace of an index with no sound answers 0 without a report
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "tone.wav"
    conv.s.v
    pushi.e 40
    conv.i.v
    call.i sound_replace, 4
    push.s "replace missing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 40
    conv.i.v
    call.i sound_get_kind, 1
    push.s "missing kind: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.snd
    call.i sound_exists, 1
    push.s "exists: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
