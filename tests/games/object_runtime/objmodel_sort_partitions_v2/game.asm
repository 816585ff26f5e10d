; Array sort followed step by step (lib/sort_partitions_body.inc) in an
; object-model game of version 2.
.game name="objmodel_sort_partitions_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/sort_partitions_body.inc"
