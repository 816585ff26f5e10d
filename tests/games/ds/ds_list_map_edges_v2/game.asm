; The ds_list and ds_map edges (lib/ds_list_map_edges_body.inc) in a game of
; version 2. Played with -noerrors: reports go to the output only.
.game name="ds_list_map_edges_v2" width=64 height=64 major=2
.include "../../lib/ds_list_map_edges_body.inc"
