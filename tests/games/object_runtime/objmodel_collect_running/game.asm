; Objects made by the hundred thousand in one event: the collector frees the
; garbage while the event runs, and everything the event still holds (its
; locals, its instance's variables, a global object, a closure's captured
; local) stays whole. Unreachable objects with a dispose method are disposed
; at the start of the next frame, as when nothing is collected before it.
.game name="objmodel_collect_running" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; dispose method: global.disposed += 1
.func scr_dispose args=0
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    call.i "@@Null@@", 0
    ret.v
; makeSummer(): {add: function (v) { sum = sum + v }, get: function () { return sum }}
.func scr_make_summer args=0
.local sum
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.i scr_summer_get
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "get"
    conv.s.v
    push.i scr_summer_add
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "add"
    conv.s.v
    call.i "@@NewObject@@", 4
    ret.v
.func scr_summer_add args=1
.local sum
    push.v chain.sum
    push.v arg.0
    add.v.v mode=1
    pop.v.v chain.sum
    call.i "@@Null@@", 0
    ret.v
.func scr_summer_get args=0
.local sum
    push.v chain.sum
    ret.v
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
.local keep head i r n s fd total
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.d 0
    conv.d.v
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    push.i scr_dispose
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    pop.v.v local.fd
    ; self.held = {value: 7}; global.anchor = {value: 11}
    push.d 7
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.held
    push.d 11
    conv.d.v
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.s "anchor"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    pop.v.v keyval.k
    ; keep = a list of 1000 nodes {value: i, next}
    call.i "@@Null@@", 0
    pop.v.v local.keep
    push.d 0
    conv.d.v
    pop.v.v local.i
keep_build:
    push.v local.i
    push.d 1000
    conv.d.v
    cmp.v.v objlt
    bf keep_built
    push.v local.keep
    push.s "next"
    conv.s.v
    push.v local.i
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.keep
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b keep_build
keep_built:
    call.i scr_make_summer, 0
    pop.v.v local.s
    push.d 0
    conv.d.v
    pop.v.v local.r
rounds:
    push.v local.r
    push.d 4
    conv.d.v
    cmp.v.v objlt
    bf done
    ; a list of 100,000 nodes {value: i % 10, next}, summed through s.add
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 0
    conv.d.v
    pop.v.v local.i
build:
    push.v local.i
    push.d 100000
    conv.d.v
    cmp.v.v objlt
    bf built
    push.v local.head
    push.s "next"
    conv.s.v
    push.v local.i
    push.d 10
    conv.d.v
    mod.v.v mode=1
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.head
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b build
built:
    ; an object nothing keeps, with a dispose method
    push.v local.fd
    push.s "dispose"
    conv.s.v
    call.i "@@NewObject@@", 2
    popz.v
    push.v local.head
    pop.v.v local.n
walk:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf walked
    push.s "value"
    conv.s.v
    push.v local.n
    push.v keyval.k
    push.v local.s
    push.s "add"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 1
    popz.v
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b walk
walked:
    push.v local.r
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    b rounds
done:
    push.v local.keep
    pop.v.v local.n
keep_walk:
    push.v local.n
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bf keep_walked
    push.v local.total
    push.s "value"
    conv.s.v
    push.v local.n
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.total
    push.s "next"
    conv.s.v
    push.v local.n
    push.v keyval.k
    pop.v.v local.n
    b keep_walk
keep_walked:
    push.v local.total
    push.s "kept sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.s
    push.s "get"
    conv.s.v
    push.v local.s
    push.v keyval.k
    callv.v 0
    push.s "closure sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "value"
    conv.s.v
    push.v self.held
    push.v keyval.k
    push.s "value"
    conv.s.v
    push.s "anchor"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    add.v.v mode=1
    push.s "held sum="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "disposed in create="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v self.frames
.event step
    push.v self.frames
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.frames
    push.v self.frames
    push.d 3
    conv.d.v
    cmp.v.v objlt
    bt wait
    push.s "disposed"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.s "disposed by frame 3="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
wait:

.room rm_main speed=60
.instance obj_main 0 0
