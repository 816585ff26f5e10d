; ds_map over many text and number keys (lib/apart_map_keys_body.inc) in a
; game of version 2.
.game name="apart_map_keys_v2" width=64 height=64 major=2
.include "../../lib/apart_map_keys_body.inc"
