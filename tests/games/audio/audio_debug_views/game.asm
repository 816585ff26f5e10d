; The debug overlay's audio views drawn over the game. audio_debug(true)
; shows the mixer's sources, one row each: the looping WAV voice and a play
; queue's voice, both paused a quarter second in, in the paused colour with
; their buffer, gain, name and read position; the queue's row has a box per
; queued buffer (two of a second each), the first marked a quarter of the
; way in. audio_sync_group_debug then shows the watched group: its count,
; its one sound and the sound's stream figures. Each view is saved from a
; frame drawn after it was switched on.
.game name="audio_debug_views" width=832 height=176
.options newaudio=1
.sound snd_wav "tone.wav" volume=1 flags=101
.sound snd_ogg "tone.ogg" volume=1 flags=102

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 1
    conv.i.v
    push.d 10.0
    conv.d.v
    push.i snd_wav
    conv.i.v
    call.i audio_play_sound, 3
    pop.v.v self.voice
    ; a play queue of two silent seconds at 22,050 Hz, 16-bit mono
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i 44100
    conv.i.v
    call.i buffer_create, 3
    pop.v.v self.pcm
    pushi.e 0
    conv.i.v
    push.i 22050
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i audio_create_play_queue, 3
    pop.v.v self.queue
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.pcm
    push.v self.queue
    call.i audio_queue_sound, 4
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.pcm
    push.v self.queue
    call.i audio_queue_sound, 4
    popz.v
    pushi.e 0
    conv.i.v
    push.d 10.0
    conv.d.v
    push.v self.queue
    call.i audio_play_sound, 3
    pop.v.v self.queued
    push.v self.queued
    call.i audio_pause_sound, 1
    popz.v
    push.d 0.25
    conv.d.v
    push.v self.queued
    call.i audio_sound_set_track_position, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i audio_debug, 1
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    ; frame 5: the voice pauses a quarter second in
    push.v self.frame
    pushi.e 5
    cmp.i.v eq
    bf not5
    push.v self.voice
    call.i audio_pause_sound, 1
    popz.v
    push.d 0.25
    conv.d.v
    push.v self.voice
    call.i audio_sound_set_track_position, 2
    popz.v
not5:
    push.v self.frame
    pushi.e 8
    cmp.i.v eq
    bf not8
    push.s "audio_view.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    ; a looping group with the Ogg tone, not started, watched
    pushi.e 1
    conv.i.v
    call.i audio_create_sync_group, 1
    pop.v.v self.group
    push.i snd_ogg
    conv.i.v
    push.v self.group
    call.i audio_play_in_sync_group, 2
    popz.v
    push.v self.group
    call.i audio_sync_group_debug, 1
    popz.v
not8:
    push.v self.frame
    pushi.e 11
    cmp.i.v eq
    bf not11
    push.s "sync_view.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
not11:

.room rm_main width=832 height=176 speed=30 colour=0x303030
.instance obj_ctrl 0 0
