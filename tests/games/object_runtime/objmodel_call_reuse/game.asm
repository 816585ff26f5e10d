; Calls through function values reuse the locals of finished calls: a
; hundred closures, each made by a call whose locals it keeps, hold their own
; values while a plain function with locals runs between them and after
; some collections. A call that never asks for its locals makes none, yet
; reads its place for the Arguments object as one that was made; closures
; two levels deep read the scopes they were made in, and so does a closure
; an event makes before it touches its locals.
.game name="objmodel_call_reuse" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; make_counter(start): a function giving start
.func scr_make_counter args=1
.local n
    push.v arg.0
    pop.v.v local.n
    push.i scr_counter_value
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_counter_value args=0
.local n
    push.v chain.n
    ret.v
; busy(x): an object holding x, read back, plus x + 1
.func scr_busy args=1
.local a
.local b
    call.i "@@NewObject@@", 0
    pop.v.v local.a
    push.v arg.0
    push.s "v"
    conv.s.v
    push.v local.a
    pop.v.v keyval.k
    push.v arg.0
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.b
    push.s "v"
    conv.s.v
    push.v local.a
    push.v keyval.k
    push.v local.b
    add.v.v
    ret.v
; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
; no_args(): a call made without an Arguments object; its locals, made
; when first asked for, hold null in their place (read through the chain
; first, while the locals are not made yet, then directly)
.func scr_no_args args=0
    push.s "arguments === null: "
    conv.s.v
    push.v chain.arguments
    call.i "@@Null@@", 0
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.arguments
    call.i "@@Null@@", 0
    cmp.v.v objseq
    conv.b.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; outer(a) gives middle, middle(b) gives inner, inner(c) = a * 100 + b * 10
; + c: each closure's call reads its variables out of the scopes it was
; made in, one and two levels out
.func scr_outer args=1
.local a
    push.v arg.0
    pop.v.v local.a
    push.i scr_middle
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_middle args=1
.local a, b
    push.v arg.0
    pop.v.v local.b
    push.i scr_inner
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_inner args=1
.local a, b
    push.v chain.a
    push.d 100
    conv.d.v
    mul.v.v
    push.v chain.b
    push.d 10
    conv.d.v
    mul.v.v
    add.v.v
    push.v arg.0
    add.v.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    push.i scr_make_counter
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.fm
    push.i scr_busy
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v self.fb
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 0
    conv.d.v
    pop.v.v local.busy
    push.d 0
    conv.d.v
    pop.v.v local.i
build:
    ; head = {f: make_counter(i), next: head}
    call.i "@@NewObject@@", 0
    pop.v.v local.node
    push.v local.i
    call.i "@@This@@", 0
    push.v local.fm
    callv.v 1
    push.s "f"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.head
    push.s "next"
    conv.s.v
    push.v local.node
    pop.v.v keyval.k
    push.v local.node
    pop.v.v local.head
    ; busy += busy(i) twice
    push.v local.i
    call.i "@@This@@", 0
    push.v self.fb
    callv.v 1
    push.v local.busy
    add.v.v
    pop.v.v local.busy
    push.v local.i
    call.i "@@This@@", 0
    push.v self.fb
    callv.v 1
    push.v local.busy
    add.v.v
    pop.v.v local.busy
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 100
    conv.d.v
    cmp.v.v lt
    bt build
    push.v local.busy
    push.s "busy="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a call whose locals are never made, and closures two levels deep
    push.i scr_no_args
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.fn
    call.i "@@This@@", 0
    push.v local.fn
    callv.v 0
    popz.v
    push.i scr_outer
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.fn
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    push.v local.fn
    callv.v 1
    pop.v.v local.fn
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    push.v local.fn
    callv.v 1
    pop.v.v local.fn
    push.d 3
    conv.d.v
    call.i "@@This@@", 0
    push.v local.fn
    callv.v 1
    push.s "nested="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 4
    conv.d.v
    call.i "@@This@@", 0
    push.v local.fn
    callv.v 1
    push.s "nested again="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.head
    pop.v.v self.list
    push.d 0
    conv.d.v
    pop.v.v self.frames
.event step
    push.v self.frames
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v self.frames
    push.v self.frames
    push.d 4
    conv.d.v
    cmp.v.v lt
    bt wait
    ; a closure made before the event touches its locals takes the locals
    ; object the event then writes to: it reads the n stored after it
    push.i scr_counter_value
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v self.reader
    push.d 42
    conv.d.v
    pop.v.v local.n
    call.i "@@This@@", 0
    push.v self.reader
    callv.v 0
    push.s "event scope n="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; total of every closure's value, a busy call between each two
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.v self.list
    pop.v.v local.o
walk:
    call.i "@@This@@", 0
    push.s "f"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.v local.total
    add.v.v
    pop.v.v local.total
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    push.v self.fb
    callv.v 1
    popz.v
    push.s "next"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.o
    push.v local.o
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bt walk
    push.v local.total
    push.s "closures total="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
wait:

.room rm_main speed=60
.instance obj_main 0 0
