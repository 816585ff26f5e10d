; Instances held by values after their room lets them go
; (lib/held_instances_body.inc) in an object-model game of version 1.
.game name="objmodel_held_instances_v1" width=64 height=64 objectmodel=1
.include "../../lib/held_instances_body.inc"
