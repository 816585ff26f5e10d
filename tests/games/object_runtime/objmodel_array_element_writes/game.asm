; Element writes of an Array by a number key, Array methods found on the
; prototype by both key forms, and a number constant combined with the value
; beneath it. A whole key within the length replaces the element; a hole, a
; write past the length, a fractional, negative or text key and a frozen
; Array take the general path; an own property shadows the prototype's
; method; a key of digits names an element, never the prototype's property
; of that name, while the Array has the element.
.game name="objmodel_array_element_writes" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function () { return 7 }
.func scr_seven args=0
    push.d 7
    conv.d.v
    ret.v
; arg0.join()
.func scr_join args=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a b e i x proto
    push.d 30
    conv.d.v
    push.d 20
    conv.d.v
    push.d 10
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.a
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 1
    pop.v.v local.b
    ; a[1] = 99 with the key pushed as a real; a[2] = "two" with it pushed as an int
    push.d 99
    conv.d.v
    push.d 1
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "two"
    conv.s.v
    push.i 2
    conv.i.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.a
    call.i scr_join, 1
    push.s "whole keys: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; strings replaced by strings and numbers; an object stored and replaced
    push.s "x"
    conv.s.v
    push.d 1
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "y"
    conv.s.v
    push.i 1
    conv.i.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.b
    push.d 0
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "length"
    conv.s.v
    push.d 0
    conv.d.v
    push.v local.a
    push.v keyval.k
    push.v keyval.k
    push.s "a[0].length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.a
    call.i scr_join, 1
    push.s "replaced: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; for (i = 0; i < 3; i++) a[i] = i * 2 + 1, the key from a local
    push.d 0
    conv.d.v
    pop.v.v local.i
fill:
    push.v local.i
    push.i 3
    cmp.i.v objlt
    bf filled
    push.v local.i
    push.i 2
    mul.i.v mode=1
    push.i 1
    add.i.v mode=1
    push.v local.i
    push.v local.a
    pop.v.v keyval.k
    push.v local.i
    push.i 1
    add.i.v mode=1
    pop.v.v local.i
    b fill
filled:
    push.v local.a
    call.i scr_join, 1
    push.s "loop: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; past the length (a hole left at 3), then the hole, a fraction, a negative key
    push.d 7
    conv.d.v
    push.d 4
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.s "length"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "length after a[4]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.d 8
    conv.d.v
    push.d 1.5
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.d 9
    conv.d.v
    push.d -1
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.a
    call.i scr_join, 1
    push.s "grown: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "-1"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.s "a['-1']="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; frozen: the write leaves the element and the length as they were
    push.v local.a
    push.s "freeze"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    popz.v
    push.d 100
    conv.d.v
    push.d 0
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.d 100
    conv.d.v
    push.d 9
    conv.d.v
    push.v local.a
    pop.v.v keyval.k
    push.v local.a
    call.i scr_join, 1
    push.s "frozen: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; methods from the prototype: a.push(v) named, then keyed
    push.d 41
    conv.d.v
    push.v local.b
    push.v local.b
    push.v objval.push
    callv.v 1
    push.s "b.push(41)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 42
    conv.d.v
    push.v local.b
    push.s "push"
    conv.s.v
    push.v local.b
    push.v keyval.k
    callv.v 1
    push.s "b['push'](42)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    call.i scr_join, 1
    push.s "b: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.v objval.length
    push.s "b.length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; an own property shadows the prototype's method, both key forms
    push.i scr_seven
    conv.i.v
    call.i scr_ref, 1
    push.s "push"
    conv.s.v
    push.v local.b
    pop.v.v keyval.k
    push.v local.b
    push.v local.b
    push.v objval.push
    callv.v 0
    push.s "own b.push()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.s "push"
    conv.s.v
    push.v local.b
    push.v keyval.k
    callv.v 0
    push.s "own b['push']()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Array.prototype["0"]: an empty Array reads it, one with an element 0 its element
    push.s "prototype"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    pop.v.v local.proto
    push.s "proto"
    conv.s.v
    push.s "0"
    conv.s.v
    push.v local.proto
    pop.v.v keyval.k
    call.i "@@NewArray@@", 0
    pop.v.v local.e
    push.s "0"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s "e['0']="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "0"
    conv.s.v
    push.v local.b
    push.v keyval.k
    push.s "b['0']="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.i 0
    conv.i.v
    push.v local.b
    push.v keyval.k
    pop.v.v local.x
    push.v local.x
    push.s "b[0]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a number constant and the arithmetic after it (x = 7)
    push.d 7
    conv.d.v
    pop.v.v local.x
    push.v local.x
    push.i 3
    add.i.v mode=1
    push.s "x+3="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.i 10
    sub.i.v mode=1
    push.s "x-10="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.i -2
    mul.i.v mode=1
    push.s "x*-2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.i 2
    div.i.v mode=1
    push.s "x/2="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.i 4
    mod.i.v mode=1
    push.s "x%4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.d 0.25
    conv.d.v
    add.v.v mode=1
    push.s "x+0.25="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.d 2.5
    conv.d.v
    mul.v.v mode=1
    push.s "x*2.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.d 0
    conv.d.v
    mod.v.v mode=1
    push.s "x%0="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.x
    push.d 100000
    conv.d.v
    sub.v.v mode=1
    push.s "x-100000="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.i 1
    add.i.v mode=1
    push.s "'s'+1="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "s"
    conv.s.v
    push.d 1.5
    conv.d.v
    add.v.v mode=1
    push.s "'s'+1.5="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.b
    push.i 1
    add.i.v mode=1
    push.s "b+1="
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e -7
    conv.i.v
    push.i 4
    mod.i.v mode=1
    push.s "-7%4="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
