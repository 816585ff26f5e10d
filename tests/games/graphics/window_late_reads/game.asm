; The window read back late and now and then
; (lib/window_late_reads_body.inc) in a game without layers.
.game name="window_late_reads" width=40 height=30
.include "../../lib/window_late_reads_body.inc"
