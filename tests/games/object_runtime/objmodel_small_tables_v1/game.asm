; Objects of few properties (lib/small_tables_body.inc) in an object-model
; game of version 1.
.game name="objmodel_small_tables_v1" width=64 height=64 objectmodel=1
.include "../../lib/small_tables_body.inc"
