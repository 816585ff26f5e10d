; String split with every kind of limit (ToUint32: -1, 2^32 + 1, NaN, a
; fraction, a digit text, undefined), separators that are numbers, longer
; than the text or overlapping, a pattern with a capture group, the empty
; separator over multi-byte text (bytes, as the separator is matched byte
; by byte), no separator at all; concat of numbers, null, undefined, bools,
; an Array and an object; join of nested Arrays and with a separator and
; elements whose toString is a script function.
.game name="objmodel_split_join_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; undefined
.func scr_undef args=0
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    ret.v
; toString of the separator object: this.text
.func scr_text args=0
    call.i "@@This@@", 0
    push.v objval.text
    ret.v
lib_end:

.object obj_main
.event create
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m0, 2
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "no argument: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_undef, 0
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "undefined separator: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit -1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4294967297
    conv.d.v
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit 2^32 + 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit NaN: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.9
    conv.d.v
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit 1.9: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "2"
    conv.s.v
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit \"2\": "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i scr_undef, 0
    push.s ","
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "limit undefined: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "split"
    conv.s.v
    push.s "a1b1c"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "number separator: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "aa"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "aaa"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "overlapping: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "ab"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "separator longer than the text: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "ab"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "separator is the text: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "split"
    conv.s.v
    push.s ""
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "empty by empty: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "([,;])"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i scr_g, 1
    call.i scr_new1, 2
    push.s "split"
    conv.s.v
    push.s "a,b;c"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "pattern with a group: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "([,;])"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i scr_g, 1
    call.i scr_new1, 2
    push.s "split"
    conv.s.v
    push.s "a,b;c"
    conv.s.v
    call.i scr_m2, 4
    pop.v.v self.parts
    push.s "["
    conv.s.v
    push.s "|"
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.parts
    call.i scr_m1, 3
    add.v.v mode=1
    push.s "] "
    conv.s.v
    add.v.v mode=1
    push.v self.parts
    push.v objval.length
    add.v.v mode=1
    push.s "pattern with a group, limit 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "h\u00e9\u20acx"
    conv.s.v
    call.i scr_m1, 3
    pop.v.v self.bytes
    push.v self.bytes
    push.v objval.length
    push.s "empty separator over 1, 2, 3 and 1 byte characters: length "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v self.bytes
    call.i scr_get, 2
    push.s "its first element "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.v self.bytes
    call.i scr_get, 2
    push.s "its last element "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v self.bytes
    call.i scr_get, 2
    call.i string_byte_length, 1
    push.s "byte length of its second element "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.bytes
    call.i scr_m1, 3
    push.s "its pieces joined again "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@NewObject@@", 0
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 2
    push.b 1
    conv.b.v
    call.i scr_undef, 0
    call.i "@@Null@@", 0
    push.d 1e-07
    conv.d.v
    push.d 1e+21
    conv.d.v
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.d -0.0
    conv.d.v
    push.s "x"
    conv.s.v
    push.s "concat"
    conv.s.v
    push.s "x"
    conv.s.v
    push.v keyval.k
    callv.v 9
    push.s "concat: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-"
    conv.s.v
    push.s "join"
    conv.s.v
    call.i scr_undef, 0
    call.i "@@Null@@", 0
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 2
    push.d 2
    conv.d.v
    call.i "@@NewArray@@", 2
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "nested join: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_text
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    push.s "+"
    conv.s.v
    push.s "text"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.sep
    push.v self.sep
    push.s "join"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "join by an object separator: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_text
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    push.s "E"
    conv.s.v
    push.s "text"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v self.el
    push.v self.sep
    push.s "join"
    conv.s.v
    push.v self.el
    push.d 1
    conv.d.v
    push.v self.el
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    push.s "join of objects with toString: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "toString"
    conv.s.v
    push.v self.el
    push.v self.el
    call.i "@@NewArray@@", 2
    call.i scr_m0, 2
    push.s "String of that Array: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
