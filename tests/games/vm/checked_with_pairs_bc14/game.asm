; With-blocks on the checked handlers (lib/checked_with_pairs_body.inc) in a
; game of bytecode 14: the older code layout, opcode numbering and shared
; variable-name list, in which instance variables are numbered.
.game name="checked_with_pairs_bc14" width=64 height=64 bytecode=14
.include "../../lib/checked_with_pairs_body.inc"
