; Objects kept by roots of every kind while garbage is made in bulk
; (lib/gc_root_kinds_body.inc) in an object-model game of version 1.
.game name="objmodel_gc_root_kinds_v1" width=64 height=64 objectmodel=1
.include "../../lib/gc_root_kinds_body.inc"
