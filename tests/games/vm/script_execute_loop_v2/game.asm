; script_execute run by the run loop (lib/script_execute_loop_body.inc) in
; a game of version 2, its instance on a layer.
.game name="script_execute_loop_v2" width=64 height=64 major=2
.include "../../lib/script_execute_loop_body.inc"

.room rm_main width=64 height=64
.instance obj_main 0 0
