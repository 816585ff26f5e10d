; A skeleton sprite's image_number is the frame count of the animation its
; skeleton plays (2 s at the room speed of 30: 60), not the sprite's stored
; count: image_index wraps to 0 with the animation end event at step 60, and
; the animation's event at 1.5 s comes again at step 105, at image_index 45.
.game name="skeleton_image_number_v1" major=1
.include "body.inc"
.room rm_main speed=30
.instance obj_sk 32 32
