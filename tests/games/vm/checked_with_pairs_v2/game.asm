; With-blocks on the checked handlers (lib/checked_with_pairs_body.inc) in a
; game of version 2 (rooms with layers).
.game name="checked_with_pairs_v2" width=64 height=64 major=2
.include "../../lib/checked_with_pairs_body.inc"
