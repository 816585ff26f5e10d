; Array methods calling script functions (lib/array_callback_edges_body.inc)
; in an object-model game of version 2 (rooms with layers).
.game name="objmodel_array_callback_edges_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/array_callback_edges_body.inc"
