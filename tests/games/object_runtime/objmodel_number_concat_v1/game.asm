; Numbers of every pushed kind turned to text, split and join at their edges
; (lib/number_concat_body.inc) in an object-model game of version 1.
.game name="objmodel_number_concat_v1" width=64 height=64 objectmodel=1
.include "../../lib/number_concat_body.inc"
