; Exceptions unwinding script calls (lib/calls_throw_unwind_body.inc) in an
; object-model game of version 2.
.game name="calls_throw_unwind_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/calls_throw_unwind_body.inc"
