; Closures of an object-model game: counters that keep their own count,
; callbacks made in a loop that all see the loop variable's last value, a
; function per step that keeps the value it was made with, a forEach
; callback adding into its maker's local, and a closure that outlives the
; event that made it and goes on counting in later steps. A captured
; variable is reached through the local chain by its local slot, and (the
; adder of `total`) by the id of an instance-scope name with the same
; number: 100000 + its VARI index. Every line is what an ES5 engine prints
; for the same program.
.game name="objmodel_class_closures" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
; function (n) { total += n; }: `total` is the game's first instance name,
; so its id is that of the maker's local slot 2
.func scr_add_total args=1
    push.i -12
    push.v stack.total
    push.v arg.0
    add.v.v mode=2
    push.i -12
    pop.v.v stack.total
    pushi.e 0
    conv.i.v
    ret.v
; function makeCounter() { var count = 0; return function () { return ++count; }; }
.func scr_make_counter args=0 flags=2
.local count
    push.d 0
    conv.d.v
    pop.v.v local.count
    push.i scr_count_up
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_count_up args=0
.local count
    push.v chain.count
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v chain.count
    push.v chain.count
    ret.v
; function () { return i; }, made in the event's loop
.func scr_ret_i args=0
.local i
    push.v chain.i
    ret.v
; (function (k) { return function () { return k; }; })(j)
.func scr_make_k args=1 flags=2
.local k
    push.v arg.0
    pop.v.v local.k
    push.i scr_ret_k
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
.func scr_ret_k args=0
.local k
    push.v chain.k
    ret.v
; function (x) { sum += x; }
.func scr_add_sum args=1
.local i total fs j gs sum
    push.v chain.sum
    push.v arg.0
    add.v.v mode=2
    pop.v.v chain.sum
    pushi.e 0
    conv.i.v
    ret.v
; function () { base += 1; return base; }, kept past the create event
.func scr_later args=0
.local i total fs j gs sum base
    push.v chain.base
    push.d 1
    conv.d.v
    add.v.v mode=2
    pop.v.v chain.base
    push.v chain.base
    ret.v
; function (f) { return f(); }
.func scr_invoke args=1
    call.i "@@This@@", 0
    push.v arg.0
    callv.v 0
    ret.v
; arg0()
.func scr_c0 args=1
    call.i "@@This@@", 0
    push.v arg.0
    callv.v 0
    ret.v
; arg0[arg1](arg2) with arg0 as this
.func scr_m1 args=3
    push.v arg.2
    push.v arg.0
    push.v arg.1
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; the function value of script index arg0 (for functions that capture
; nothing: a closure is made where its variables live)
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v
; arg0.map(invoke).join(",")
.func scr_results args=1
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.i scr_invoke
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v arg.0
    call.i scr_m1, 3
    call.i scr_m1, 3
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
.local i total fs j gs sum base c1 c2 f
    ; counters
    call.i scr_make_counter, 0
    pop.v.v local.c1
    call.i scr_make_counter, 0
    pop.v.v local.c2
    push.v local.c1
    call.i scr_c0, 1
    popz.v
    push.v local.c1
    call.i scr_c0, 1
    popz.v
    push.v local.c1
    call.i scr_c0, 1
    push.s "c1() third call="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.c2
    call.i scr_c0, 1
    push.s "c2() first call="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; for (var i = 0; i < 3; i++) fs.push(function () { return i; });
    call.i "@@NewArray@@", 0
    pop.v.v local.fs
    push.d 0
    conv.d.v
    pop.v.v local.i
loop_i:
    push.v local.i
    push.d 3
    conv.d.v
    cmp.v.v lt
    bf done_i
    push.i scr_ret_i
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "push"
    conv.s.v
    push.v local.fs
    call.i scr_m1, 3
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.i
    b loop_i
done_i:
    push.v local.fs
    call.i scr_results, 1
    push.s "loop closures share i: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; for (var j = 0; j < 3; j++) gs.push(makeK(j));
    call.i "@@NewArray@@", 0
    pop.v.v local.gs
    push.d 0
    conv.d.v
    pop.v.v local.j
loop_j:
    push.v local.j
    push.d 3
    conv.d.v
    cmp.v.v lt
    bf done_j
    push.v local.j
    call.i scr_make_k, 1
    push.s "push"
    conv.s.v
    push.v local.gs
    call.i scr_m1, 3
    popz.v
    push.v local.j
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v local.j
    b loop_j
done_j:
    push.v local.gs
    call.i scr_results, 1
    push.s "closures over each k: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; var sum = 0; [1, 2, 3].forEach(function (x) { sum += x; });
    push.d 0
    conv.d.v
    pop.v.v local.sum
    push.i scr_add_sum
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "forEach"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    popz.v
    push.v local.sum
    push.s "sum after forEach="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; var total = 0; var add = function (n) { total += n; }; add(5); add(7);
    push.d 0
    conv.d.v
    pop.v.v local.total
    push.i scr_add_total
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.f
    push.d 5
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    popz.v
    push.d 7
    conv.d.v
    call.i "@@This@@", 0
    push.v local.f
    callv.v 1
    popz.v
    push.v local.total
    push.s "total after add(5), add(7)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; var base = 10; self.later = function () { base += 1; return base; };
    push.d 10
    conv.d.v
    pop.v.v local.base
    push.i scr_later
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v self.later
    push.d 0
    conv.d.v
    pop.v.v self.steps
.event step
    push.v self.later
    call.i scr_c0, 1
    push.s "later()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.steps
    push.d 1
    conv.d.v
    add.v.v
    pop.v.v self.steps
    push.v self.steps
    push.d 2
    conv.d.v
    cmp.v.v lt
    bt keep_going
    call.i game_end, 0
    popz.v
keep_going:
    exit.i

.room rm_main speed=60
.instance obj_main 0 0
