; String methods called on text values, in the two encodings a compiler
; emits (the method read by a constant key, and through the object selector):
; positions over ASCII and UTF-8 text, short and long, a surrogate pair, and
; where the String object a text converts to can be seen: a script method
; added to String.prototype gets it as this, so does a getter there and a
; native method of Object.prototype; a String method reads its this through
; ToString, so a replaced String.prototype.toString is what it reads; a
; replacer function calling a String method inside replace; a String method
; taken from a text and called on a number.
.game name="objmodel_text_methods" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function () { return this + this }
.func scr_twice args=0
    call.i "@@This@@", 0
    call.i "@@This@@", 0
    add.v.v mode=1
    ret.v
; function () { return this instanceof String }
.func scr_is_wrapped args=0
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i "@@This@@", 0
    call.i scr_is, 2
    ret.v
; function () { return "zq" }
.func scr_zq args=0
    push.s "zq"
    conv.s.v
    ret.v
; function (m) { return "xyz".charAt(2) + m }
.func scr_replacer args=1
    push.d 2
    conv.d.v
    push.s "xyz"
    conv.s.v
    push.s "xyz"
    conv.s.v
    push.v objval.charAt
    callv.v 1
    push.v arg.0
    add.v.v mode=1
    ret.v
lib_end:
    exit.i
.object obj_main
.event create
.local t u long sp fn saved desc
    push.s "héllo wörld"
    conv.s.v
    pop.v.v local.u
    push.s "x😀y"
    conv.s.v
    pop.v.v local.t
    push.s "ééééééééééééééééééééééééééééééééééééééééz"
    conv.s.v
    pop.v.v local.long
    push.s "prototype"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.sp
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charCodeAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed \"abc\".charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charCodeAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed \"abc\".charCodeAt(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed \"abc\".charAt(-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.u
    push.s "charCodeAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.s "keyed u.charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.u
    push.s "charAt"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.s "keyed u.charAt(7)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "w"
    conv.s.v
    push.v local.u
    push.s "indexOf"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.s "keyed u.indexOf(\"w\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 9
    conv.d.v
    push.v local.u
    push.s "substring"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 2
    push.s "keyed u.substring(9, 4)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.v local.u
    push.s "slice"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 1
    push.s "keyed u.slice(-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.u
    push.s "toUpperCase"
    conv.s.v
    push.v local.u
    push.v keyval.k
    callv.v 0
    push.s "keyed u.toUpperCase()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.t
    push.s "charCodeAt"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 1
    push.s "keyed t.charCodeAt(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.t
    push.s "substring"
    conv.s.v
    push.v local.t
    push.v keyval.k
    callv.v 2
    push.s "keyed t.substring(1, 3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 40
    conv.d.v
    push.v local.long
    push.s "charCodeAt"
    conv.s.v
    push.v local.long
    push.v keyval.k
    callv.v 1
    push.s "keyed long.charCodeAt(40)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 39
    conv.d.v
    push.v local.long
    push.s "charCodeAt"
    conv.s.v
    push.v local.long
    push.v keyval.k
    callv.v 1
    push.s "keyed long.charCodeAt(39)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "é"
    conv.s.v
    push.v local.long
    push.s "lastIndexOf"
    conv.s.v
    push.v local.long
    push.v keyval.k
    callv.v 1
    push.s "keyed long.lastIndexOf(\"é\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "nothing"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    push.s "keyed \"abc\".nothing="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "constructor"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_same, 2
    push.s "keyed \"abc\".constructor === String: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed \"abc\".hasOwnProperty(\"length\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed \"abc\".hasOwnProperty(\"1\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.charCodeAt
    callv.v 1
    push.s "named \"abc\".charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.charCodeAt
    callv.v 1
    push.s "named \"abc\".charCodeAt(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.charAt
    callv.v 1
    push.s "named \"abc\".charAt(-1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.u
    push.v local.u
    push.v objval.charCodeAt
    callv.v 1
    push.s "named u.charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 7
    conv.d.v
    push.v local.u
    push.v local.u
    push.v objval.charAt
    callv.v 1
    push.s "named u.charAt(7)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "w"
    conv.s.v
    push.v local.u
    push.v local.u
    push.v objval.indexOf
    callv.v 1
    push.s "named u.indexOf(\"w\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    push.d 9
    conv.d.v
    push.v local.u
    push.v local.u
    push.v objval.substring
    callv.v 2
    push.s "named u.substring(9, 4)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.v local.u
    push.v local.u
    push.v objval.slice
    callv.v 1
    push.s "named u.slice(-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.u
    push.v local.u
    push.v objval.toUpperCase
    callv.v 0
    push.s "named u.toUpperCase()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    push.s "named t.charCodeAt(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.t
    push.v local.t
    push.v objval.substring
    callv.v 2
    push.s "named t.substring(1, 3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 40
    conv.d.v
    push.v local.long
    push.v local.long
    push.v objval.charCodeAt
    callv.v 1
    push.s "named long.charCodeAt(40)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 39
    conv.d.v
    push.v local.long
    push.v local.long
    push.v objval.charCodeAt
    callv.v 1
    push.s "named long.charCodeAt(39)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "é"
    conv.s.v
    push.v local.long
    push.v local.long
    push.v objval.lastIndexOf
    callv.v 1
    push.s "named long.lastIndexOf(\"é\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.v objval.nothing
    push.s "named \"abc\".nothing="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.v objval.constructor
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_same, 2
    push.s "named \"abc\".constructor === String: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "named \"abc\".hasOwnProperty(\"length\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.hasOwnProperty
    callv.v 1
    push.s "named \"abc\".hasOwnProperty(\"1\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_twice
    conv.i.v
    call.i scr_ref, 1
    push.s "twice"
    conv.s.v
    push.v local.sp
    call.i scr_set, 3
    popz.v
    push.i scr_is_wrapped
    conv.i.v
    call.i scr_ref, 1
    push.s "wrapped"
    conv.s.v
    push.v local.sp
    call.i scr_set, 3
    popz.v
    push.s "ab"
    conv.s.v
    push.s "twice"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "keyed \"ab\".twice()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "wrapped"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "keyed \"ab\".wrapped()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.v objval.twice
    callv.v 0
    push.s "named \"ab\".twice()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.v objval.wrapped
    callv.v 0
    push.s "named \"ab\".wrapped()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_is_wrapped
    conv.i.v
    call.i scr_ref, 1
    push.s "get"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v local.desc
    push.v local.desc
    push.s "getter"
    conv.s.v
    push.v local.sp
    push.s "defineProperty"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    popz.v
    push.s "getter"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.v keyval.k
    push.s "keyed \"ab\".getter="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.v objval.getter
    push.s "named \"ab\".getter="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "toString"
    conv.s.v
    push.v local.sp
    call.i scr_get, 2
    pop.v.v local.saved
    push.i scr_zq
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    push.v local.sp
    call.i scr_set, 3
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed with toString replaced, \"abc\".charAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "!"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "concat"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed with toString replaced, \"abc\".concat(\"!\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.charAt
    callv.v 1
    push.s "named with toString replaced, \"abc\".charAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "!"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.concat
    callv.v 1
    push.s "named with toString replaced, \"abc\".concat(\"!\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.saved
    push.s "toString"
    conv.s.v
    push.v local.sp
    call.i scr_set, 3
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "keyed with toString back, \"abc\".charAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.charAt
    callv.v 1
    push.s "named with toString back, \"abc\".charAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_replacer
    conv.i.v
    call.i scr_ref, 1
    push.s "b"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "replace"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "keyed \"abc\".replace(\"b\", m => \"xyz\".charAt(2) + m)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_replacer
    conv.i.v
    call.i scr_ref, 1
    push.s "b"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v objval.replace
    callv.v 2
    push.s "named \"abc\".replace(\"b\", m => \"xyz\".charAt(2) + m)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "charAt"
    conv.s.v
    push.s ""
    conv.s.v
    push.v keyval.k
    pop.v.v local.fn
    push.d 1
    conv.d.v
    push.d 12345
    conv.d.v
    push.v local.fn
    callv.v 1
    push.s "charAt on 12345, at 1="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
