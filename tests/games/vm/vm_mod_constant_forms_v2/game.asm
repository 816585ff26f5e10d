; vm_mod_constant_forms_v1's body in a game of version 2 (rooms with layers).
.game name="vm_mod_constant_forms_v2" width=64 height=64 major=2
.include "../../lib/say.inc"
.include "../../lib/vm_mod_constant_forms_body.inc"
