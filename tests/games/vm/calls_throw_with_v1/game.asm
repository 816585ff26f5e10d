; Exceptions leaving with-blocks (lib/calls_throw_with_body.inc) in an
; object-model game of version 1.
.game name="calls_throw_with_v1" width=64 height=64 objectmodel=1
.include "../../lib/calls_throw_with_body.inc"
