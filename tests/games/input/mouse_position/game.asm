; mouse_x and mouse_y follow a mouse motion event of the real window: the
; window is 64 x 64 and the room 128 x 128, so the window point (10, 20)
; (scripted in events.txt) is the room point (20, 40). The game waits for
; the first frame that sees the mouse away from (0, 0), whichever frame that
; is, and gives up after 600 frames.
.game name="mouse_position" width=64 height=64

.include "../../lib/say.inc"

.object obj_watch
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v builtin.mouse_x
    pushi.e 0
    cmp.i.v ne
    bt moved
    push.v builtin.mouse_y
    pushi.e 0
    cmp.i.v ne
    bt moved
    push.v self.frames
    pushi.e 600
    cmp.i.v lt
    bt done
    push.s "no mouse motion arrived"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
    b done
moved:
    push.v builtin.mouse_x
    push.s "mouse_x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.mouse_y
    push.s "mouse_y "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_a width=128 height=128 speed=60
.instance obj_watch 0 0
