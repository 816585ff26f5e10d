; The standard objects of an object-model game: Math, the global functions,
; Number objects and their formats, JSON both ways (with the error of trailing
; text and a cyclic object), the "resource" object and the built-ins object
; "pw". Every answer is printed; errors are caught and printed as
; "Name: message".
.game name="objmodel_lib_global" width=64 height=64 objectmodel=1

.sprite spr_a fill=0xFF00FF00 width=4 height=4
.sprite spr_b fill=0xFF00FF00 width=4 height=4

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; global[arg0]
.func scr_g args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    ret.v
; arg0[arg1](arg2 ..) with arg0 as this
.func scr_m0 args=2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; arg0[arg1](arg2 ..) with arg0 as this
.func scr_m1 args=3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; arg0[arg1](arg2 ..) with arg0 as this
.func scr_m2 args=4
    push.v arg.3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 2
    ret.v
; arg0[arg1](arg2 ..) with arg0 as this
.func scr_m3 args=5
    push.v arg.4
    push.v arg.3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 3
    ret.v
; arg0[arg1](arg2), or "Name: message" of what it throws
.func scr_try1 args=3
.local r e
    push.i -1
    conv.i.v
    push.i @try_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.r
    ret.v
try_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "name"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.s "message"
    conv.s.v
    push.v local.e
    push.v keyval.k
    add.v.v mode=1
    ret.v
; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local n p o
    push.d -3
    conv.d.v
    push.s "abs"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "Math.abs(-3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 7
    conv.d.v
    push.d 1
    conv.d.v
    push.s "max"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m3, 5
    push.s "Math.max(1, 7, 3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "min"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m0, 2
    push.s "Math.min()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.d 2
    conv.d.v
    push.s "pow"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.s "Math.pow(2, 10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.3333333333333333
    conv.d.v
    push.d -8
    conv.d.v
    push.s "pow"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m2, 4
    push.s "Math.pow(-8, 1/3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -2.5
    conv.d.v
    push.s "round"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "Math.round(-2.5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3000000000.0
    conv.d.v
    push.s "round"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "Math.round(3e9)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "sqrt"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "Math.sqrt(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "PI"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "Math.PI="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "  42px"
    conv.s.v
    push.s "parseInt"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "parseInt(\"  42px\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "11"
    conv.s.v
    push.s "parseInt"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m2, 4
    push.s "parseInt(\"11\", 2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-0x1A"
    conv.s.v
    push.s "parseInt"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "parseInt(\"-0x1A\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "3.5e2x"
    conv.s.v
    push.s "parseFloat"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "parseFloat(\"3.5e2x\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1e999"
    conv.s.v
    push.s "parseFloat"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "parseFloat(\"1e999\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    push.s "isNaN"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "isNaN(\"x\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "12"
    conv.s.v
    push.s "isFinite"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_m1, 3
    push.s "isFinite(\"12\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a"
    conv.s.v
    push.s "encodeURI"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    call.i scr_try1, 3
    push.s "encodeURI(\"a\") -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "MAX_VALUE"
    conv.s.v
    push.s "Number"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "Number.MAX_VALUE="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 255
    conv.d.v
    push.s "Number"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    pop.v.v local.n
    push.d 16
    conv.d.v
    push.s "toString"
    conv.s.v
    push.v local.n
    call.i scr_m1, 3
    push.s "(255).toString(16)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s "toString"
    conv.s.v
    push.v local.n
    call.i scr_m1, 3
    push.s "(255).toString(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "toString"
    conv.s.v
    push.v local.n
    call.i scr_try1, 3
    push.s "(255).toString(1) -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -2.5
    conv.d.v
    push.s "Number"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    pop.v.v local.n
    push.d 2
    conv.d.v
    push.s "toString"
    conv.s.v
    push.v local.n
    call.i scr_m1, 3
    push.s "(-2.5).toString(2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.s "toFixed"
    conv.s.v
    push.v local.n
    call.i scr_m1, 3
    push.s "(-2.5).toFixed(3)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 123
    conv.d.v
    push.s "Number"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    pop.v.v local.n
    push.d 5
    conv.d.v
    push.s "toPrecision"
    conv.s.v
    push.v local.n
    call.i scr_m1, 3
    push.s "(123).toPrecision(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "toExponential"
    conv.s.v
    push.v local.n
    call.i scr_m0, 2
    push.s "(123).toExponential()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 21
    conv.d.v
    push.s "toFixed"
    conv.s.v
    push.v local.n
    call.i scr_try1, 3
    push.s "(123).toFixed(21) -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "{\"a\": [1, 2, {\"b\": null}], \"b\": \"x\", \"c\": true}"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    pop.v.v local.p
    push.s "b"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "p.b="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "c"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "p.c="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.v keyval.k
    push.s "p.a.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.v keyval.k
    push.s "p.a[1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "2"
    conv.s.v
    push.s "a"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.v keyval.k
    push.v keyval.k
    call.i "@@typeof@@", 1
    push.s "typeof p.a[2].b="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "{\"n\": 1.5}"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "JSON.stringify(JSON.parse(t))="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "JSON.stringify(\"s\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "[1, 2] 3"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_try1, 3
    push.s "JSON.parse(\"[1, 2] 3\") -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "{}"
    conv.s.v
    push.s "parse"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    pop.v.v local.o
    push.v local.o
    push.s "self"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    push.s "stringify"
    conv.s.v
    push.s "JSON"
    conv.s.v
    call.i scr_g, 1
    call.i scr_try1, 3
    push.s "JSON.stringify(o.self = o) -> "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "spr_a"
    conv.s.v
    push.s "resource"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "resource.spr_a="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "spr_b"
    conv.s.v
    push.s "resource"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "resource.spr_b="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "obj_main"
    conv.s.v
    push.s "resource"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "resource.obj_main="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "rm_main"
    conv.s.v
    push.s "resource"
    conv.s.v
    call.i scr_g, 1
    push.v keyval.k
    push.s "resource.rm_main="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -5
    conv.d.v
    push.s "abs"
    conv.s.v
    push.s "pw"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "pw.abs(-5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "global"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@GlobalScope@@", 0
    cmp.v.v objseq
    conv.b.v
    push.s "global.global === global: "
    conv.s.v
    call.i scr_show, 2
    popz.v

.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
