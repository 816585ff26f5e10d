; The default draw's frame choice, mirroring and stretching, without layers
; (body in lib/sprite_frames_body.inc).
.game name="world_sprite_frames_v1" width=64 height=64

.include "../../lib/sprite_frames_body.inc"

.room rm_main width=64 height=64 speed=30 colour=0x000000 showcolour=1
.instance obj_f_a 4 4
.instance obj_f_b 12 4
.instance obj_f_c 20 4
.instance obj_f_d 28 4
.instance obj_f_e 36 4
.instance obj_f_f 48 4
.instance obj_f_g 52 4
.instance obj_reader 0 0
