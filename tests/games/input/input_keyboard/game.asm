; Keys reach instances through the frame's input passes: a press, hold and
; release in separate frames, a press and release within one frame, a held
; key whose auto-repeats raise no second press, then typed text with a
; character beyond the basic plane and a Backspace. Events are scripted per
; frame in events.txt.
.game name="input_keyboard" width=128 height=128

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.object obj_keys
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.heldc
.event keyboard 65
    push.s "hold A"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keypress 65
    push.s "press A"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyrelease 65
    push.s "release A"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyboard 66
    push.s "hold B"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keypress 66
    push.s "press B"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyrelease 66
    push.s "release B"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyboard 67
    push.v self.heldc
    pushi.e 1
    add.i.v
    pop.v.v self.heldc
.event keypress 67
    push.s "press C"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyrelease 67
    push.s "release C"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    push.v self.heldc
    push.s "C held frames "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event keypress 1
    push.s "press any"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keyrelease 1
    push.s "release any"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event keypress 90
    push.v builtin.keyboard_string
    push.s "string "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.keyboard_lastkey
    push.s "lastkey "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.keyboard_lastchar
    call.i ord, 1
    push.s "lastchar "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; Num Lock: asking for the other state flips it; asking for the
    ; current one changes nothing.
    call.i keyboard_get_numlock, 0
    pop.v.v self.numlock
    push.v self.numlock
    pushi.e 0
    cmp.i.v eq
    conv.b.v
    call.i keyboard_set_numlock, 1
    popz.v
    call.i keyboard_get_numlock, 0
    push.v self.numlock
    cmp.v.v ne
    conv.b.v
    push.s "numlock flipped "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i keyboard_get_numlock, 0
    pop.v.v self.numlock
    push.v self.numlock
    call.i keyboard_set_numlock, 1
    popz.v
    call.i keyboard_get_numlock, 0
    push.v self.numlock
    cmp.v.v eq
    conv.b.v
    push.s "numlock kept "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
.event step
    pushi.e 1
    conv.i.v
    call.i keyboard_check, 1
    conv.v.b
    bf quiet
    push.s "step"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
quiet:

.object obj_second
.event keypress 65
    push.s "second press A"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_keys width=128 height=128 speed=60
.instance obj_keys 0 0
.instance obj_second 0 0
