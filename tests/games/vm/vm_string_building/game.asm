; Strings built in loops the ways compiled code builds them: a variable
; grown by typed concatenation of constants, of the empty text (a null
; string) and of built-in results, a string repeated by a typed int32 and by
; a double count, dup'd string items concatenated, and searches over the
; result (string_pos, string_count, string_char_at).
.game name="vm_string_building" width=64 height=64

.include "../../lib/say.inc"

.object obj_main
.event create
    push.s ""
    pop.v.s local.s
    pushi.e 0
    pop.v.i local.i
grow:
    ; s = s + chr(65 + i mod 26) + ""
    push.v local.s
    push.v local.i
    pushi.e 26
    mod.i.v
    pushi.e 65
    add.i.v
    call.i chr, 1
    add.v.v
    push.s ""
    add.s.v
    pop.v.v local.s
    push.v local.i
    push.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 2000
    cmp.i.v lt
    bt grow
    push.v local.s
    call.i string_length, 1
    push.s "length "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 5
    conv.i.v
    push.i 1996
    conv.i.v
    push.v local.s
    call.i string_copy, 3
    push.s "last five "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.s
    push.s "XYZA"
    conv.s.v
    call.i string_count, 2
    push.s "XYZA occurs "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.s
    push.s "ZAB"
    conv.s.v
    call.i string_pos, 2
    push.s "first ZAB at "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 1000
    conv.i.v
    push.v local.s
    call.i string_char_at, 2
    push.s "character 1000 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; typed repetition: 3 * "ab" (int32 count), 2.9 * "xy" (double count)
    push.i 3
    push.s "ab"
    mul.s.i
    push.d 2.9
    push.s "xy"
    mul.s.d
    add.s.s
    conv.s.v
    push.s "repeated "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i -2
    push.s "ab"
    mul.s.i
    push.s "["
    push.s "]"
    dup.s 1
    add.s.s
    add.s.s
    add.s.s
    add.s.s
    conv.s.v
    push.s "negative count and dup'd pieces "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
