; The animation's frame rate is the sprite's own speed in a game with layers.
.game name="skeleton_event_frame_v2" width=32 height=32 major=2 fps=30

.include "../../lib/skeleton_event_frame_body.inc"
.room rm_main width=32 height=32 speed=30
.layer Actors instances depth=0
.instance obj_walker 16 16
