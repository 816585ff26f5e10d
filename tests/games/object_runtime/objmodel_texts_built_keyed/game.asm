; The program of objmodel_texts_built_named in its other encoding: every
; property reached by a constant key on the stack, every constant a real
; value and the operators on two values. The answers are the same.
.game name="objmodel_texts_built_keyed" width=64 height=64 objectmodel=1

.object obj_main
.event create
.local a b s t u i parts joined back re
    ; ---- strings shared between variables and changed ----
    ; s = "ab"; t = s; s = s + "cd"; u = s; s = s + "ef"
    push.s "ab"
    conv.s.v
    pop.v.v local.s
    push.v local.s
    pop.v.v local.t
    push.v local.s
    push.s "cd"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    pop.v.v local.u
    push.v local.s
    push.s "ef"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    ; 40 times s = s + "xyz", then b = s and s = s + "!"
    push.d 0
    conv.d.v
    pop.v.v local.i
grow:
    push.v local.i
    push.d 40
    conv.d.v
    cmp.v.v objlt
    bf grown
    push.v local.s
    push.s "xyz"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b grow
grown:
    push.v local.s
    pop.v.v local.b
    push.v local.s
    push.s "!"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    ; 40 times a = a + "é" as the typed "+" of plain code grows it in place
    push.s "<"
    conv.s.v
    pop.v.v local.a
    push.d 0
    conv.d.v
    pop.v.v local.i
grow2:
    push.v local.i
    push.d 40
    conv.d.v
    cmp.v.v objlt
    bf grown2
    push.v local.a
    push.s "é"
    add.s.v
    pop.v.v local.a
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b grow2
grown2:
    ; "shared: " + t + " " + u + " " + b.length + " " + s.length + " " + s.substring(120) + " " + a.length
    push.s "shared: "
    conv.s.v
    push.v local.t
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.u
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "length"
    conv.s.v
    push.v local.b
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "length"
    conv.s.v
    push.v local.s
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 120
    conv.d.v
    push.v local.s
    push.s "substring"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v

    ; ---- primitives beside a string, on either side ----
    ; "[" + int64 2^53 + 1 + "|" + int64 -2^53 + "|" + undefined + "|" + null + "]"
    ; then int64 2^53 + 1 + "<", undefined + "<", null + "<"
    push.s "["
    conv.s.v
    push.l 9007199254740993
    conv.l.v
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.l -9007199254740992
    conv.l.v
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    call.i "@@Null@@", 0
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.l 9007199254740993
    conv.l.v
    push.s "<"
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    push.s "undefined"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "<"
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    call.i "@@Null@@", 0
    push.s "<"
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v

    ; ---- join of plain elements, and of the same Array once it is not ----
    ; parts = ["é", "", 2.5, int32 -7, int64 123456789012, -0, "z"]
    push.s "z"
    conv.s.v
    push.d -0.0
    conv.d.v
    push.l 123456789012
    conv.l.v
    push.i -7
    conv.i.v
    push.d 2.5
    conv.d.v
    push.s ""
    conv.s.v
    push.s "é"
    conv.s.v
    call.i "@@NewArray@@", 7
    pop.v.v local.parts
    ; "join: " + parts.join() + " " + parts.join("") + " " + parts.join("<>")
    push.s "join: "
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 0
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s ""
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "<>"
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; parts[9] = "end" (holes at 7 and 8), parts[1] = null, parts[2] = [1, [2]]
    push.s "end"
    conv.s.v
    push.d 9
    conv.d.v
    push.v local.parts
    pop.v.v keyval.k
    call.i "@@Null@@", 0
    push.d 1
    conv.d.v
    push.v local.parts
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    call.i "@@NewArray@@", 1
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.d 2
    conv.d.v
    push.v local.parts
    pop.v.v keyval.k
    push.s "join after: "
    conv.s.v
    push.s "-"
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v

    ; ---- 1000 pieces joined and split back (the round trip of a game's
    ; save line): parts.push("p" + (i * 7)) ----
    call.i "@@NewArray@@", 0
    pop.v.v local.parts
    push.d 0
    conv.d.v
    pop.v.v local.i
fill:
    push.v local.i
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bf filled
    push.s "p"
    conv.s.v
    push.v local.i
    push.d 7
    conv.d.v
    mul.v.v mode=1
    add.v.v mode=1
    push.v local.parts
    push.s "push"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b fill
filled:
    push.s ";;"
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    pop.v.v local.joined
    push.s ";;"
    conv.s.v
    push.v local.joined
    push.s "split"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 1
    pop.v.v local.back
    ; a piece changed in the Array leaves the text it came from as it was
    push.s "changed"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.back
    pop.v.v keyval.k
    ; "round trip: " + joined.length + " " + back.length + " " + back[999] + " " + back[0] + " " + joined.substring(0, 7)
    push.s "round trip: "
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "length"
    conv.s.v
    push.v local.back
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 999
    conv.d.v
    push.v local.back
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 0
    conv.d.v
    push.v local.back
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 7
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.joined
    push.s "substring"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v

    ; ---- split by a separator of two bytes with limits, by "", and by a
    ; pattern into many pieces ----
    ; "limits: " + joined.split(";;", 3) + " " + joined.split(";;", 0).length + " " + "héllo".split("", 3).length + " " + "ab".split("", 9)
    push.s "limits: "
    conv.s.v
    push.d 3
    conv.d.v
    push.s ";;"
    conv.s.v
    push.v local.joined
    push.s "split"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 0
    conv.d.v
    push.s ";;"
    conv.s.v
    push.v local.joined
    push.s "split"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 2
    pop.v.v local.t
    push.s "length"
    conv.s.v
    push.v local.t
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "héllo"
    conv.s.v
    pop.v.v local.u
    push.d 3
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.u
    push.s "split"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    pop.v.v local.t
    push.s "length"
    conv.s.v
    push.v local.t
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "ab"
    conv.s.v
    pop.v.v local.u
    push.d 9
    conv.d.v
    push.s ""
    conv.s.v
    push.v local.u
    push.s "split"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; re = new RegExp(";+"); back = joined.split(re)
    push.s ";+"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.re
    push.v local.re
    push.v local.joined
    push.s "split"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 1
    pop.v.v local.back
    ; "pattern: " + back.length + " " + back[500] + " " + joined.split(re, 2)
    push.s "pattern: "
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.back
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 500
    conv.d.v
    push.v local.back
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 2
    conv.d.v
    push.v local.re
    push.v local.joined
    push.s "split"
    conv.s.v
    push.v local.joined
    push.v keyval.k
    callv.v 2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
