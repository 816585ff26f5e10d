; A property read and written by a constant key on an object a function
; was given as its argument (function f(o) { return o.k }): plain objects
; holding the key or not, one inheriting it from its prototype, an Array
; (its length and a missing key), a text, a number; writes that replace,
; add and shadow; last a call given no argument, whose read of undefined.k
; throws and ends the game. Through the object selector.
.game name="objmodel_argument_key_v2" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; f_get(o): o.k
.func f_get args=1
    push.v arg.0
    push.v objval.k
    ret.v
; f_len(o): o.length
.func f_len args=1
    push.v arg.0
    push.v objval.length
    ret.v
; f_put(v, o): o.k = v; o.k
.func f_put args=2
    push.v arg.0
    push.v arg.1
    pop.v.v objval.k
    push.v arg.1
    push.v objval.k
    ret.v
; f_both(a, b): b.k + "/" + a.k
.func f_both args=2
    push.v arg.1
    push.v objval.k
    call.i string, 1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.k
    call.i string, 1
    add.v.v mode=1
    ret.v
lib_end:
.include "../../lib/objmodel_argument_key_body.inc"
