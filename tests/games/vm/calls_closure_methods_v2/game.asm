; Closures, methods, argument counts, recursion and throws out of closures
; (lib/calls_closure_methods_body.inc) in an object-model game of version 2.
.game name="calls_closure_methods_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/calls_closure_methods_body.inc"
