; A global array sorted and its sequences taken apart
; (lib/vm_global_array_sort_body.inc) in a game of version 2.
.game name="vm_global_array_sort_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_global_array_sort_body.inc"

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
