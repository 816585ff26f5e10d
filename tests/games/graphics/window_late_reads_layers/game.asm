; The window read back late and now and then
; (lib/window_late_reads_body.inc) in a game of version 2: the room on
; layers, drawn through the default camera.
.game name="window_late_reads_layers" width=40 height=30 major=2
.include "../../lib/window_late_reads_body.inc"
