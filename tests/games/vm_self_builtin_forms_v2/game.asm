; Built-in instance variables of self through every selector form, in a
; version-2 game with layers (body in lib/self_builtin_forms_body.inc).
.game name="vm_self_builtin_forms_v2" width=64 height=64 major=2

.include "../lib/self_builtin_forms_body.inc"

.room rm_main width=64 height=64 speed=30
.layer Actors instances depth=0 id=7
.instance obj_mover 10 20 id=100001
.instance obj_faller 50 60 id=100002
