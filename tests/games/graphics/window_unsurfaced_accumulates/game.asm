; A window nothing clears, drawn without the application surface
; (lib/window_unsurfaced_body.inc), in a game without layers.
.game name="window_unsurfaced_accumulates" width=40 height=30
.include "../../lib/window_unsurfaced_body.inc"
