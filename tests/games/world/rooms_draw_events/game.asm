; The draw-type events of a version-2 game with two views: pre-draw once,
; then for each view draw begin, the layers from the back (Back, Actors,
; Front) and draw end, then post-draw and the three GUI events. The Back
; layer's begin and end scripts bracket its instances in every pass.
.game name="rooms_draw_events" width=64 height=64 major=2

.include "../../lib/say.inc"

.script scr_back_begin args=0
    push.v builtin.event_number
    push.s "  Back begin script, event "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.script scr_back_end args=0
    push.v builtin.event_object
    push.s "  Back end script, layer id "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_back
.event draw
    push.v self.depth
    push.s "draw obj_back at depth "
    conv.s.v
    call.i scr_say, 2
    popz.v
.object obj_front
.event draw
    push.v self.depth
    push.s "draw obj_front at depth "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event draw gui
    push.s "gui obj_front"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frame
    pushi.e scr_back_begin
    conv.i.v
    push.s "Back"
    conv.s.v
    call.i layer_script_begin, 2
    popz.v
    pushi.e scr_back_end
    conv.i.v
    push.s "Back"
    conv.s.v
    call.i layer_script_end, 2
    popz.v
.event step begin
    push.v self.frame
    pushi.e 1
    add.i.v
    pop.v.v self.frame
    push.v self.frame
    pushi.e 2
    cmp.i.v eq
    bf going
    call.i game_end, 0
    popz.v
going:
.event draw pre
    push.s "pre-draw"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw begin
    call.i camera_get_active, 0
    push.s "draw begin, camera "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event draw
    push.s "draw obj_ctrl"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw end
    call.i camera_get_active, 0
    push.s "draw end, camera "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event draw post
    call.i camera_get_active, 0
    push.s "post-draw, camera "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event draw gui_begin
    push.s "gui begin"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw gui
    push.s "gui obj_ctrl"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event draw gui_end
    push.s "gui end"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=640 height=480 views=1
.view 0 visible=1 x=0 y=0 w=320 h=240 portx=0 porty=0 portw=32 porth=64
.view 1 visible=1 x=320 y=0 w=320 h=240 portx=32 porty=0 portw=32 porth=64
.layer Front instances depth=-100
.instance obj_front 0 0
.layer Actors instances depth=0
.instance obj_ctrl 0 0
.layer Back instances depth=100
.instance obj_back 0 0

