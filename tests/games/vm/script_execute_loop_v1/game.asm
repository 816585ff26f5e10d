; script_execute run by the run loop (lib/script_execute_loop_body.inc) in
; a game of version 1.
.game name="script_execute_loop_v1" width=64 height=64
.include "../../lib/script_execute_loop_body.inc"

.room rm_main width=64 height=64
.instance obj_main 0 0
