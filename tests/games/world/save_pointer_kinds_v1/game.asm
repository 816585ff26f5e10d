; Pointer, script-object and method variables through a game save and load
; (lib/save_pointer_kinds_body.inc) in a game of version 1.
.game name="save_pointer_kinds_v1" width=64 height=64
.include "../../lib/save_pointer_kinds_body.inc"
