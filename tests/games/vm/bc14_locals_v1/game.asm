; Locals in a game of bytecode 14 (lib/bc14_locals_body.inc), version 1.
.game name="bc14_locals_v1" width=64 height=64 bytecode=14
.include "../../lib/bc14_locals_body.inc"
