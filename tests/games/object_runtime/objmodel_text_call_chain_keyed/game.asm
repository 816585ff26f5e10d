; Methods of a text held in an enclosing scope, called from closures over
; it (a parser written as closures over its text), read through constant keys, every constant a real
; (objmodel_text_call_chain_named is the other form): each
; unit of a text with two- and four-byte characters and past its end;
; String.prototype.charCodeAt replaced by a script function in the
; middle of a loop and put back, the same call site seeing each; the
; variable holding a String object, a text again, a text the closure
; writes itself between its calls; a closure whose own local of the same
; name holds a String object (its own is read, not the enclosing one);
; 600 calls over a long two-byte text.
.game name="objmodel_text_call_chain_keyed" width=64 height=64 objectmodel=1
.script scr_lib
.local t sp saved line i f g w sum own c
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (i) { return 1000 + i }
.func scr_plus1000 args=1
    push.v arg.0
    push.d 1000
    conv.d.v
    add.v.v mode=1
    ret.v
; function (i) { return t.charCodeAt(i) }, t the enclosing scope's
.func fn_code args=1
.local t sp saved line i f g w sum own
    push.v arg.0
    push.v chain.t
    push.s "charCodeAt"
    conv.s.v
    push.v chain.t
    push.v keyval.k
    callv.v 1
    ret.v
; function (i) { var c = t.charCodeAt(i); t = t + "y"; return c }
.func fn_code_grow args=1
.local t sp saved line i f g w sum own c
    push.v arg.0
    push.v chain.t
    push.s "charCodeAt"
    conv.s.v
    push.v chain.t
    push.v keyval.k
    callv.v 1
    pop.v.v local.c
    push.v chain.t
    push.s "y"
    conv.s.v
    add.v.v mode=1
    pop.v.v chain.t
    push.v local.c
    ret.v
; function (i) { var t = new String("own"); return t.charCodeAt(i) }
.func fn_code_own args=1
.local t sp saved line i f g w sum own
    push.s "own"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_new1, 2
    pop.v.v local.t
    push.v arg.0
    push.v chain.t
    push.s "charCodeAt"
    conv.s.v
    push.v chain.t
    push.v keyval.k
    callv.v 1
    ret.v
; the calls above from a scope that holds t
.func scr_run args=0
.local t sp saved line i f g w sum own
    push.s "prototype"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.sp
    push.v local.sp
    push.v objval.charCodeAt
    pop.v.v local.saved
    push.i fn_code
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.f
    push.i fn_code_grow
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.g
    push.i fn_code_own
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.own
    push.s "aé😀b"
    conv.s.v
    pop.v.v local.t
    push.s "units:"
    conv.s.v
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.i
units_top:
    push.v local.i
    push.d 7
    conv.d.v
    cmp.v.v objlt
    bf units_done
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b units_top
units_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.s "hello"
    conv.s.v
    pop.v.v local.t
    push.s "replaced:"
    conv.s.v
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.i
replaced_top:
    push.v local.i
    push.d 6
    conv.d.v
    cmp.v.v objlt
    bf replaced_done
    push.v local.i
    push.d 2
    conv.d.v
    cmp.v.v objseq
    bf skip_1
    push.i scr_plus1000
    conv.i.v
    call.i scr_ref, 1
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
skip_1:
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v objseq
    bf skip_2
    push.v local.saved
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
skip_2:
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b replaced_top
replaced_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.s "kinds:"
    conv.s.v
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.i
kinds_top:
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf kinds_done
    push.v local.i
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf skip_3
    push.s "cde"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_new1, 2
    pop.v.v local.t
skip_3:
    push.v local.i
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf skip_4
    push.s "xyz"
    conv.s.v
    pop.v.v local.t
skip_4:
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b kinds_top
kinds_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.s "ab"
    conv.s.v
    pop.v.v local.t
    push.s "grown:"
    conv.s.v
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.i
grown_top:
    push.v local.i
    push.d 4
    conv.d.v
    cmp.v.v objlt
    bf grown_done
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    call.i "@@This@@", 0
    push.v local.g
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b grown_top
grown_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.v local.t
    push.s "written: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "outer"
    conv.s.v
    pop.v.v local.t
    push.s "own:"
    conv.s.v
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.i
own_top:
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bf own_done
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    call.i "@@This@@", 0
    push.v local.own
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b own_top
own_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; 600 calls over a text of 20 two-byte characters
    push.s "éééééééééééééééééééé"
    conv.s.v
    pop.v.v local.t
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.d 0
    conv.d.v
    pop.v.v local.i
sum_top:
    push.v local.i
    push.d 600
    conv.d.v
    cmp.v.v objlt
    bf sum_done
    push.v local.sum
    push.v local.i
    push.d 20
    conv.d.v
    mod.v.v mode=1
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b sum_top
sum_done:
    push.v local.sum
    push.s "sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    ret.v
lib_end:
    exit.i
.object obj_main
.event create
    call.i scr_run, 0
    popz.v
    call.i game_end, 0
    popz.v
.room rm_main speed=60
.instance obj_main 0 0
