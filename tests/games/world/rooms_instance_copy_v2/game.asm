; instance_copy in a game with layers: the copy goes on the original's
; layer (depth 100, behind the layer at depth 50), at the front of it, and
; is drawn in the frame that made it.
.game name="rooms_instance_copy_v2" width=64 height=64 major=2 fps=60

.include "../../lib/rooms_instance_copy_body.inc"
.layer Near instances depth=50
.instance obj_near 0 0 id=100001
.layer Deep instances depth=100
.instance obj_orig 0 0 id=100002
