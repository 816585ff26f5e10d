; The view events of a version-2 game, whose views are seen through their
; cameras: view 0's camera covers the whole room turned by 45 degrees, a
; diamond about the room's centre. A point at (5, 5) lies inside the view's
; bounding box but outside the diamond; a box at (10, 10) straddles the
; diamond's edge; the ones at the centre are inside.
.game name="world_view_events_v2" width=100 height=100 major=2

.sprite spr_box fill=0xFFFF0000 width=10 height=10 xorigin=0 yorigin=0

.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e 45
    conv.i.v
    pushi.e 0
    push.v builtin.view_camera[]
    call.i camera_set_view_angle, 2
    popz.v
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    push.s "-- frame "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.frame
    pushi.e 3
    cmp.i.v eq
    bf go_on
    call.i game_end, 0
    popz.v
go_on:

.object obj_point
.event other 40
    push.v self.x
    push.s "point outside view at x "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other 50
    push.s "point never crosses a view boundary"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_box sprite=spr_box
.event other 40
    push.v self.x
    push.s "box outside view at x "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other 50
    push.v self.x
    push.s "box crosses view boundary at x "
    conv.s.v
    call.i scr_say, 2
    popz.v

.room rm_main width=100 height=100 views=1
.view 0 visible=1 x=0 y=0 w=100 h=100 portx=0 porty=0 portw=100 porth=100
.layer Inst instances depth=0
.instance obj_ctrl 0 0
.instance obj_point 5 5
.instance obj_point 50 50
.instance obj_point 150 50
.instance obj_box 10 10
.instance obj_box 45 45
