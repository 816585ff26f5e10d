; A stream destroyed while a sync group plays it: the group keeps playing
; it, its record stays (a new stream takes the next slot) until the group is
; destroyed, and the slot is free again after that.
.game name="audio_sync_destroyed_stream" width=64 height=64
.options newaudio=1

.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 1
    conv.i.v
    call.i audio_create_sync_group, 1
    pop.v.v self.group
    push.s "tone.ogg"
    conv.s.v
    call.i audio_create_stream, 1
    pop.v.v self.stream
    push.v self.stream
    push.v self.group
    call.i audio_play_in_sync_group, 2
    push.s "channel: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.group
    call.i audio_start_sync_group, 1
    popz.v
    push.v self.stream
    call.i audio_destroy_stream, 1
    push.s "destroyed: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 20
    cmp.i.v eq
    bf not20
    push.v self.group
    call.i audio_sync_group_is_playing, 1
    push.s "group playing: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "tone.ogg"
    conv.s.v
    call.i audio_create_stream, 1
    push.s "stream while the group holds the first: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.group
    call.i audio_destroy_sync_group, 1
    popz.v
not20:
    push.v self.frame
    pushi.e 22
    cmp.i.v eq
    bf not22
    push.s "tone.ogg"
    conv.s.v
    call.i audio_create_stream, 1
    push.s "stream after the group: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not22:

.room rm_main width=64 height=64 speed=30
.instance obj_ctrl 0 0
