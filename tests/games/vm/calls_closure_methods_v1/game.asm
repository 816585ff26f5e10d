; Closures, methods, argument counts, recursion and throws out of closures
; (lib/calls_closure_methods_body.inc) in an object-model game of version 1.
.game name="calls_closure_methods_v1" width=64 height=64 objectmodel=1
.include "../../lib/calls_closure_methods_body.inc"
