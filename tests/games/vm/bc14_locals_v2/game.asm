; Locals in a game of bytecode 14 (lib/bc14_locals_body.inc), version 2
; (rooms with layers).
.game name="bc14_locals_v2" width=64 height=64 bytecode=14 major=2
.include "../../lib/bc14_locals_body.inc"
