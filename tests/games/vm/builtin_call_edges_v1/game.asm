; Built-in calls at their edges (lib/builtin_call_edges_body.inc) in a game
; of version 1. Played with -noerrors: reports go to the output only.
.game name="builtin_call_edges_v1" width=64 height=48
.include "../../lib/builtin_call_edges_body.inc"
