; Where the built-in variables live in an object-model game of version 2
; (lib/builtin_variable_holders_body.inc).
.game name="builtin_variable_holders_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/builtin_variable_holders_body.inc"
