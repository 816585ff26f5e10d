; Without layers the skeleton plays at the room speed: at 60 the 2 s
; animation has 120 frames, and image_index wraps at step 120.
.game name="skeleton_image_number_room60" major=1
.include "body.inc"
.room rm_main speed=60
.instance obj_sk 32 32
