; Texts at scale and at their edges: an Array of 100,000 numbers (filled by
; push and by writes at its length) joined by several separators and split
; back; a 100,000-slot Array of holes, nulls, undefined and numbers joined
; (a hole takes its following separator with it); a thousand nested Arrays
; joined; split by separators of two bytes at the ends, overlapping and
; repeated, with limits; and int64 values beyond 2^53 turned to text by
; concatenation on either side, String, join and a valueOf, which all go
; through the nearest double.
.game name="objmodel_join_split_large" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; undefined
.func fn_undef args=0
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    ret.v
; arg0.substring(arg1, arg2)
.func fn_sub args=3
    push.v arg.2
    push.v arg.1
    push.s "substring"
    conv.s.v
    push.v arg.0
    call.i scr_m2, 4
    ret.v
; "<length> [<first 24>...<last 24>]" of the text arg0
.func fn_ends args=1
.local n
    push.v arg.0
    push.v objval.length
    pop.v.v local.n
    push.v local.n
    push.s " ["
    conv.s.v
    add.v.v mode=1
    push.d 24
    conv.d.v
    push.d 0
    conv.d.v
    push.v arg.0
    call.i fn_sub, 3
    add.v.v mode=1
    push.s "..."
    conv.s.v
    add.v.v mode=1
    push.v local.n
    push.v local.n
    push.d 24
    conv.d.v
    sub.v.v mode=1
    push.v arg.0
    call.i fn_sub, 3
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    ret.v
; prints "arg0: n [a|b|...]" for arg1.split(arg2)
.func fn_split_show args=3
.local p
    push.v arg.2
    push.s "split"
    conv.s.v
    push.v arg.1
    call.i scr_m1, 3
    pop.v.v local.p
    push.v arg.0
    push.v local.p
    call.i fn_pieces, 2
    ret.v
; prints "arg0: n [a|b|...]" for arg1.split(arg2, arg3)
.func fn_split_limit args=4
.local p
    push.v arg.3
    push.v arg.2
    push.s "split"
    conv.s.v
    push.v arg.1
    call.i scr_m2, 4
    pop.v.v local.p
    push.v arg.0
    push.v local.p
    call.i fn_pieces, 2
    ret.v
; prints "arg1: n [a|b|...]" for the pieces arg0
.func fn_pieces args=2
    push.v arg.1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.length
    add.v.v mode=1
    push.s " ["
    conv.s.v
    add.v.v mode=1
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; function () { return int64 9007199254740993 }
.func fn_value_of args=0
    push.l 9007199254740993
    conv.l.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b c i s p t o
    ; 0 .. 99999: even numbers by push, odd ones written at the length
    call.i "@@NewArray@@", 0
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v local.i
fill_loop:
    push.v local.i
    push.d 100000
    conv.d.v
    cmp.v.v objlt
    bf fill_done
    push.v local.i
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf fill_odd
    push.v local.i
    push.s "push"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    b fill_next
fill_odd:
    push.v local.i
    push.v local.a
    push.v objval.length
    push.v local.a
    pop.v.v keyval.k
fill_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b fill_loop
fill_done:
    push.s ", "
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    pop.v.v local.s
    push.v local.s
    call.i fn_ends, 1
    push.s "joined by \", \": "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ", "
    conv.s.v
    push.s "split"
    conv.s.v
    push.v local.s
    call.i scr_m1, 3
    pop.v.v local.p
    push.s "split back: "
    conv.s.v
    push.v local.p
    push.v objval.length
    add.v.v mode=1
    push.s " pieces, [0] "
    conv.s.v
    add.v.v mode=1
    push.d 0
    conv.d.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    push.s " [77777] "
    conv.s.v
    add.v.v mode=1
    push.l 77777
    conv.l.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    push.s " [99999] "
    conv.s.v
    add.v.v mode=1
    push.i 99999
    conv.i.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    push.s " joined again the same "
    conv.s.v
    add.v.v mode=1
    push.s ", "
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.p
    call.i scr_m1, 3
    push.v local.s
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s ""
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    call.i fn_ends, 1
    push.s "joined by \"\": "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    pop.v.v local.t
    push.v local.t
    call.i fn_ends, 1
    push.s "joined by default: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s ","
    conv.s.v
    push.v local.t
    push.s "the default join split with limit 3"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    push.d 1
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.t
    push.s "split by \"\" with limit 1"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    ; 100,000 slots: holes where i % 3 == 0, else null where i % 5 == 0,
    ; else undefined where i % 7 == 0, else i
    push.d 100000
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    pop.v.v local.b
    push.d 0
    conv.d.v
    pop.v.v local.i
holes_loop:
    push.v local.i
    push.d 100000
    conv.d.v
    cmp.v.v objlt
    bf holes_done
    push.v local.i
    push.d 3
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bt holes_next
    push.v local.i
    push.d 5
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf holes_not_null
    call.i "@@Null@@", 0
    push.v local.i
    push.v local.b
    pop.v.v keyval.k
    b holes_next
holes_not_null:
    push.v local.i
    push.d 7
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf holes_number
    call.i fn_undef, 0
    push.v local.i
    push.v local.b
    pop.v.v keyval.k
    b holes_next
holes_number:
    push.v local.i
    push.v local.i
    push.v local.b
    pop.v.v keyval.k
holes_next:
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b holes_loop
holes_done:
    push.s ";"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.b
    call.i scr_m1, 3
    pop.v.v local.t
    push.v local.t
    call.i fn_ends, 1
    push.s "holes, nulls and undefined joined by \";\": "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ";"
    conv.s.v
    push.s "split"
    conv.s.v
    push.v local.t
    call.i scr_m1, 3
    push.v objval.length
    push.s "its pieces: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; 1000 Arrays [i, [i, "x"]] joined by "|"
    call.i "@@NewArray@@", 0
    pop.v.v local.c
    push.d 0
    conv.d.v
    pop.v.v local.i
nest_loop:
    push.v local.i
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bf nest_done
    push.s "x"
    conv.s.v
    push.v local.i
    call.i "@@NewArray@@", 2
    push.v local.i
    call.i "@@NewArray@@", 2
    push.s "push"
    conv.s.v
    push.v local.c
    call.i scr_m1, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b nest_loop
nest_done:
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.c
    call.i scr_m1, 3
    call.i fn_ends, 1
    push.s "nested joined by \"|\": "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; two-byte separators at the ends, repeated and overlapping
    push.s "<>"
    conv.s.v
    push.s "<>a<><>b<>"
    conv.s.v
    push.s "\"<>a<><>b<>\".split(\"<>\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.s "<>"
    conv.s.v
    push.s "<><>"
    conv.s.v
    push.s "\"<><>\".split(\"<>\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.s "aa"
    conv.s.v
    push.s "aaaa"
    conv.s.v
    push.s "\"aaaa\".split(\"aa\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.s "aa"
    conv.s.v
    push.s "aaaaa"
    conv.s.v
    push.s "\"aaaaa\".split(\"aa\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.s "<>"
    conv.s.v
    push.s "<<>>"
    conv.s.v
    push.s "\"<<>>\".split(\"<>\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.s "xyz"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.s "\"ab\".split(\"xyz\")"
    conv.s.v
    call.i fn_split_show, 3
    popz.v
    push.d 2
    conv.d.v
    push.s "<>"
    conv.s.v
    push.s "<>a<>b<>c"
    conv.s.v
    push.s "\"<>a<>b<>c\".split(\"<>\", 2)"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    push.d 0
    conv.d.v
    push.s "<>"
    conv.s.v
    push.s "a<>b"
    conv.s.v
    push.s "\"a<>b\".split(\"<>\", 0)"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    push.d -1
    conv.d.v
    push.s "<>"
    conv.s.v
    push.s "a<>b<>"
    conv.s.v
    push.s "\"a<>b<>\".split(\"<>\", -1)"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    push.d 4294967297
    conv.d.v
    push.s "<>"
    conv.s.v
    push.s "a<>b<>c"
    conv.s.v
    push.s "\"a<>b<>c\".split(\"<>\", 2^32 + 1)"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "\"abc\".split(\"a\", 1)"
    conv.s.v
    call.i fn_split_limit, 4
    popz.v
    ; int64 values beyond 2^53 go to text through the nearest double
    push.s "\"\" + int64 2^53 + 1: "
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.l 9007199254740993
    pop.v.l local.o
    push.v local.o
    push.s " + \"\" (from a local)"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "String(int64 123456789012345678): "
    conv.s.v
    push.l 123456789012345678
    conv.l.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.l -9223372036854775808
    conv.l.v
    push.l 9223372036854775807
    conv.l.v
    call.i "@@NewArray@@", 2
    pop.v.v local.t
    push.s "int64 max and min joined: "
    conv.s.v
    push.s " "
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.t
    call.i scr_m1, 3
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.i fn_value_of
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.o
    push.s "an object whose valueOf gives int64 2^53 + 1: "
    conv.s.v
    push.v local.o
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
