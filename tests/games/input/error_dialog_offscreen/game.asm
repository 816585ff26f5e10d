; Without a screen (the offscreen driver, though DISPLAY names one) every
; dialog answers with its default at once and says so: the error dialog of a
; non-fatal error lets the game go on, a message is taken, a question is
; answered Yes and a text query gives its default text. A fatal error then
; ends the game.
.game name="error_dialog_offscreen" width=64 height=64

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.object obj_errs
.event create
    pushi.e 0
    conv.i.v
    push.s "not fatal"
    conv.s.v
    call.i show_error, 2
    popz.v
    push.v builtin.error_last
    push.s "went on after: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "a message"
    conv.s.v
    call.i show_message, 1
    popz.v
    push.s "Sure?"
    conv.s.v
    call.i show_question, 1
    push.s "question "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "the default"
    conv.s.v
    push.s "Name?"
    conv.s.v
    call.i get_string, 2
    push.s "text "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s "fatal"
    conv.s.v
    call.i show_error, 2
    popz.v

.room rm_only width=64 height=64 speed=30
.instance obj_errs 0 0
