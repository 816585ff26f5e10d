; Instance variables through stack selectors (lib/vm_instance_vars_body.inc)
; in a game of version 1.
.game name="vm_instance_vars_v1" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_instance_vars_body.inc"

.room rm_main width=64 height=64 speed=30
.instance obj_unit 8 8 id=100001
.instance obj_unit 16 8 id=100002
.instance obj_unit 24 8 id=100003
.instance obj_main 8 16 id=100004
