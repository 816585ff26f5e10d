; Calls through function values reuse the locals of finished calls: a
; hundred closures, each made by a call whose locals it keeps, hold their own
; values while a plain function with locals runs between them and after
; some collections.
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
.func scr_show args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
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
