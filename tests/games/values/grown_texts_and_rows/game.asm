; Texts and arrays grown a piece at a time, as a game's loops grow them.
; A string grown in place by s = s + "..." is measured again by the text
; built-ins after every growth: lengths, positions, characters and copies
; follow the text as it is now, whether it is still ASCII or not. A row
; filled one element after another keeps the length it was written to, and
; a copy made on write grows apart from it.

.game name="grown_texts_and_rows" width=320 height=240

.script scr_say args=1
    push.v arg.0
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; Prints string_length(s), string_pos(sub, s), string_char_at(s, n) and
; string_copy(s, n, 3) as "length position [character] [copy]": arguments
; s, sub, n.
.script scr_measure args=3
    push.v arg.0
    call.i string_length, 1
    call.i string, 1
    push.s " "
    add.s.v
    push.v arg.0
    push.v arg.1
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s " ["
    add.s.v
    push.v arg.2
    push.v arg.0
    call.i string_char_at, 2
    add.v.v
    push.s "] ["
    add.s.v
    pushi.e 3
    conv.i.v
    push.v arg.2
    push.v arg.0
    call.i string_copy, 3
    add.v.v
    push.s "]"
    add.s.v
    call.i scr_say, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_grow
.event create
    ; s = ""; repeat 3 { s = s + "ab" }
    push.s ""
    conv.s.v
    pop.v.v local.s
    pushi.e 0
    conv.i.v
    pop.v.v local.i
grow:
    push.v local.s
    push.s "ab"
    add.s.v
    pop.v.v local.s
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 3
    cmp.i.v lt
    bt grow
    ; measured while ASCII: 6 2 [b] [bab]
    pushi.e 2
    conv.i.v
    push.s "ba"
    conv.s.v
    push.v local.s
    call.i scr_measure, 3
    popz.v
    ; grown in place by a two-byte character and more: ababab + é + !ab
    push.v local.s
    push.s "é"
    add.s.v
    pop.v.v local.s
    push.v local.s
    push.s "!ab"
    add.s.v
    pop.v.v local.s
    ; 10 8 [é] [é!a]
    pushi.e 7
    conv.i.v
    push.s "!a"
    conv.s.v
    push.v local.s
    call.i scr_measure, 3
    popz.v
    ; past the end and before the start: 10 0 [] [], 10 1 [a] [aba]
    pushi.e 11
    conv.i.v
    push.s "x"
    conv.s.v
    push.v local.s
    call.i scr_measure, 3
    popz.v
    pushi.e -4
    conv.i.v
    push.s "a"
    conv.s.v
    push.v local.s
    call.i scr_measure, 3
    popz.v

    ; a[i] = i * 2 for i < 1000, one element after another
    pushi.e 0
    conv.i.v
    pop.v.v local.i
fill:
    push.v local.i
    pushi.e 2
    mul.i.v
    push.v local.i
    conv.v.i
    pop.v.v local.a[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    push.i 1000
    cmp.i.v lt
    bt fill
    ; b = a; b[1003] = 7: b's own copy grows, a stays as it was
    push.v local.a
    pop.v.v local.b
    pushi.e 7
    conv.i.v
    push.i 1003
    pop.v.v local.b[]
    ; "1000 1004 1998 0 0 7"
    push.v local.a
    call.i array_length_1d, 1
    call.i string, 1
    push.s " "
    add.s.v
    push.v local.b
    call.i array_length_1d, 1
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    push.i 999
    push.v local.b[]
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    push.i 1000
    push.v local.b[]
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    push.i 1002
    push.v local.b[]
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    push.i 1003
    push.v local.b[]
    call.i string, 1
    add.v.v
    call.i scr_say, 1
    popz.v
    ; a grows on by one in place: "1001 5 1004"
    pushi.e 5
    conv.i.v
    push.i 1000
    pop.v.v local.a[]
    push.v local.a
    call.i array_length_1d, 1
    call.i string, 1
    push.s " "
    add.s.v
    push.i 1000
    push.v local.a[]
    call.i string, 1
    add.v.v
    push.s " "
    add.s.v
    push.v local.b
    call.i array_length_1d, 1
    call.i string, 1
    add.v.v
    call.i scr_say, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main caption="grown" width=320 height=240 speed=30
.instance obj_grow 0 0
