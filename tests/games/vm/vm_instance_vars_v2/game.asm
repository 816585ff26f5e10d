; Instance variables through stack selectors (lib/vm_instance_vars_body.inc)
; in a game of version 2, its instances on two layers.
.game name="vm_instance_vars_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_instance_vars_body.inc"

.room rm_main width=64 height=64 speed=30
.layer Front instances depth=-10
.instance obj_unit 8 8 id=100001
.instance obj_unit 16 8 id=100002
.layer Back instances depth=10
.instance obj_unit 24 8 id=100003
.instance obj_main 8 16 id=100004
