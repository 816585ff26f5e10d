; Every way a frame reaches the window (lib/frame_passes_unread_body.inc) in
; a game of version 2, its instances on two layers, that never reads the
; screen: its frames are saved by the harness and must be those
; frame_passes_layers saved itself.
.game name="frame_passes_unread_layers" width=64 height=48 major=2
.options colour=0x800000

.include "../../lib/frame_passes_unread_body.inc"

.room rm_main width=64 height=48 speed=60 colour=0x404040 showcolour=1
.layer Boxes instances depth=100
.instance obj_box 4 4
.instance obj_box 12 10
.instance obj_box 30 20
.instance obj_box 44 28
.layer Controls instances depth=0
.instance obj_ctrl 0 0
