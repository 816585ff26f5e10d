; Script calls in every scope form (lib/calls_scopes_body.inc) in a game of
; version 1.
.game name="calls_scopes_v1" width=64 height=64
.include "../../lib/calls_scopes_body.inc"
