; Bit 12 of the header's info flags puts the game in sandbox mode: the
; external-function built-ins are not registered, so a game that names one
; fails at load.
.game name="sandbox_header" width=64 height=64 flags=0x1002

.object obj_x
.event create
    call.i external_free, 0
    popz.v

.room rm_a width=64 height=64
.instance obj_x 0 0
