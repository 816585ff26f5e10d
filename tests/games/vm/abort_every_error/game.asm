; With the game's "abort on every error" option a non-fatal runtime error
; (sqrt of a negative number) ends the game: the create event stops there and
; no step runs. Played with -noerrors, so no dialog is shown.
.game name="abort_every_error" width=64 height=64
.options abortall=1

.object obj_x
.event create
    push.s "before the error"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.d -1
    conv.d.v
    call.i sqrt, 1
    popz.v
    push.s "after the error"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    push.s "a step ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_a width=64 height=64
.instance obj_x 0 0
