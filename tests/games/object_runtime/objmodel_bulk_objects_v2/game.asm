; Objects made in bulk across frames (lib/bulk_objects_body.inc) in an
; object-model game of version 2 (rooms with layers).
.game name="objmodel_bulk_objects_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/bulk_objects_body.inc"
