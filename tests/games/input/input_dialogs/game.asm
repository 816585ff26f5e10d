; Asynchronous dialogs without a display answer with their defaults: the
; text query gives its default text and number, the question Yes; each
; arrives as the dialog event in the order asked.
.game name="input_dialogs" width=64 height=64

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.object obj_ask
.event create
    push.s "12 apples"
    conv.s.v
    push.s "How many?"
    conv.s.v
    call.i get_string_async, 2
    pop.v.v self.ask
    push.s "Sure?"
    conv.s.v
    call.i show_question_async, 1
    pop.v.v self.question
    pushi.e 0
    conv.i.v
    pop.v.v self.answers
.event other 63
    push.s "id"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.v self.ask
    cmp.v.v eq
    bf not_ask
    push.s "answer to the text query"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
not_ask:
    push.s "result"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "result "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "value"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "value "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "status"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "status "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.answers
    pushi.e 1
    add.i.v
    pop.v.v self.answers
    push.v self.answers
    pushi.e 2
    cmp.i.v eq
    bf wait
    call.i game_end, 0
    popz.v
wait:

.room rm_ask width=64 height=64 speed=60
.instance obj_ask 0 0
