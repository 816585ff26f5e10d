; Strings joined with numbers by +, split and joined back: the number
; texts of -0, NaN, the infinities, whole numbers and large and small
; exponents on either side of a string, a typed int32 operand; split with
; an empty separator, one never found, one at both ends, a longer one and
; a limit; join over holes, undefined, null, numbers and an element whose
; toString empties the Array being joined; texts of concatenations and
; split pieces grown by appends where they stand.
.game name="objmodel_text_pieces" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; arg0 split by arg1 and joined back with "|", between brackets
.func scr_split args=2
    push.v arg.1
    push.v arg.0
    push.s "split"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 1
    pop.v.v local.parts
    push.s "|"
    conv.s.v
    push.v local.parts
    push.s "join"
    conv.s.v
    push.v local.parts
    push.v keyval.k
    callv.v 1
    pop.v.v local.text
    push.s "["
    conv.s.v
    push.v local.text
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v local.parts
    push.v objval.length
    add.v.v mode=1
    ret.v
; toString() { global.held.length = 1; return "T" }
.func scr_shrink args=0
    push.d 1
    conv.d.v
    push.v global.held
    pop.v.v objval.length
    push.s "T"
    conv.s.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local zero nan inf a o parts text i kept
    push.d 0
    conv.d.v
    pop.v.v local.zero
    push.d 0
    conv.d.v
    push.v local.zero
    div.v.v mode=1
    pop.v.v local.nan
    push.d 1
    conv.d.v
    push.v local.zero
    div.v.v mode=1
    pop.v.v local.inf
    ; "<" + x + ">" and x + "!" for each number
    push.s "<"
    conv.s.v
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    add.v.v mode=1
    push.s "> "
    conv.s.v
    add.v.v mode=1
    push.v local.nan
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.inf
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.inf
    neg.v mode=1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 1e21
    conv.d.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 1.25e-7
    conv.d.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d -9007199254740991
    conv.d.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.d 123.5
    conv.d.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.i -42
    add.i.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; numbers on the left: -0 + "!", NaN + "!", 7 + "", 2.5 + "x"
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    push.s "!"
    conv.s.v
    add.v.v mode=1
    push.v local.nan
    push.s "!"
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    push.d 7
    conv.d.v
    push.s ""
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    push.d 2.5
    conv.d.v
    push.s "x"
    conv.s.v
    add.v.v mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    ; split
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    call.i scr_split, 2
    push.s "abc by empty: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ";"
    conv.s.v
    push.s "a,b"
    conv.s.v
    call.i scr_split, 2
    push.s "not found: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s ",a,,b,"
    conv.s.v
    call.i scr_split, 2
    push.s "at both ends: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "<>"
    conv.s.v
    push.s "<>a<><>bc<"
    conv.s.v
    call.i scr_split, 2
    push.s "longer: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s ""
    conv.s.v
    call.i scr_split, 2
    push.s "empty text: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; "a-b-c-d".split("-", 2) and with limit 0
    push.d 2
    conv.d.v
    push.s "-"
    conv.s.v
    push.s "a-b-c-d"
    conv.s.v
    pop.v.v local.text
    push.v local.text
    push.s "split"
    conv.s.v
    push.v local.text
    push.v keyval.k
    callv.v 2
    pop.v.v local.parts
    push.v local.parts
    push.s "limit 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.s "-"
    conv.s.v
    push.v local.text
    push.s "split"
    conv.s.v
    push.v local.text
    push.v keyval.k
    callv.v 2
    push.v objval.length
    push.s "limit 0 length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a = [1, undefined, null, (hole), "x", -0, NaN, 2.5]; a.join("/")
    call.i "@@NewArray@@", 0
    pop.v.v local.a
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "undefined"
    conv.s.v
    call.i scr_g, 1
    push.d 1
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    call.i "@@Null@@", 0
    push.d 2
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "x"
    conv.s.v
    push.d 4
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    push.d -1
    conv.d.v
    mul.v.v mode=1
    push.d 5
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.nan
    push.d 6
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.d 2.5
    conv.d.v
    push.d 7
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "/"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "join: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "join"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "join(): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; held = ["a", {toString: scr_shrink}, "c", "d"]: the second element's
    ; text cuts the Array to one element, so the rest read undefined
    push.s "d"
    conv.s.v
    push.s "c"
    conv.s.v
    push.i scr_shrink
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "a"
    conv.s.v
    call.i "@@NewArray@@", 4
    pop.v.v global.held
    push.s "+"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v global.held
    call.i scr_m1, 3
    push.s "join while shrinking: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.held
    push.v objval.length
    push.s "length after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; text = "n" + 7 (the text of a concatenation), then "ab" appended
    ; 300 times where it stands, as only this local holds it; then kept in
    ; a second local too, so the next append makes a new text
    push.s "n"
    conv.s.v
    push.d 7
    conv.d.v
    add.v.v mode=1
    pop.v.v local.text
    push.d 0
    conv.d.v
    pop.v.v local.i
grow:
    push.v local.i
    push.d 300
    conv.d.v
    cmp.v.v objlt
    bf grown
    push.v local.text
    push.s "ab"
    add.s.v
    pop.v.v local.text
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b grow
grown:
    push.v local.text
    pop.v.v local.kept
    push.v local.text
    push.s "!"
    add.s.v
    pop.v.v local.text
    push.v local.text
    push.v objval.length
    push.s "grown text: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -6
    conv.d.v
    push.s "slice"
    conv.s.v
    push.v local.text
    call.i scr_m1, 3
    push.s "its end: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.kept
    push.v objval.length
    push.s "the kept copy: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a piece of a split, taken out of its Array, grown the same way
    push.s ","
    conv.s.v
    push.s "x,yz"
    conv.s.v
    pop.v.v local.text
    push.v local.text
    push.s "split"
    conv.s.v
    push.v local.text
    push.v keyval.k
    callv.v 1
    pop.v.v local.parts
    push.s "pop"
    conv.s.v
    push.v local.parts
    call.i scr_m0, 2
    pop.v.v local.text
    push.v local.text
    push.s "-grown"
    add.s.v
    pop.v.v local.text
    push.v local.text
    push.s "-again"
    add.s.v
    pop.v.v local.text
    push.v local.text
    push.s "grown piece: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.parts
    push.s "the pieces: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
