; vm_with_held_blocks_v1's body (lib/vm_with_held_blocks_body.inc) in a
; game of version 2, its instances on two layers.
.game name="vm_with_held_blocks_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_with_held_blocks_body.inc"

.room rm_main width=64 height=64 speed=30
.layer Front instances depth=-10
.instance obj_a 8 8 id=100001
.instance obj_a 16 8 id=100002
.instance obj_a 24 8 id=100003
.instance obj_b 8 16 id=100004
.layer Back instances depth=10
.instance obj_b 16 16 id=100005
.instance obj_c 8 24 id=100006
.instance obj_ctl 8 32 id=100007
