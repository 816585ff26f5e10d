; Function values of an object-model game: closures over their maker's
; locals, missing arguments up to the function's length, the Arguments
; object (also one that outlives its call in the locals a closure keeps),
; constructing a script function, for-in with a property deleted while
; the loop runs, and a native function called through its value.
.game name="objmodel_call_functions" width=64 height=64 objectmodel=1

; make_adder(n): a function adding n to its argument (closes over base)
; Top-level code runs once at load (object model): it only jumps over
; the functions it defines.
.script scr_lib
    b lib_end
.func scr_make_adder args=1
.local base
    push.v arg.0
    pop.v.v local.base
    push.i adder
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func adder args=1
.local base
    push.v chain.base
    push.v arg.0
    add.v.v mode=1
    ret.v

; counts its arguments and tells the kind of the last
.func scr_count args=3
    push.s "argc="
    conv.s.v
    pushb.v argument_count
    add.v.v mode=1
    push.s " last="
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    call.i "@@typeof@@", 1
    add.v.v mode=1
    ret.v

; reads its Arguments object
.func scr_args args=0 flags=1
    push.s "arguments.length="
    conv.s.v
    push.s "length"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    add.v.v mode=1
    push.s " [1]="
    conv.s.v
    add.v.v mode=1
    push.s "1"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    add.v.v mode=1
    push.s " callee is a "
    conv.s.v
    add.v.v mode=1
    push.s "callee"
    conv.s.v
    push.v local.arguments
    push.v keyval.k
    call.i "@@typeof@@", 1
    add.v.v mode=1
    ret.v

; keep_args(x) keeps its locals and reads its Arguments object: it saves
; that object in a local and gives a closure over its locals
.func scr_keep_args args=1 flags=3
.local saved
    push.v local.arguments
    pop.v.v local.saved
    push.i scr_kept_args
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; the saved Arguments object's element 0 and length, read later
.func scr_kept_args args=0
.local saved
    push.s "0"
    conv.s.v
    push.v chain.saved
    push.v keyval.k
    push.s "length"
    conv.s.v
    push.v chain.saved
    push.v keyval.k
    add.v.v mode=1
    ret.v

; a constructor: this.made = arg0
.func scr_point args=1
    push.v arg.0
    push.s "made"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.s "ignored"
    conv.s.v
    ret.v

; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v

; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    ; add10 = make_adder(10); add100 = make_adder(100)
    push.d 10
    conv.d.v
    call.i scr_make_adder, 1
    pop.v.v self.add10
    push.d 100
    conv.d.v
    call.i scr_make_adder, 1
    pop.v.v self.add100
    ; add10(5), add100(1)
    push.d 5
    conv.d.v
    call.i "@@This@@", 0
    push.v self.add10
    callv.v 1
    push.s "add10(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    push.v self.add100
    callv.v 1
    push.s "add100(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; count("x") through a function value of length 3
    push.i scr_count
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    call.i show_debug_message, 1
    popz.v
    ; one call site, two functions in turn: add10("x") as it is, count("x")
    ; padded up to its length, then add10 again
    push.d 0
    conv.d.v
    pop.v.v local.i
turn:
    push.v self.add10
    pop.v.v local.g
    push.v local.i
    push.d 1
    conv.d.v
    cmp.v.v eq
    bf turn_call
    push.v local.f
    pop.v.v local.g
turn_call:
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    push.v local.g
    callv.v 1
    call.i show_debug_message, 1
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bt turn
    ; args("a", "b")
    push.i scr_args
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 2
    call.i show_debug_message, 1
    popz.v
    ; p = new point(7): the script's return value is ignored
    push.i scr_point
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.d 7
    conv.d.v
    push.v local.f
    call.i "@@new@@", 2
    pop.v.v local.p
    push.s "made"
    conv.s.v
    push.v local.p
    push.v keyval.k
    push.s "new point(7).made="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.p
    push.v local.f
    call.i "@@instanceof@@", 2
    push.s "p instanceof point="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; o = {a: 1, b: 2, c: 3}; for (k in o) { seen += k; delete the other two once }
    push.d 3
    conv.d.v
    push.s "c"
    conv.s.v
    push.d 2
    conv.d.v
    push.s "b"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.o
    push.s ""
    conv.s.v
    pop.v.v local.seen
    push.v local.o
    call.i "@@ForInIterator@@", 1
    pop.v.v local.it
loop:
    push.v local.it
    call.i "@@ForInIteratorGetNext@@", 1
    pop.v.v local.k
    push.v local.k
    call.i "@@typeof@@", 1
    push.s "undefined"
    conv.s.v
    cmp.v.v objseq
    bt loop_end
    push.v local.seen
    push.v local.k
    add.v.v mode=1
    pop.v.v local.seen
    ; the first name seen deletes "b" (or "c" when it is "b")
    push.v local.seen
    push.s "b"
    conv.s.v
    cmp.v.v objseq
    bt delete_c
    push.s "b"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    b loop
delete_c:
    push.s "c"
    conv.s.v
    push.v local.o
    pop.v.del keyval.k
    popz.v
    b loop
loop_end:
    push.v local.it
    call.i "@@ForInIteratorDelete@@", 1
    popz.v
    push.v local.seen
    push.s "for-in saw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; for-in over null runs no iteration
    call.i "@@Null@@", 0
    call.i "@@ForInIterator@@", 1
    pop.v.v local.it
    push.v local.it
    call.i "@@typeof@@", 1
    push.s "for-in over null: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; kept = keep_args("k"); add10(2) runs between; kept() reads the call's
    ; Arguments object
    push.i scr_keep_args
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.f
    push.s "k"
    conv.s.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    pop.v.v self.kept
    push.d 2
    conv.d.v
    call.i "@@This@@", 0
    push.v self.add10
    callv.v 1
    popz.v
    call.i "@@This@@", 0
    push.v self.kept
    callv.v 0
    push.s "kept arguments: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Math.max(3, 9): a native function called through its value
    push.s "Math"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    pop.v.v local.m
    push.d 9
    conv.d.v
    push.d 3
    conv.d.v
    push.v local.m
    push.s "max"
    conv.s.v
    push.v local.m
    push.v keyval.k
    callv.v 2
    push.s "Math.max(3, 9)="
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    ; the closures outlive the collections of later frames
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    push.v self.add10
    callv.v 1
    push.s "later add10(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@This@@", 0
    push.v self.kept
    callv.v 0
    push.s "later kept arguments: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
