; vm_element_string_pushes (lib/vm_element_string_pushes_body.inc) in a
; game of version 2 (rooms with layers).
.game name="vm_element_string_pushes_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_element_string_pushes_body.inc"
