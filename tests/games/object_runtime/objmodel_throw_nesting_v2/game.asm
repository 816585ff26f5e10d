; Exceptions nested in catch and finally blocks
; (lib/throw_nesting_body.inc) in an object-model game of version 2
; (rooms with layers).
.game name="objmodel_throw_nesting_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/throw_nesting_body.inc"
