; Array methods calling a script function run after run, with what lies
; between two runs in view: comparators answering numbers for some pairs
; and an object (its valueOf counting, then throwing) for others; a
; comparator returning from inside a try block, and one whose try catches
; its own throw before it returns; a comparator writing a text into the
; argument it declares past the two it is given (undefined again on every
; call); map writing a text into its argument; forEach keeping a text in a
; local of its own and ending with exit; some stopping at its first true
; answer; reduce over texts.
.game name="objmodel_callback_turns" width=64 height=64 objectmodel=1

; Top-level code runs once at load: it only jumps over its functions.
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function () { vcalls = vcalls + 1; if (vcalls === limit) throw 'valueOf met ' + vcalls; return -1 }
.func fn_value args=0
    push.v global.vcalls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.vcalls
    push.v global.vcalls
    push.v global.limit
    cmp.v.v objseq
    bf value_plain
    push.s "valueOf met "
    conv.s.v
    push.v global.vcalls
    add.v.v mode=1
    call.i "@@throw@@", 1
    popz.v
value_plain:
    push.d -1
    conv.d.v
    ret.v
; function (a, b) { return a < b ? answer : a - b }
.func fn_cmp_obj args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objlt
    bf cmp_obj_number
    push.v global.answer
    ret.v
cmp_obj_number:
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; function (a, b) { try { return b - a } catch (e) { return 0 } }
.func fn_cmp_try_return args=2
.local e
    push.i -1
    conv.i.v
    push.i @try_return_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.1
    push.v arg.0
    sub.v.v mode=1
    ret.v
try_return_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.d 0
    conv.d.v
    ret.v
; function (a, b) { try { if (a === 2) throw 'two' } catch (e) { caught = caught + 1 } return a - b }
.func fn_cmp_catch args=2
.local e
    push.i -1
    conv.i.v
    push.i @catch_own
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objseq
    bf catch_none
    push.s "two"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
catch_none:
    call.i "@@try_unhook@@", 0
    popz.v
    b catch_after
catch_own:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v global.caught
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.caught
    call.i "@@finish_catch@@", 0
    popz.v
catch_after:
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; function (a, b, c) { if (c !== undefined) leaks = leaks + 1; c = 'kept ' + a; return a - b }
.func fn_cmp_third args=3
    push.v arg.2
    call.i "@@typeof@@", 1
    push.s "undefined"
    conv.s.v
    cmp.v.v objseq
    bt third_clean
    push.v global.leaks
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.leaks
third_clean:
    push.s "kept "
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    pop.v.v arg.2
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
; function (v) { v = 'x' + v; return v + '!' }
.func fn_map_text args=1
    push.s "x"
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    pop.v.v arg.0
    push.v arg.0
    push.s "!"
    conv.s.v
    add.v.v mode=1
    ret.v
; function (v, i) { var s = 'n' + v + '@' + i; log = log + s + ';' } (ends with exit)
.func fn_each_local args=2
.local s
    push.s "n"
    conv.s.v
    push.v arg.0
    add.v.v mode=1
    push.s "@"
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    pop.v.v local.s
    push.v global.log
    push.v local.s
    add.v.v mode=1
    push.s ";"
    conv.s.v
    add.v.v mode=1
    pop.v.v global.log
    exit.i
; function (v) { calls = calls + 1; return v > 2 }
.func fn_some_big args=1
    push.v global.calls
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v global.calls
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objgt
    conv.b.v
    ret.v
; function (acc, v) { return acc + v }
.func fn_join args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a r e
    push.d 0
    conv.d.v
    pop.v.v global.vcalls
    push.d -1
    conv.d.v
    pop.v.v global.limit
    push.i fn_value
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v global.answer
    push.d 0
    conv.d.v
    push.d 4
    conv.d.v
    push.d 6
    conv.d.v
    push.d 7
    conv.d.v
    push.d 2
    conv.d.v
    push.d 9
    conv.d.v
    push.d 1
    conv.d.v
    push.d 8
    conv.d.v
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 10
    pop.v.v local.a
    push.i fn_cmp_obj
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "object answers: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.vcalls
    push.s "valueOf calls: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.vcalls
    push.d 13
    conv.d.v
    pop.v.v global.limit
    push.d 0
    conv.d.v
    push.d 4
    conv.d.v
    push.d 6
    conv.d.v
    push.d 7
    conv.d.v
    push.d 2
    conv.d.v
    push.d 9
    conv.d.v
    push.d 1
    conv.d.v
    push.d 8
    conv.d.v
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    call.i "@@NewArray@@", 10
    pop.v.v local.a
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i fn_cmp_obj
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "sort threw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after1:
    push.v local.a
    push.s "order reached: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.vcalls
    push.s "valueOf calls: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    push.d 1
    conv.d.v
    push.d 6
    conv.d.v
    push.d 2
    conv.d.v
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 6
    pop.v.v local.a
    push.i fn_cmp_try_return
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "returned inside try: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.caught
    push.d 3
    conv.d.v
    push.d 5
    conv.d.v
    push.d 1
    conv.d.v
    push.d 6
    conv.d.v
    push.d 2
    conv.d.v
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 6
    pop.v.v local.a
    push.i fn_cmp_catch
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "caught its own throw: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.caught
    push.s "throws caught: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.leaks
    push.d 4
    conv.d.v
    push.d 5
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 5
    pop.v.v local.a
    push.i fn_cmp_third
    conv.i.v
    call.i scr_ref, 1
    push.s "sort"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    popz.v
    push.v local.a
    push.s "third argument written: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.leaks
    push.s "third argument seen set: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i fn_map_text
    conv.i.v
    call.i scr_ref, 1
    push.s "map"
    conv.s.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    pop.v.v local.r
    push.v local.r
    push.s "map of texts: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    pop.v.v global.log
    push.i fn_each_local
    conv.i.v
    call.i scr_ref, 1
    push.s "forEach"
    conv.s.v
    push.d 9
    conv.d.v
    push.d 8
    conv.d.v
    push.d 7
    conv.d.v
    call.i "@@NewArray@@", 3
    call.i scr_m1, 3
    pop.v.v local.r
    push.v global.log
    push.s "forEach log: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.r
    push.s "forEach result: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v global.calls
    push.i fn_some_big
    conv.i.v
    call.i scr_ref, 1
    push.s "some"
    conv.s.v
    push.d 5
    conv.d.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 5
    call.i scr_m1, 3
    pop.v.v local.r
    push.v local.r
    push.s "some: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.calls
    push.s "some calls: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ">"
    conv.s.v
    push.i fn_join
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    push.s "c"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i "@@NewArray@@", 3
    call.i scr_m2, 4
    pop.v.v local.r
    push.v local.r
    push.s "reduce of texts: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
