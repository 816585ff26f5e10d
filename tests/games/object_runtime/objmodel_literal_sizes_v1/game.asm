; Object literals of many sizes (lib/literal_sizes_body.inc) in an
; object-model game of version 1.
.game name="objmodel_literal_sizes_v1" width=64 height=64 objectmodel=1
.include "../../lib/literal_sizes_body.inc"
