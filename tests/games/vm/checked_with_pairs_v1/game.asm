; With-blocks on the checked handlers (lib/checked_with_pairs_body.inc) in a
; game of version 1.
.game name="checked_with_pairs_v1" width=64 height=64
.include "../../lib/checked_with_pairs_body.inc"
