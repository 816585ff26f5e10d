; Object literals of many sizes (lib/literal_sizes_body.inc) in an
; object-model game of version 2.
.game name="objmodel_literal_sizes_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/literal_sizes_body.inc"
