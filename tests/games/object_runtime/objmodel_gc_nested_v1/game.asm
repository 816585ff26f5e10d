; Objects held by running code across collections made deep in a called
; script (lib/gc_nested_body.inc) in a game of version 1.
.game name="objmodel_gc_nested_v1" width=64 height=64 objectmodel=1
.include "../../lib/gc_nested_body.inc"
