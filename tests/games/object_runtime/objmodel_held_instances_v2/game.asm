; Instances held by values after their room lets them go
; (lib/held_instances_body.inc) in an object-model game of version 2.
.game name="objmodel_held_instances_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/held_instances_body.inc"
