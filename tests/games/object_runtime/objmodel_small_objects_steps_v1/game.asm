; Small object literals grown and shrunk one property at a time
; (lib/small_objects_steps_body.inc) in an object-model game of version 1.
.game name="objmodel_small_objects_steps_v1" width=64 height=64 objectmodel=1
.include "../../lib/small_objects_steps_body.inc"
