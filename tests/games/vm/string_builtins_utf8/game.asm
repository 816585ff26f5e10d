; String built-ins over ASCII text, text with two- and three-byte UTF-8
; characters, and text that turns from one into the other by appending:
; positions below 1, past the end, INT_MIN/INT_MAX counts and empty texts.
; A four-byte character reads as a three-byte one and a two-byte one; a
; text that ends inside a character is never read past its end.
; Every call is made three ways: constant arguments (typed ints), arguments
; read from instance variables, and from locals holding reals.

.game name="string_builtins_utf8" width=64 height=48

.include "../../lib/say.inc"

.include "../../lib/sayq.inc"
.include "../../lib/string_builtins_calls.inc"
    add.v.v
    pop.v.v self.s
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b grow_top
grow_end:
    push.v self.s
    call.i string_length, 1
    push.s "grow ascii length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 5
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow ascii char 5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "d"
    conv.s.v
    call.i string_pos, 2
    push.s "grow ascii pos: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.s
    call.i string_copy, 3
    push.s "grow ascii copy: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    pushi.e 1025
    conv.i.v
    call.i chr, 1
    add.v.v
    push.s "z"
    conv.s.v
    add.v.v
    pop.v.v self.s
    push.v self.s
    call.i string_length, 1
    push.s "grow multi length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    call.i string_byte_length, 1
    push.s "grow multi bytes: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow multi char 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow multi char 7: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    call.i string_ord_at, 2
    push.s "grow multi ord 7: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 8
    conv.i.v
    push.v self.s
    call.i string_byte_at, 2
    push.s "grow multi byte 8: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "z"
    conv.s.v
    call.i string_pos, 2
    push.s "grow multi pos z: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.s
    call.i string_copy, 3
    push.s "grow multi copy: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_delete, 3
    push.s "grow multi delete: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    push.s "-"
    conv.s.v
    call.i string_insert, 3
    push.s "grow multi insert: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "\u0401"
    conv.s.v
    call.i string_count, 2
    push.s "grow multi count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "yy"
    conv.s.v
    push.s "\u0401"
    conv.s.v
    push.v self.s
    call.i string_replace_all, 3
    push.s "grow multi replace: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_delete, 3
    pop.v.v self.s
    push.v self.s
    call.i string_length, 1
    push.s "shrunk length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "shrunk char 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_byte_at, 2
    push.s "shrunk byte 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48 speed=30
.instance obj_main 0 0
