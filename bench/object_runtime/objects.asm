; Object runtime benchmark: 10,000 objects in a list; each pass reads and
; writes a property of every object, calls a method on it and calls a
; closure. PASSES is set by run.sh.
.game name="bench_objects" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
; this.v = this.v + 1
.func scr_inc args=0
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    pushi.e 0
    conv.i.v
    ret.v
; make_add(step): a function adding step to its argument
.func scr_make_add args=1
.local step
    push.v arg.0
    pop.v.v local.step
    push.i scr_add
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_add args=1
.local step
    push.v arg.0
    push.v chain.step
    add.v.v
    ret.v
lib_end:
    exit.i

.object obj_bench
.event create
    push.i scr_inc
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.inc
    push.d 1
    conv.d.v
    call.i scr_make_add, 1
    pop.v.v local.add
    call.i "@@Null@@", 0
    pop.v.v local.head
    push.d 0
    conv.d.v
    pop.v.v local.i
build:
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.d 0
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.inc
    push.s "inc"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.head
    push.s "next"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.o
    pop.v.v local.head
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 10000
    conv.d.v
    cmp.v.v lt
    bt build
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.d 0
    conv.d.v
    pop.v.v local.pass
passes:
    push.v local.pass
    push.d PASSES
    conv.d.v
    cmp.v.v lt
    bf done
    push.v local.head
    pop.v.v local.o
walk:
    ; o.v = o.v + 1
    push.s "v"
    conv.s.v
    push.v local.o
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v
    push.s "v"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    ; o.inc()
    push.v local.o
    push.s "inc"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    popz.v
    ; total = add(total)
    push.v local.total
    call.i "@@This@@", 0
    push.v local.add
    callv.v 1
    pop.v.v local.total
    ; o = o.next
    push.s "next"
    conv.s.v
    push.v local.o
    push.v keyval.k
    pop.v.v local.o
    push.v local.o
    call.i "@@Null@@", 0
    cmp.v.v objsne
    bt walk
    push.v local.pass
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.pass
    b passes
done:
    push.s "objects "
    conv.s.v
    push.v local.total
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_bench 0 0
