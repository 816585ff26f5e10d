; Written by ../apart_string_positions_v1/make_game.py: do not edit.
; String built-ins taking or giving character positions over UTF-8
; texts made at run time, in a game of version 1.
.game name="apart_string_positions_v1" width=64 height=64
.object obj_main
.event step
.local a b c d
    push.s "h"
    conv.s.v
    push.s "é"
    conv.s.v
    add.v.v
    push.s "llo"
    conv.s.v
    add.v.v
    pop.v.v local.a
    push.s "x"
    conv.s.v
    push.s "中"
    conv.s.v
    add.v.v
    push.s "€"
    conv.s.v
    add.v.v
    push.s "y"
    conv.s.v
    add.v.v
    pop.v.v local.b
    push.d 2
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.b
    call.i string_copy, 3
    pop.v.v local.c
    push.s "😀"
    conv.s.v
    push.s "b"
    conv.s.v
    add.v.v
    pop.v.v local.d
    push.s "string_length(a) = ["
    conv.s.v
    push.v local.a
    call.i string_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_length(a) = ["
    conv.s.v
    push.v local.a
    call.i string_byte_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_length(b) = ["
    conv.s.v
    push.v local.b
    call.i string_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_length(b) = ["
    conv.s.v
    push.v local.b
    call.i string_byte_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_length(c) = ["
    conv.s.v
    push.v local.c
    call.i string_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(a, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(a, 0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(a, -3) = ["
    conv.s.v
    push.d -3
    conv.d.v
    push.v local.a
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(a, 5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.v local.a
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(a, 6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.a
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(b, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.b
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_char_at(c, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.c
    call.i string_char_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(a, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(b, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.b
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(b, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.b
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(b, 5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.v local.b
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(b, 0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.b
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_at(a, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i string_byte_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_at(a, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.a
    call.i string_byte_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_at(a, 0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i string_byte_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_at(a, 100) = ["
    conv.s.v
    push.d 100
    conv.d.v
    push.v local.a
    call.i string_byte_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_copy(b, 2, 2) = ["
    conv.s.v
    push.v local.c
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_copy(a, 0, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i string_copy, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_copy(a, 4, 10) = ["
    conv.s.v
    push.d 10
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.a
    call.i string_copy, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_copy(a, 6, 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.d 6
    conv.d.v
    push.v local.a
    call.i string_copy, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_copy(a, 2, -1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i string_copy, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_pos('€', b) = ["
    conv.s.v
    push.v local.b
    push.s "€"
    conv.s.v
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_pos('llo', a) = ["
    conv.s.v
    push.v local.a
    push.s "llo"
    conv.s.v
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_pos('', a) = ["
    conv.s.v
    push.v local.a
    push.s ""
    conv.s.v
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_pos('z', a) = ["
    conv.s.v
    push.v local.a
    push.s "z"
    conv.s.v
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_pos('€', c) = ["
    conv.s.v
    push.v local.c
    push.s "€"
    conv.s.v
    call.i string_pos, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_delete(a, 2, 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.a
    call.i string_delete, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_delete(b, 2, 100) = ["
    conv.s.v
    push.d 100
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.b
    call.i string_delete, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_delete(a, 0, 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    call.i string_delete, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_insert('€', a, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.a
    push.s "€"
    conv.s.v
    call.i string_insert, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_insert('X', a, 10) = ["
    conv.s.v
    push.d 10
    conv.d.v
    push.v local.a
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_insert('X', a, -1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.v local.a
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_count('é', 'éaéé') = ["
    conv.s.v
    push.s "éaéé"
    conv.s.v
    push.s "é"
    conv.s.v
    call.i string_count, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_count('aa', 'aaaa') = ["
    conv.s.v
    push.s "aaaa"
    conv.s.v
    push.s "aa"
    conv.s.v
    call.i string_count, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_replace_all(b, '€', 'e') = ["
    conv.s.v
    push.s "e"
    conv.s.v
    push.s "€"
    conv.s.v
    push.v local.b
    call.i string_replace_all, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_replace(a, 'l', 'L') = ["
    conv.s.v
    push.s "L"
    conv.s.v
    push.s "l"
    conv.s.v
    push.v local.a
    call.i string_replace, 3
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "ord('é') = ["
    conv.s.v
    push.s "é"
    conv.s.v
    call.i ord, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "ord('') = ["
    conv.s.v
    push.s ""
    conv.s.v
    call.i ord, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "chr(233) = ["
    conv.s.v
    push.d 233
    conv.d.v
    call.i chr, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "chr(8364) = ["
    conv.s.v
    push.d 8364
    conv.d.v
    call.i chr, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_length(d) = ["
    conv.s.v
    push.v local.d
    call.i string_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_byte_length(d) = ["
    conv.s.v
    push.v local.d
    call.i string_byte_length, 1
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(d, 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.d
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "string_ord_at(d, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.d
    call.i string_ord_at, 2
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "a again = ["
    conv.s.v
    push.v local.a
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "b again = ["
    conv.s.v
    push.v local.b
    call.i string, 1
    add.v.v
    push.s "]"
    conv.s.v
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
.room rm_main width=64 height=64
.instance obj_main 0 0
