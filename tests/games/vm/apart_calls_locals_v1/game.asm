; Callees keeping texts, arrays and objects in their locals
; (lib/apart_calls_locals_body.inc) in an object-model game of version 1.
.game name="apart_calls_locals_v1" width=64 height=64 objectmodel=1
.include "../../lib/apart_calls_locals_body.inc"
