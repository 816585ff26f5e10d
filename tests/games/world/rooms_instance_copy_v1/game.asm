; instance_copy in a game without layers: the copy takes the original's
; depth (100, behind the instance at depth 50) and, as the newest instance of
; that depth, is drawn before the original, in the frame that made it.
.game name="rooms_instance_copy_v1" width=64 height=64 major=1

.include "../../lib/rooms_instance_copy_body.inc"
.instance obj_near 0 0 id=100001
.instance obj_orig 0 0 id=100002
