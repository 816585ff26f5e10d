; With layers the skeleton plays at the sprite's own speed (30 frames a
; second): image_number is 60 and image_index wraps at step 60.
.game name="skeleton_image_number_v2" major=2 fps=30
.include "../skeleton_image_number_v1/body.inc"
.room rm_main speed=30
.layer Inst instances depth=0
.instance obj_sk 32 32
