; Written by ../apart_text_positions_named/make_game.py: do not edit.
; String methods that take positions (charCodeAt, charAt, substring,
; slice, indexOf, lastIndexOf) and length over ASCII texts and texts
; with two-, three- and four-byte characters, made by concatenation and
; by substring; at the ends, past them, negative, fractional, text and
; out-of-range positions; the index properties of a String object;
; methods read through constant text keys (keyval).
.game name="apart_text_positions_keyed" width=64 height=64 objectmodel=1
.object obj_main
.event create
.local u w v h p c j so t0
    push.s "a"
    conv.s.v
    push.s "é€"
    conv.s.v
    add.v.v mode=1
    push.s "😀"
    conv.s.v
    add.v.v mode=1
    push.s "z"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.u
    push.v local.u
    push.v local.u
    add.v.v mode=1
    pop.v.v local.w
    push.d 9
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.w
    push.s "substring"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    pop.v.v local.v
    push.s "hello world"
    conv.s.v
    pop.v.v local.h
    push.s "😀𝄞"
    conv.s.v
    pop.v.v local.p
    push.s "x中y"
    conv.s.v
    pop.v.v local.c
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.p
    push.s "substring"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 2
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.p
    push.s "substring"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    pop.v.v local.j
    push.v local.u
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.so
    push.s "u.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.u
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.w
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.v
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.h
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.p
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "c.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.c
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "j.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.j
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "''.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.s ""
    conv.s.v
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(4) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(100) = ["
    conv.s.v
    push.d 100
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(-1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(1.9) = ["
    conv.s.v
    push.d 1.9
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(-0.5) = ["
    conv.s.v
    push.d -0.5
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt('2') = ["
    conv.s.v
    push.s "2"
    conv.s.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt('x') = ["
    conv.s.v
    push.s "x"
    conv.s.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt() = ["
    conv.s.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(4294967297) = ["
    conv.s.v
    push.d 4294967297
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charCodeAt(-4294967295) = ["
    conv.s.v
    push.d -4294967295
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.charCodeAt(10) = ["
    conv.s.v
    push.d 10
    conv.d.v
    push.v local.h
    push.s "charCodeAt"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.charCodeAt(11) = ["
    conv.s.v
    push.d 11
    conv.d.v
    push.v local.h
    push.s "charCodeAt"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "c.charCodeAt(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.c
    push.s "charCodeAt"
    conv.s.v
    push.v local.c
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.charCodeAt(2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.p
    push.s "charCodeAt"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.charCodeAt(3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.p
    push.s "charCodeAt"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.charCodeAt(0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.v
    push.s "charCodeAt"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.charCodeAt(3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.v
    push.s "charCodeAt"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.charCodeAt(6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.v
    push.s "charCodeAt"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.charCodeAt(7) = ["
    conv.s.v
    push.d 7
    conv.d.v
    push.v local.v
    push.s "charCodeAt"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.charCodeAt(9) = ["
    conv.s.v
    push.d 9
    conv.d.v
    push.v local.w
    push.s "charCodeAt"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.charCodeAt(11) = ["
    conv.s.v
    push.d 11
    conv.d.v
    push.v local.w
    push.s "charCodeAt"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.charCodeAt(12) = ["
    conv.s.v
    push.d 12
    conv.d.v
    push.v local.w
    push.s "charCodeAt"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "j.charCodeAt(0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.j
    push.s "charCodeAt"
    conv.s.v
    push.v local.j
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "j.charCodeAt(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.j
    push.s "charCodeAt"
    conv.s.v
    push.v local.j
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(2.99) = ["
    conv.s.v
    push.d 2.99
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(-1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(3).length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(3).charCodeAt(0) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.charAt(4).charCodeAt(0) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.charAt(4) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.h
    push.s "charAt"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.charAt(11) = ["
    conv.s.v
    push.d 11
    conv.d.v
    push.v local.h
    push.s "charAt"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "c.charAt(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.c
    push.s "charAt"
    conv.s.v
    push.v local.c
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.charAt(3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.v
    push.s "charAt"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(3, 5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(5, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(1, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(-2, 2) = ["
    conv.s.v
    push.d 2
    conv.d.v
    push.d -2
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(2.7, 100) = ["
    conv.s.v
    push.d 100
    conv.d.v
    push.d 2.7
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(0) = ["
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring('x', 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.s "x"
    conv.s.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(3, 4).length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(3, 4).charCodeAt(0) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(4).length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(4).charCodeAt(0) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.substring(4).charCodeAt(1) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    pop.v.v local.t0
    push.d 1
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.substring(6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.h
    push.s "substring"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.substring(4, 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.h
    push.s "substring"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.substring(20, 6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.d 20
    conv.d.v
    push.v local.h
    push.s "substring"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.substring(1, 3).length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.p
    push.s "substring"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 2
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.substring(1, 3).charCodeAt(0) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.p
    push.s "substring"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 2
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "p.substring(1, 3).charCodeAt(1) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.p
    push.s "substring"
    conv.s.v
    push.v local.p
    push.v keyval.k
    callv.v 2
    pop.v.v local.t0
    push.d 1
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.substring(1, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.v
    push.s "substring"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(-1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(-3, -1) = ["
    conv.s.v
    push.d -1
    conv.d.v
    push.d -3
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(2, -10) = ["
    conv.s.v
    push.d -10
    conv.d.v
    push.d 2
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(0, 2.5) = ["
    conv.s.v
    push.d 2.5
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.slice(0, 4294967297) = ["
    conv.s.v
    push.d 4294967297
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.slice(-5, -2) = ["
    conv.s.v
    push.d -2
    conv.d.v
    push.d -5
    conv.d.v
    push.v local.h
    push.s "slice"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "'abcdef'.slice(-2) = ["
    conv.s.v
    push.d -2
    conv.d.v
    push.s "abcdef"
    conv.s.v
    push.s "slice"
    conv.s.v
    push.s "abcdef"
    conv.s.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('€') = ["
    conv.s.v
    push.s "€"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('😀') = ["
    conv.s.v
    push.s "😀"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('z') = ["
    conv.s.v
    push.s "z"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('z', 5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('z', 6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('', 10) = ["
    conv.s.v
    push.d 10
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('', -3) = ["
    conv.s.v
    push.d -3
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('a', -5) = ["
    conv.s.v
    push.d -5
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('é', 1.9) = ["
    conv.s.v
    push.d 1.9
    conv.d.v
    push.s "é"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('q') = ["
    conv.s.v
    push.s "q"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('€😀') = ["
    conv.s.v
    push.s "€😀"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf('😀z', 4) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.s "😀z"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf(fromCharCode(0xDE00)) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 56832
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.indexOf(j) = ["
    conv.s.v
    push.v local.j
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.indexOf('o') = ["
    conv.s.v
    push.s "o"
    conv.s.v
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.indexOf('o', 5) = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.s "o"
    conv.s.v
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.indexOf('', 11) = ["
    conv.s.v
    push.d 11
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.indexOf('world', 7) = ["
    conv.s.v
    push.d 7
    conv.d.v
    push.s "world"
    conv.s.v
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.indexOf('d', 10) = ["
    conv.s.v
    push.d 10
    conv.d.v
    push.s "d"
    conv.s.v
    push.v local.h
    push.s "indexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.indexOf('z', 6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.indexOf('a', 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.w
    push.s "indexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v.indexOf('a') = ["
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.v
    push.s "indexOf"
    conv.s.v
    push.v local.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('😀') = ["
    conv.s.v
    push.s "😀"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('😀', 8) = ["
    conv.s.v
    push.d 8
    conv.d.v
    push.s "😀"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('😀', 4) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.s "😀"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('a') = ["
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('a', -5) = ["
    conv.s.v
    push.d -5
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('a', 5.9) = ["
    conv.s.v
    push.d 5.9
    conv.d.v
    push.s "a"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('z', 100) = ["
    conv.s.v
    push.d 100
    conv.d.v
    push.s "z"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('') = ["
    conv.s.v
    push.s ""
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('', 3.5) = ["
    conv.s.v
    push.d 3.5
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "w.lastIndexOf('z€') = ["
    conv.s.v
    push.s "z€"
    conv.s.v
    push.v local.w
    push.s "lastIndexOf"
    conv.s.v
    push.v local.w
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.lastIndexOf('o') = ["
    conv.s.v
    push.s "o"
    conv.s.v
    push.v local.h
    push.s "lastIndexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "h.lastIndexOf('o', 6) = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.s "o"
    conv.s.v
    push.v local.h
    push.s "lastIndexOf"
    conv.s.v
    push.v local.h
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "'abab'.lastIndexOf('ab') = ["
    conv.s.v
    push.s "ab"
    conv.s.v
    push.s "abab"
    conv.s.v
    push.s "lastIndexOf"
    conv.s.v
    push.s "abab"
    conv.s.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "'xaxb'.lastIndexOf('ab') = ["
    conv.s.v
    push.s "ab"
    conv.s.v
    push.s "xaxb"
    conv.s.v
    push.s "lastIndexOf"
    conv.s.v
    push.s "xaxb"
    conv.s.v
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "fromCharCode(0xD83D, 0xDE00) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 56832
    conv.d.v
    push.d 55357
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "fromCharCode(0xD83D, 0x41) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 65
    conv.d.v
    push.d 55357
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "fromCharCode(65, 0, 66) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 66
    conv.d.v
    push.d 0
    conv.d.v
    push.d 65
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 3
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "fromCharCode(233, 8364) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 8364
    conv.d.v
    push.d 233
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "fromCharCode(65601) = ["
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.t0
    push.d 65601
    conv.d.v
    push.v local.t0
    push.s "fromCharCode"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u.concat('!', 1) = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.s "!"
    conv.s.v
    push.v local.u
    push.s "concat"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so.length = ["
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so[1] = ["
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so['2'] = ["
    conv.s.v
    push.s "2"
    conv.s.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so[5] = ["
    conv.s.v
    push.d 5
    conv.d.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so[6] = ["
    conv.s.v
    push.d 6
    conv.d.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so['01'] = ["
    conv.s.v
    push.s "01"
    conv.s.v
    push.v local.so
    push.v keyval.k
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so[3].charCodeAt(0) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.v local.so
    push.v keyval.k
    pop.v.v local.t0
    push.d 0
    conv.d.v
    push.v local.t0
    push.s "charCodeAt"
    conv.s.v
    push.v local.t0
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so.charCodeAt(4) = ["
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.so
    push.s "charCodeAt"
    conv.s.v
    push.v local.so
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so.substring(1, 3) = ["
    conv.s.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.so
    push.s "substring"
    conv.s.v
    push.v local.so
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "so.indexOf('z') = ["
    conv.s.v
    push.s "z"
    conv.s.v
    push.v local.so
    push.s "indexOf"
    conv.s.v
    push.v local.so
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "u again = ["
    conv.s.v
    push.v local.u
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "v again = ["
    conv.s.v
    push.v local.v
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
.room rm_main width=64 height=64
.instance obj_main 0 0
