; A valid game file whose room order is empty: the game has no room to
; start, which is reported, and the process ends with code 1 instead of
; running for ever with nothing to do.

.game name="no_room" width=320 height=240

.object obj_never
.event create
    push.s "no instance can run without a room"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
