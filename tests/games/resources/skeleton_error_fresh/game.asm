; A skeleton sprite whose atlas holds no page: the load meets one skeleton
; error, and start-up reports the errors its load met. A second run in the
; same process (a relaunch) reports its own one error, not the last run's
; as well.
.game name="skeleton_error_fresh" width=64 height=64

.skeleton spr_bad "../skeleton_basic/skel.json" "empty.atlas" "../skeleton_basic/skel.png"

.object obj_end
.event create
    push.s "started"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_only width=64 height=64 speed=30
.instance obj_end 0 0
