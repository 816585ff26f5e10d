; ds ids, positions and keys of every item kind
; (lib/ds_key_positions_body.inc) in a game of version 1.
.game name="ds_key_positions_v1" width=64 height=64
.include "../../lib/ds_key_positions_body.inc"
