; Recursion thousands of calls deep on every road: a closure calling itself
; through its maker's captured local after the maker has returned, a method
; calling itself through this (writing a property at each level), a throw
; from the deepest of 5,000 method calls caught at the top (the frames
; between unwound) and the calls made afterwards, calls whose results are
; dropped with more arguments than declared, and recursion that passes
; through Array.map at every level (script, native, script ...).
.game name="calls_deep_recursion_kinds" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function makeRec() { var base = 1000; var rec = function (n) {...}; return rec; }
.func fn_make_rec args=0 flags=2
.local base rec
    push.d 1000
    conv.d.v
    pop.v.v local.base
    push.i fn_rec
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    pop.v.v local.rec
    push.v local.rec
    ret.v
; function (n) { return n == 0 ? base : n + rec(n - 1); } (rec and base
; its maker's)
.func fn_rec args=1
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf rec_deeper
    push.v chain.base
    ret.v
rec_deeper:
    push.v arg.0
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i "@@This@@", 0
    push.v chain.rec
    callv.v 1
    add.v.v mode=1
    ret.v
; function (n) { if (n == 0) return this.k; this.k = this.k + 1;
;   return n + this.down(n - 1); }
.func fn_down args=1
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf down_deeper
    call.i "@@This@@", 0
    push.v objval.k
    ret.v
down_deeper:
    call.i "@@This@@", 0
    push.v objval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.k
    push.v arg.0
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i "@@This@@", 0
    call.i "@@This@@", 0
    push.v objval.down
    callv.v 1
    add.v.v mode=1
    ret.v
; function (n) { if (n == 0) throw {depth: this.k}; this.k++; this.sink(n - 1); }
.func fn_sink args=1
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf sink_deeper
    call.i "@@This@@", 0
    push.v objval.k
    push.s "depth"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@throw@@", 1
    popz.v
sink_deeper:
    call.i "@@This@@", 0
    push.v objval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.k
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i "@@This@@", 0
    call.i "@@This@@", 0
    push.v objval.sink
    callv.v 1
    popz.v
    push.s "not reached"
    conv.s.v
    ret.v
; fn_drop(n, extra): calls itself with three arguments and drops the result
.func fn_drop args=2
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf drop_done
    push.s "extra"
    conv.s.v
    push.v arg.1
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i fn_drop, 3
    popz.v
    push.v global.dropped
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.dropped
drop_done:
    push.s "x"
    conv.s.v
    push.v arg.1
    add.v.v mode=1
    ret.v
; function down(n) { return n == 0 ? 0 : [n].map(step)[0]; }
.func fn_map_down args=1
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf map_deeper
    push.d 0
    conv.d.v
    ret.v
map_deeper:
    push.d 0
    conv.d.v
    push.i fn_map_step
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.v arg.0
    call.i "@@NewArray@@", 1
    call.i scr_m1, 3
    push.v keyval.k
    ret.v
; function step(v) { return v + down(v - 1); }
.func fn_map_step args=1
    push.v arg.0
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    call.i fn_map_down, 1
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local rec o e r
    call.i fn_make_rec, 0
    pop.v.v local.rec
    push.d 5000
    conv.d.v
    call.i "@@This@@", 0
    push.v local.rec
    callv.v 1
    push.s "closure 5000 deep through its maker's local: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_sink
    conv.i.v
    call.i scr_ref, 1
    push.s "sink"
    conv.s.v
    push.i fn_down
    conv.i.v
    call.i scr_ref, 1
    push.s "down"
    conv.s.v
    push.d 0
    conv.d.v
    push.s "k"
    conv.s.v
    call.i "@@NewObject@@", 6
    pop.v.v local.o
    push.d 5000
    conv.d.v
    push.s "down"
    conv.s.v
    push.v local.o
    call.i scr_m1, 3
    push.s "method 5000 deep: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.v objval.k
    push.s "its this.k after: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; a throw from 5000 calls down, caught here
    push.d 0
    conv.d.v
    push.v local.o
    pop.v.v objval.k
    push.s "none"
    conv.s.v
    pop.v.v local.r
    push.i -1
    conv.i.v
    push.i @caught
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.d 5000
    conv.d.v
    push.s "sink"
    conv.s.v
    push.v local.o
    call.i scr_m1, 3
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    b after_catch
caught:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.v objval.depth
    pop.v.v local.r
    call.i "@@finish_catch@@", 0
    popz.v
after_catch:
    push.v local.r
    push.s "thrown 5000 calls down, caught with depth "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 300
    conv.d.v
    call.i "@@This@@", 0
    push.v local.rec
    callv.v 1
    push.s "the closure 300 deep after it: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; results dropped 5000 deep
    push.d 0
    conv.d.v
    pop.v.v global.dropped
    push.s "!"
    conv.s.v
    push.d 5000
    conv.d.v
    call.i fn_drop, 2
    push.s "dropped results: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.dropped
    push.s "calls that dropped them: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; through Array.map at every level
    push.d 300
    conv.d.v
    call.i fn_map_down, 1
    push.s "300 levels through map: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
