; "-oldexec": no code runs, neither events nor room creation code, yet the
; game loads and its room is built. Played with -headless, which ends the
; run once the room's creation code has had its turn.
.game name="oldexec" width=64 height=64

.object obj_x
.event create
    push.s "create event ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_a width=64 height=64
.roomcode
    push.s "room creation code ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.instance obj_x 0 0
