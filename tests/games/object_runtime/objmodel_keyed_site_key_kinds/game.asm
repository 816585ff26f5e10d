; One keyed write site o[k] = i and one keyed read site o[k] of a plain
; object, run from a loop over keys of every kind that name the same
; property as the text after them: 0, -0 and "0"; 1 and "1"; 1.5 and
; "1.5"; true and "true"; NaN and "NaN"; 1e21 and "1e+21"; null and
; "null"; undefined and "undefined". Every key reads what the last key of
; its text wrote; the object ends with eight names.
.game name="objmodel_keyed_site_key_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local keys o i k Obj
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    pop.v.v local.Obj
    ; keys, last first (argument 0 is element 0)
    push.s "undefined"
    conv.s.v
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    push.s "null"
    conv.s.v
    call.i "@@Null@@", 0
    push.s "1e+21"
    conv.s.v
    push.d 1e21
    conv.d.v
    push.s "NaN"
    conv.s.v
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    push.s "true"
    conv.s.v
    push.b true
    conv.b.v
    push.s "1.5"
    conv.s.v
    push.d 1.5
    conv.d.v
    push.s "1"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "0"
    conv.s.v
    push.d 0
    neg.d
    conv.d.v
    push.d 0
    conv.d.v
    call.i "@@NewArray@@", 17
    pop.v.v local.keys
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    ; o[keys[i]] = i
    push.d 0
    conv.d.v
    pop.v.v local.i
write_loop:
    push.v local.i
    push.v local.keys
    push.v keyval.k
    pop.v.v local.k
    push.v local.i
    push.v local.k
    push.v local.o
    pop.v.v keyval.k
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    push.v local.i
    push.d 17
    conv.d.v
    cmp.v.v objlt
    bt write_loop
    ; o[keys[i]] read back, the loop tested at the top
    push.d 0
    conv.d.v
    pop.v.v local.i
read_test:
    push.v local.i
    push.d 17
    conv.d.v
    cmp.v.v objlt
    bf read_done
    push.v local.i
    push.v local.keys
    push.v keyval.k
    pop.v.v local.k
    push.v local.k
    push.v local.o
    push.v keyval.k
    push.s "o["
    conv.s.v
    push.v local.k
    add.v.v mode=1
    push.s "] = "
    conv.s.v
    add.v.v mode=1
    call.i scr_show, 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v local.i
    b read_test
read_done:
    push.v local.o
    push.s "keys"
    conv.s.v
    push.v local.Obj
    call.i scr_m1, 3
    push.v objval.length
    push.s "names: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
