; Characters read one at a time with string_char_at: a character of an
; ASCII text grown in place after it was read (pushed, a text appended and
; stored back, as compiled code appends to a local) leaves the same
; character read again from another text whole; characters past the end
; and before the start, of UTF-8 text, their codes through ord, and a text
; rebuilt a character at a time.
.game name="vm_char_at_shared" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event create
    ; a = string_char_at("hello", 2); a += "x"; b = string_char_at("yellow", 2)
    push.i 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_char_at, 2
    pop.v.v local.a
    push.v local.a
    push.s "x"
    add.s.v
    pop.v.v local.a
    push.v local.a
    push.s "x"
    add.s.v
    pop.v.v local.a
    push.i 2
    conv.i.v
    push.s "yellow"
    conv.s.v
    call.i string_char_at, 2
    pop.v.v local.b
    push.v local.a
    push.s "grown "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.b
    push.s "read again "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; past the end, position 0 and a negative one
    push.s "["
    conv.s.v
    push.i 9
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    add.v.v
    push.i 0
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    add.v.v
    push.i -3
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    push.s "ends "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; UTF-8: the second character and its code
    push.i 2
    conv.i.v
    push.s "hé!"
    conv.s.v
    call.i string_char_at, 2
    push.s "utf-8 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2
    conv.i.v
    push.s "hé!"
    conv.s.v
    call.i string_char_at, 2
    call.i ord, 1
    push.s "utf-8 code "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; s = ""; for (i = 5; i >= 1; i--) s += string_char_at("abcde", i); codes summed
    push.s ""
    conv.s.v
    pop.v.v local.s
    pushi.e 0
    pop.v.i local.sum
    pushi.e 5
    pop.v.i local.i
rebuild:
    push.v local.i
    push.s "abcde"
    conv.s.v
    call.i string_char_at, 2
    pop.v.v local.c
    push.v local.s
    push.v local.c
    add.v.v
    pop.v.v local.s
    push.v local.sum
    push.v local.c
    call.i ord, 1
    add.v.v
    pop.v.v local.sum
    push.v local.i
    pushi.e 1
    sub.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 1
    cmp.i.v ge
    bt rebuild
    push.v local.s
    push.s "reversed "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.sum
    push.s "codes "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
