; Objects made in bulk across frames (lib/bulk_objects_body.inc) in an
; object-model game of version 1.
.game name="objmodel_bulk_objects_v1" width=64 height=64 objectmodel=1
.include "../../lib/bulk_objects_body.inc"
