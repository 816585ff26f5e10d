; Where the built-in variables live in an object-model game without layers
; (lib/builtin_variable_holders_body.inc).
.game name="builtin_variable_holders_v1" width=64 height=64 objectmodel=1
.include "../../lib/builtin_variable_holders_body.inc"
