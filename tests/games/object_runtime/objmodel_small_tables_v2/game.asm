; Objects of few properties (lib/small_tables_body.inc) in an object-model
; game of version 2.
.game name="objmodel_small_tables_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/small_tables_body.inc"
