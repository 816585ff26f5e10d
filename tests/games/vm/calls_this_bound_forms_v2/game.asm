; The this and the arguments of every road to a function
; (lib/calls_this_bound_forms_body.inc) in an object-model game of version 2.
.game name="calls_this_bound_forms_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/calls_this_bound_forms_body.inc"
