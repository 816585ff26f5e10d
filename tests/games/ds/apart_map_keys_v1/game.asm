; ds_map over many text and number keys (lib/apart_map_keys_body.inc) in a
; game of version 1.
.game name="apart_map_keys_v1" width=64 height=64
.include "../../lib/apart_map_keys_body.inc"
