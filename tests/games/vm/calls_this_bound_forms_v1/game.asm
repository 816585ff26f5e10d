; The this and the arguments of every road to a function
; (lib/calls_this_bound_forms_body.inc) in an object-model game of version 1.
.game name="calls_this_bound_forms_v1" width=64 height=64 objectmodel=1
.include "../../lib/calls_this_bound_forms_body.inc"
