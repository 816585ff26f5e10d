; The mouse events of input_mouse in a version-2 game: a button pressed in
; a frame gives its press events before its held events. The mouse is also
; finger 0 of the touch gestures, which no object here asks for.
.game name="input_mouse_v2" width=128 height=128 major=2 fps=60

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.object obj_box
.event mouse 10
    push.s "enter"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 11
    push.s "leave"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 0
    push.s "left held"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 4
    push.s "left pressed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 7
    push.s "left released"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 5
    push.s "right pressed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 12
    push.s "global press"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 13
    push.s "global release"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 50
    push.s "global left held"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 53
    push.s "global left pressed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 54
    push.s "global right pressed"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 56
    push.s "global left released"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 60
    push.s "wheel up"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event mouse 61
    push.s "wheel down"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 20
    cmp.i.v eq
    bf going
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
    push.v builtin.mouse_lastbutton
    push.s "mouse_lastbutton "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
going:

.room rm_mouse width=256 height=256 speed=60
.instance obj_box 96 96
.instance obj_ctrl 0 0
