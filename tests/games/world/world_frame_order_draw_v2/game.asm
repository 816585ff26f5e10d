; Frame order and the default draw in a version-2 game, instances ordered
; by their layers (body in lib/frame_order_draw_body.inc).
.game name="world_frame_order_draw_v2" width=96 height=96 major=2

.include "../../lib/frame_order_draw_body.inc"

.room rm_main width=96 height=96 speed=30 colour=0x000000 showcolour=1
.layer Deep instances depth=20
.instance obj_base 0 0
.instancecode
    push.s "C"
    pop.v.s self.tag
.layer Middle instances depth=10
.instance obj_base 0 0
.instancecode
    push.s "A"
    pop.v.s self.tag
.layer Near instances depth=-5
.instance obj_child 0 0
.instancecode
    push.s "B"
    pop.v.s self.tag
.layer Things instances depth=0
.instance obj_maker 0 0
.instance obj_victim 0 0
.instance obj_spr_plain 20 20
.instance obj_spr_scaled 40 10
.instance obj_spr_rot 10 50
.instance obj_spr_blend 50 50
.instance obj_spr_alpha 30 70
