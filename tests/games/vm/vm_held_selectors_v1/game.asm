; Reads, writes and compound assignments through stack selectors
; (lib/vm_held_selectors_body.inc) in a game of version 1; the self
; compound assignments push their selector with pushi.
.game name="vm_held_selectors_v1" width=64 height=64
.include "../../lib/vm_held_selectors_body.inc"
.include "../../lib/vm_held_selectors_pushi.inc"
