; Typed comparisons of strings, as strings and against numbers, typed and
; as variables: byte order (unsigned), prefixes, the empty text (smaller
; than any other), a string without text (which equals the empty text and
; compares greater than any non-empty text on either side), texts made at
; run time against constants, numbers read from the text, and undefined
; against a string.
.game name="vm_string_compare" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event create
    push.s ""
    push.s "a"
    cmp.s.s lt
    conv.b.v
    push.s "\"\" < \"a\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    push.s "a"
    cmp.s.s gt
    conv.b.v
    push.s "\"\" > \"a\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "a"
    push.s ""
    cmp.s.s gt
    conv.b.v
    push.s "\"a\" > \"\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    push.s ""
    cmp.s.s eq
    conv.b.v
    push.s "\"\" == \"\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "a"
    conv.s.v
    cmp.v.v lt
    conv.b.v
    push.s "\"\" < \"a\" (variables) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "a"
    conv.s.v
    cmp.v.v gt
    conv.b.v
    push.s "\"\" > \"a\" (variables) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s notext
    push.s "a"
    cmp.s.s lt
    conv.b.v
    push.s "notext < \"a\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s notext
    push.s "a"
    cmp.s.s gt
    conv.b.v
    push.s "notext > \"a\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "a"
    push.s notext
    cmp.s.s gt
    conv.b.v
    push.s "\"a\" > notext (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s notext
    push.s ""
    cmp.s.s eq
    conv.b.v
    push.s "notext == \"\" (typed) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s notext
    conv.s.v
    push.s "a"
    conv.s.v
    cmp.v.v lt
    conv.b.v
    push.s "notext < \"a\" (variables) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s notext
    conv.s.v
    push.s "a"
    conv.s.v
    cmp.v.v gt
    conv.b.v
    push.s "notext > \"a\" (variables) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    push.s "abc"
    cmp.s.s lt
    conv.b.v
    push.s "\"ab\" < \"abc\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "abd"
    conv.s.v
    push.s "abc"
    cmp.s.v gt
    conv.b.v
    push.s "\"abd\" > \"abc\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "\u00e9"
    push.s "z"
    cmp.s.s gt
    conv.b.v
    push.s "\"\u00e9\" > \"z\" (unsigned bytes) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    push.s "c"
    add.s.s
    push.s "abc"
    cmp.s.s eq
    conv.b.v
    push.s "\"abc\" == \"abc\" (two records) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s "abd"
    conv.s.v
    cmp.v.v ne
    conv.b.v
    push.s "\"abc\" != \"abd\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    push.s "10"
    cmp.s.i lt
    conv.b.v
    push.s "int32 5 < \"10\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 10
    push.s "10x"
    cmp.s.i eq
    conv.b.v
    push.s "int32 10 == \"10x\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.b true
    push.s "1"
    cmp.s.b eq
    conv.b.v
    push.s "true == \"1\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0
    push.s "abc"
    cmp.s.d eq
    conv.b.v
    push.s "0.0 == \"abc\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 2.5
    conv.d.v
    push.s "2.4"
    conv.s.v
    cmp.v.v gt
    conv.b.v
    push.s "2.5 > \"2.4\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.s ""
    cmp.s.v eq
    conv.b.v
    push.s "undefined == \"\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.undefined
    push.s "x"
    conv.s.v
    cmp.v.v ne
    conv.b.v
    push.s "undefined != \"x\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "ab"
    push.s ""
    add.s.s
    push.s "ab"
    cmp.s.s eq
    conv.b.v
    push.s "\"ab\" + \"\" "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
