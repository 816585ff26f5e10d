; Numbers of every pushed kind turned to text, split and join at their edges
; (lib/number_concat_body.inc) in an object-model game of version 2.
.game name="objmodel_number_concat_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/number_concat_body.inc"
