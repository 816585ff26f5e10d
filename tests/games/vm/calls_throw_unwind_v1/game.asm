; Exceptions unwinding script calls (lib/calls_throw_unwind_body.inc) in an
; object-model game of version 1.
.game name="calls_throw_unwind_v1" width=64 height=64 objectmodel=1
.include "../../lib/calls_throw_unwind_body.inc"
