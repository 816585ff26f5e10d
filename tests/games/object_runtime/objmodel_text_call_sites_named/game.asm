; Methods of texts held in locals called through the object selector
; (objmodel_text_call_sites_keyed reads them by constant keys, its
; constants reals): each unit of a text with two- and four-byte
; characters and past its end; String.prototype.charCodeAt replaced by a
; script function in the middle of a loop and put back, the same call site
; seeing each; String.prototype.toString replaced (the method reads what it
; gives) and put back; charCodeAt deleted from String.prototype (the one
; on Object.prototype answers) and put back; one site over a text, a String
; object and a text; charAt, substring, indexOf, and calls with fewer
; arguments than the method's length; 600 calls over a long two-byte text.
.game name="objmodel_text_call_sites_named" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function (i) { return 1000 + i }
.func scr_plus1000 args=1
    push.v arg.0
    push.i 1000
    add.i.v mode=1
    ret.v
; function (i) { return 2000 + i }
.func scr_plus2000 args=1
    push.v arg.0
    push.i 2000
    add.i.v mode=1
    ret.v
; function () { return "zq" }
.func scr_zq args=0
    push.s "zq"
    conv.s.v
    ret.v
lib_end:
    exit.i
.object obj_main
.event create
.local t sp op saved savedts i line k kinds sum
    push.s "prototype"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.sp
    push.s "prototype"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.op
    push.v local.sp
    push.v objval.charCodeAt
    pop.v.v local.saved
    push.v local.sp
    push.v objval.toString
    pop.v.v local.savedts
    ; every unit of a text with a two-byte and a four-byte character, and
    ; two positions past its end
    push.s "aé😀b"
    conv.s.v
    pop.v.v local.t
    push.s "units:"
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    pop.v.i local.i
units:
    push.v local.i
    push.i 7
    cmp.i.v objlt
    bf units_done
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b units
units_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; the method replaced by a script function at the third call and put
    ; back at the fifth, the same call site throughout
    push.s "hello"
    conv.s.v
    pop.v.v local.t
    push.s "replaced:"
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    pop.v.i local.i
replaced:
    push.v local.i
    push.i 6
    cmp.i.v objlt
    bf replaced_done
    push.v local.i
    push.i 2
    cmp.i.v objseq
    bf not_replace
    push.s "charCodeAt"
    conv.s.v
    push.i scr_plus1000
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.k
    push.v local.k
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
not_replace:
    push.v local.i
    push.i 4
    cmp.i.v objseq
    bf not_restore
    push.v local.saved
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
not_restore:
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b replaced
replaced_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; String.prototype.toString replaced at the second call (the method
    ; reads "zq" as its this) and put back at the fourth
    push.s "abcd"
    conv.s.v
    pop.v.v local.t
    push.s "toString replaced:"
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    pop.v.i local.i
tostring:
    push.v local.i
    push.i 4
    cmp.i.v objlt
    bf tostring_done
    push.v local.i
    push.i 1
    cmp.i.v objseq
    bf not_ts
    push.i scr_zq
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.k
    push.v local.k
    push.s "toString"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
not_ts:
    push.v local.i
    push.i 3
    cmp.i.v objseq
    bf not_ts_back
    push.v local.savedts
    push.s "toString"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
not_ts_back:
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b tostring
tostring_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; String.prototype.charCodeAt deleted at the second call, where
    ; Object.prototype's is found, and put back at the third
    push.s "xyz"
    conv.s.v
    pop.v.v local.t
    push.i scr_plus2000
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.k
    push.v local.k
    push.s "charCodeAt"
    conv.s.v
    push.v local.op
    pop.v.v keyval.k
    push.s "deleted:"
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    pop.v.i local.i
deleted:
    push.v local.i
    push.i 3
    cmp.i.v objlt
    bf deleted_done
    push.v local.i
    push.i 1
    cmp.i.v objseq
    bf not_delete
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.del keyval.k
    popz.v
not_delete:
    push.v local.i
    push.i 2
    cmp.i.v objseq
    bf not_put_back
    push.v local.saved
    push.s "charCodeAt"
    conv.s.v
    push.v local.sp
    pop.v.v keyval.k
not_put_back:
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.i
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b deleted
deleted_done:
    push.s "charCodeAt"
    conv.s.v
    push.v local.op
    pop.v.del keyval.k
    popz.v
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; the same site over a text, a String object and a text again
    call.i "@@NewArray@@", 0
    pop.v.v local.kinds
    push.s "ab"
    conv.s.v
    push.v local.kinds
    push.v local.kinds
    push.v objval.push
    callv.v 1
    popz.v
    push.s "cd"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i scr_g, 1
    call.i scr_new1, 2
    push.v local.kinds
    push.v local.kinds
    push.v objval.push
    callv.v 1
    popz.v
    push.s "ef"
    conv.s.v
    push.v local.kinds
    push.v local.kinds
    push.v objval.push
    callv.v 1
    popz.v
    push.s "kinds:"
    conv.s.v
    pop.v.v local.line
    pushi.e 0
    pop.v.i local.i
kinds:
    push.v local.i
    push.i 3
    cmp.i.v objlt
    bf kinds_done
    push.v local.i
    push.v local.kinds
    push.v keyval.k
    pop.v.v local.t
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    pushi.e 0
    conv.i.v
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b kinds
kinds_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; other methods of a text through the same forms, one with fewer
    ; arguments than its length
    push.s "abcdef"
    conv.s.v
    pop.v.v local.t
    push.s "others:"
    conv.s.v
    pop.v.v local.line
    push.v local.line
    push.s " "
    conv.s.v
    add.v.v mode=1
    pushi.e 2
    conv.i.v
    push.v local.t
    push.v local.t
    push.v objval.charAt
    callv.v 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pushi.e 3
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v local.t
    push.v local.t
    push.v objval.substring
    callv.v 2
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "d"
    conv.s.v
    push.v local.t
    push.v local.t
    push.v objval.indexOf
    callv.v 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 0
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pushi.e 4
    conv.i.v
    push.v local.t
    push.v local.t
    push.v objval.substring
    callv.v 1
    add.v.v mode=1
    pop.v.v local.line
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    ; 600 calls over a text of 300 characters, two-byte ones among them
    push.s ""
    conv.s.v
    pop.v.v local.t
    pushi.e 0
    pop.v.i local.i
build:
    push.v local.i
    push.i 150
    cmp.i.v objlt
    bf built
    push.v local.t
    push.s "éa"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.t
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b build
built:
    pushi.e 0
    pop.v.i local.sum
    pushi.e 0
    pop.v.i local.k
twice:
    push.v local.k
    push.i 2
    cmp.i.v objlt
    bf twice_done
    pushi.e 0
    pop.v.i local.i
sum:
    push.v local.i
    push.i 300
    cmp.i.v objlt
    bf sum_done
    push.v local.sum
    push.v local.i
    push.v local.t
    push.v local.t
    push.v objval.charCodeAt
    callv.v 1
    add.v.v mode=1
    pop.v.v local.sum
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b sum
sum_done:
    push.v local.k
    push.i 1
    add.i.v mode=1
    pop.v.v local.k
    b twice
twice_done:
    push.v local.sum
    push.s "sum: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
