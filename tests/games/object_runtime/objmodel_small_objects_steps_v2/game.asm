; Small object literals grown and shrunk one property at a time
; (lib/small_objects_steps_body.inc) in an object-model game of version 2.
.game name="objmodel_small_objects_steps_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/small_objects_steps_body.inc"
