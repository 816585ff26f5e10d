; A version-2 room seen through view 0 turned by 45 degrees: the box above
; the room (at y -6) lies inside the turned view and is drawn, not culled,
; at the upper left; the box at the centre stays there; the green box in
; the room's corner falls outside the turned view. The second step saves
; the finished first frame.
.game name="gfx_view_rotated" width=64 height=64 major=2
.sprite spr_red fill=0xFFFF0000 width=8 height=8 xorigin=0 yorigin=0
.sprite spr_green fill=0xFF00FF00 width=8 height=8 xorigin=0 yorigin=0
.object obj_box sprite=spr_red
.object obj_corner sprite=spr_green
.script scr_print args=1
    push.v arg.0
    call.i string, 1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
    push.d 0.0
    conv.d.v
    call.i view_get_camera, 1
    pop.v.v self.cam
    push.d 45.0
    conv.d.v
    push.v self.cam
    call.i camera_set_view_angle, 2
    popz.v
    push.v self.cam
    call.i camera_get_view_angle, 1
    call.i scr_print, 1
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf done
    push.s "rotated.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=64 height=64 colour=0 showcolour=1 views=1
.view 0 visible=1 x=0 y=0 w=64 h=64 portx=0 porty=0 portw=64 porth=64
.layer Inst instances depth=0
.instance obj_ctrl 0 0
.instance obj_box 28 -6
.instance obj_box 28 28
.instance obj_corner 0 0
