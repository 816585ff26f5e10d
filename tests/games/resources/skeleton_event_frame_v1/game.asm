; The animation's frame rate is the room speed in a game without layers.
.game name="skeleton_event_frame_v1" width=32 height=32 major=1

.include "../../lib/skeleton_event_frame_body.inc"
.room rm_main width=32 height=32 speed=30
.instance obj_walker 16 16
