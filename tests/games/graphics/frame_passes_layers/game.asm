; Every way a frame reaches the window, in a version-2 game drawn through
; layers and the default camera: the application surface drawn as it is,
; resized, drawn by the game, switched off, and the depth test used with and
; without it (the body says how).
.game name="frame_passes_layers" width=64 height=48 major=2
.options colour=0x800000

.include "../../lib/frame_passes_body.inc"

.room rm_main width=64 height=48 speed=60 colour=0x404040 showcolour=1
.layer Boxes instances depth=100
.instance obj_box 4 4
.instance obj_box 12 10
.instance obj_box 30 20
.instance obj_box 44 28
.layer Controls instances depth=0
.instance obj_ctrl 0 0
