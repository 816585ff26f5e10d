; Script calls in every scope form (lib/calls_scopes_body.inc) in a game of
; version 2, its instances on a layer.
.game name="calls_scopes_v2" width=64 height=64 major=2
.include "../../lib/calls_scopes_body.inc"
