; An object selector held in a variable, met inside with-blocks
; (lib/held_objval_with_body.inc), in a game of version 1.
.game name="objmodel_held_objval_with_v1" width=64 height=64 objectmodel=1
.include "../../lib/held_objval_with_body.inc"
