; Pointer, script-object and method variables through a game save and load
; (lib/save_pointer_kinds_body.inc) in a game of version 2.
.game name="save_pointer_kinds_v2" width=64 height=64 major=2
.include "../../lib/save_pointer_kinds_body.inc"
