; Array methods calling script functions (lib/array_callback_edges_body.inc)
; in an object-model game of version 1.
.game name="objmodel_array_callback_edges_v1" width=64 height=64 objectmodel=1
.include "../../lib/array_callback_edges_body.inc"
