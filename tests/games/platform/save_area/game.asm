; The game's name gives its save folder under the data home. A name that
; would climb out of the data home ("../escape") still names one folder in it.
.game name="../escape" width=64 height=64

.object obj_ctrl
.event create
    push.s "save id: "
    conv.s.v
    push.v builtin.game_save_id
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_ctrl 0 0
