; When the frame count of the animation a skeleton plays changes under an
; instance (here a version-1 game doubles its room speed, so the 2 s
; animation has 120 frames instead of 60), image_index keeps its place in
; the animation: frame 10 of 60 reads as frame 20 of 120.
.game name="skeleton_frame_rescale" major=1
.include "../skeleton_image_number_v1/body.inc"
.object obj_switch
.event step
    push.v obj_sk.steps
    pushi.e 10
    cmp.i.v eq
    bf done
    push.v obj_sk.image_index
    push.s "image_index before: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 60
    conv.i.v
    pop.v.v builtin.room_speed
    push.v obj_sk.image_index
    push.s "image_index after room_speed 60: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v obj_sk.image_number
    push.s "image_number after: "
    conv.s.v
    call.i scr_say, 2
    popz.v
done:
.room rm_main speed=30
.instance obj_sk 32 32
.instance obj_switch 0 0
