; Culling through a view, in a room without layers:
; the view shows room x 16 to 48 twice enlarged; the culling rectangle
; reaches 0.999 past each edge, truncated (x 15 to 48). Two sprites have
; their origin moved 20 pixels to the side after loading, so their images
; fall well inside the view while their positions lie outside it: an
; instance whose position is within the radius the sprite was loaded with
; (6 for 4 x 4) of the rectangle is drawn, one half a pixel further out is
; not.
.game name="sprite_view_cull_v1" width=64 height=64

.include "../../lib/sprite_view_cull_body.inc"

.room rm_main width=64 height=32 speed=30 colour=0x000000 showcolour=1 views=1
.view 0 visible=1 x=16 y=0 w=32 h=32 portx=0 porty=0 portw=64 porth=64
.include "../../lib/sprite_view_cull_instances.inc"
