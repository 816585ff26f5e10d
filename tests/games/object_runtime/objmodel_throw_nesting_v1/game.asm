; Exceptions nested in catch and finally blocks
; (lib/throw_nesting_body.inc) in an object-model game of version 1.
.game name="objmodel_throw_nesting_v1" width=64 height=64 objectmodel=1
.include "../../lib/throw_nesting_body.inc"
