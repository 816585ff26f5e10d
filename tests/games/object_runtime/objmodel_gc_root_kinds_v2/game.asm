; Objects kept by roots of every kind while garbage is made in bulk
; (lib/gc_root_kinds_body.inc) in an object-model game of version 2.
.game name="objmodel_gc_root_kinds_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/gc_root_kinds_body.inc"
