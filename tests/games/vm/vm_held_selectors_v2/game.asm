; Reads, writes and compound assignments through stack selectors
; (lib/vm_held_selectors_body.inc) in a game of version 2 (rooms with
; layers); the self compound assignments push their selector with pushi.
.game name="vm_held_selectors_v2" width=64 height=64 major=2
.include "../../lib/vm_held_selectors_body.inc"
.include "../../lib/vm_held_selectors_pushi.inc"
