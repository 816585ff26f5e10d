; Exceptions and the other forms of with-blocks
; (lib/throw_with_forms_body.inc) in an object-model game of version 2
; (rooms with layers).
.game name="objmodel_throw_with_forms_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/throw_with_forms_body.inc"
