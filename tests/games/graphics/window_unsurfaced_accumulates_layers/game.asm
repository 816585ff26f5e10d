; A window nothing clears, drawn without the application surface
; (lib/window_unsurfaced_body.inc), in a game of version 2: the room on
; layers, its views through cameras.
.game name="window_unsurfaced_accumulates_layers" width=40 height=30 major=2
.include "../../lib/window_unsurfaced_body.inc"
