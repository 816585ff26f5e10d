; Built-in calls at their edges (lib/builtin_call_edges_body.inc) in a game
; of version 2. Played with -noerrors: reports go to the output only.
.game name="builtin_call_edges_v2" width=64 height=48 major=2
.include "../../lib/builtin_call_edges_body.inc"
