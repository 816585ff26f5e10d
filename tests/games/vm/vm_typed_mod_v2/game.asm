; vm_typed_mod (lib/vm_typed_mod_body.inc) in a game of version 2 (rooms
; with layers).
.game name="vm_typed_mod_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_typed_mod_body.inc"
