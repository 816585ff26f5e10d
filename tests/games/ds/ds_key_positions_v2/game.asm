; ds ids, positions and keys of every item kind
; (lib/ds_key_positions_body.inc) in a game of version 2.
.game name="ds_key_positions_v2" width=64 height=64 major=2
.include "../../lib/ds_key_positions_body.inc"
