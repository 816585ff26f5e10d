; Small literals that live long and grow while garbage is collected
; (lib/gc_grown_small_body.inc) in an object-model game of version 2.
.game name="objmodel_gc_grown_small_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/gc_grown_small_body.inc"
