; An object selector held in a variable, met inside with-blocks
; (lib/held_objval_with_body.inc), in a game of version 2 (rooms with
; layers).
.game name="objmodel_held_objval_with_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/held_objval_with_body.inc"
