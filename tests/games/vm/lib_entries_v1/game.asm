; The functions of a script library sharing one body
; (lib/lib_entries_body.inc) in an object-model game of version 1.
.game name="lib_entries_v1" width=64 height=64 objectmodel=1
.include "../../lib/lib_entries_body.inc"

.room rm_main speed=60
.instance obj_main 0 0
