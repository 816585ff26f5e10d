; Objects held beyond the current room's active instances while garbage is
; made in bulk (lib/gc_held_elsewhere_body.inc) in a game of version 1.
.game name="objmodel_gc_held_elsewhere_v1" width=64 height=64 objectmodel=1
.include "../../lib/gc_held_elsewhere_body.inc"
