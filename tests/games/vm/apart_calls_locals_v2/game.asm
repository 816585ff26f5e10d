; Callees keeping texts, arrays and objects in their locals
; (lib/apart_calls_locals_body.inc) in an object-model game of version 2.
.game name="apart_calls_locals_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/apart_calls_locals_body.inc"
