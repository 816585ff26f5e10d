; Drawing into a surface and back in a version-2 game, which draws through
; cameras. A 128 x 128 room is drawn whole into a 64 x 64 window (half
; scale) through the default camera. After surface_set_target and
; surface_reset_target (and after surface_copy, which sets and resets the
; target itself) the rest of the draw event is drawn through that camera
; again: a rectangle at room 20..23 lands at 10..11. In the Draw GUI event
; the reset brings back the GUI space of display_set_gui_size (32 x 32, so
; twice the size in the window); the second step saves the finished frame.
.game name="surface_target_view_layers" width=64 height=64 major=2

.include "../../lib/surface_target_view_body.inc"
