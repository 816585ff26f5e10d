; Small literals that live long and grow while garbage is collected
; (lib/gc_grown_small_body.inc) in an object-model game of version 1.
.game name="objmodel_gc_grown_small_v1" width=64 height=64 objectmodel=1
.include "../../lib/gc_grown_small_body.inc"
