; String constants are shared by every push and never counted: a literal's
; names and values made from them again and again, kept in objects that
; several collections find dead or alive, and a local that starts as a
; constant and is appended to, all leave the constant's text as it was.
.game name="objmodel_constant_strings" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/show_func.inc"
lib_end:
    exit.i
.object obj_test
.event create
.local r i head keep s n
    pushi.e 0
    pop.v.i local.r
    call.i "@@Null@@", 0
    pop.v.v local.keep
rounds:
    push.v local.r
    push.i 4
    cmp.i.v objlt
    bf done
    call.i "@@Null@@", 0
    pop.v.v local.head
    pushi.e 0
    pop.v.i local.i
build:
    push.v local.i
    push.i 30000
    cmp.i.v objlt
    bf built
    ; head = {tag: "leaf", next: head}
    push.v local.head
    push.s "next"
    conv.s.v
    push.s "leaf"
    conv.s.v
    push.s "tag"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.head
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b build
built:
    ; the first round's list lives on; the others die at the next round
    push.v local.r
    push.i 0
    cmp.i.v objeq
    bf appended
    push.v local.head
    pop.v.v local.keep
appended:
    ; s = "leaf"; s = s + "!" (the constant itself stays "leaf")
    push.s "leaf"
    conv.s.v
    pop.v.v local.s
    push.v local.s
    push.s "!"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.s "appended "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "tag"
    conv.s.v
    push.v local.head
    push.v keyval.k
    push.s "head "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.r
    push.i 1
    add.i.v mode=1
    pop.v.v local.r
    b rounds
done:
    ; walk the kept list: every node still holds its names and values
    pushi.e 0
    pop.v.i local.n
walk:
    push.v local.keep
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf walked
    push.s "tag"
    conv.s.v
    push.v local.keep
    push.v keyval.k
    push.s "leaf"
    conv.s.v
    cmp.v.v objseq
    bf walk_next
    push.v local.n
    push.i 1
    add.i.v mode=1
    pop.v.v local.n
walk_next:
    push.s "next"
    conv.s.v
    push.v local.keep
    push.v keyval.k
    pop.v.v local.keep
    b walk
walked:
    push.v local.n
    push.s "kept leaves "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "leaf"
    conv.s.v
    push.s "constant "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_test 0 0
