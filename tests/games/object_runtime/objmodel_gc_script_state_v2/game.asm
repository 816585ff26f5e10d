; Objects held only by a running script while callees make garbage
; (lib/gc_script_state_body.inc) in an object-model game of version 2.
.game name="objmodel_gc_script_state_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/gc_script_state_body.inc"
