; new of script functions, whatever a constructor does on its way out: it
; returns an object (dropped), a text (let go), null, a typed number, or
; leaves by exit; it is given fewer or more arguments than it declares, and
; arguments of every value kind; it throws, caught by the code that made
; the new and by a script two calls further out, or catches its own throw;
; it makes enough objects to be collected in, itself and in a script it
; calls; it makes objects of its own kind, 250 deep. new of built-in
; constructors, and of values that construct nothing (their errors). In
; every case new gives the object made for the call, other inside it is
; that object, and its prototype is the constructor's.
.game name="objmodel_new_frames" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function Ret(kind, v): this.v = v; this.same = other === this; then by
; kind: return {v: "dropped"}; return "text" + v; exit; return null;
; return 7 as an int32 item
.func scr_ret_ctor args=2
    push.v arg.1
    call.i "@@This@@", 0
    pop.v.v objval.v
    call.i "@@Other@@", 0
    call.i "@@This@@", 0
    cmp.v.v objseq
    conv.b.v
    call.i "@@This@@", 0
    pop.v.v objval.same
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objeq
    bf ret_not0
    push.s "dropped"
    conv.s.v
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    ret.v
ret_not0:
    push.v arg.0
    push.d 1
    conv.d.v
    cmp.v.v objeq
    bf ret_not1
    push.s "text"
    conv.s.v
    push.v arg.1
    add.v.v mode=1
    ret.v
ret_not1:
    push.v arg.0
    push.d 2
    conv.d.v
    cmp.v.v objeq
    bf ret_not2
    exit.i
ret_not2:
    push.v arg.0
    push.d 3
    conv.d.v
    cmp.v.v objeq
    bf ret_not3
    call.i "@@Null@@", 0
    ret.v
ret_not3:
    push.i 7
    ret.i
; "v same isRet" of o
.func scr_ret_desc args=1
    push.s "v"
    conv.s.v
    push.v arg.0
    call.i scr_get, 2
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.s "same"
    conv.s.v
    push.v arg.0
    call.i scr_get, 2
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v global.Ret
    push.v arg.0
    call.i scr_is, 2
    add.v.v mode=1
    ret.v
; function Pair(a, b): this.a = a; this.b = b (runs off into ret of 0)
.func scr_pair_ctor args=2
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.a
    push.v arg.1
    call.i "@@This@@", 0
    pop.v.v objval.b
    pushi.e 0
    conv.i.v
    ret.v
; "a,b" of o
.func scr_pair_desc args=1
    push.v arg.0
    push.v objval.a
    push.s ","
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    push.v objval.b
    add.v.v mode=1
    ret.v
; function Thrower(m): this.x = 1; throw m
.func scr_thrower_ctor args=1
    push.d 1
    conv.d.v
    call.i "@@This@@", 0
    pop.v.v objval.x
    push.v arg.0
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; new Thrower(arg0), one script call below the catch
.func scr_make_thrower args=1
    push.v arg.0
    push.v global.Thrower
    call.i "@@new@@", 2
    ret.v
; scr_make_thrower(arg0), two script calls below the catch
.func scr_outer args=1
    push.v arg.0
    call.i scr_make_thrower, 1
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    ret.v
; function Careful(): try { throw "inside" } catch (e) { this.caught = e };
; return 5
.func scr_careful_ctor args=0
    push.i -1
    conv.i.v
    push.i @careful_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "inside"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b careful_done
careful_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    call.i "@@This@@", 0
    pop.v.v objval.caught
    call.i "@@finish_catch@@", 0
    popz.v
careful_done:
    push.d 5
    conv.d.v
    ret.v
; arg0 objects {value: i, next: null} made and dropped
.func scr_garbage args=1
    push.d 0
    conv.d.v
    pop.v.v local.i
garbage_test:
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bf garbage_done
    call.i "@@Null@@", 0
    push.s "next"
    conv.s.v
    push.v local.i
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 4
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b garbage_test
garbage_done:
    pushi.e 0
    conv.i.v
    ret.v
; function Heavy(n, tag): this.first = {v: tag}; n objects made and dropped
; here, n more in a script it calls; this.last = tag + n
.func scr_heavy_ctor args=2
    push.v arg.1
    push.s "v"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@This@@", 0
    pop.v.v objval.first
    push.d 0
    conv.d.v
    pop.v.v local.i
heavy_test:
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bf heavy_done
    push.v local.i
    push.s "value"
    conv.s.v
    call.i "@@NewObject@@", 2
    popz.v
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b heavy_test
heavy_done:
    push.v arg.0
    call.i scr_garbage, 1
    popz.v
    push.v arg.1
    push.v arg.0
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.last
    call.i "@@Null@@", 0
    ret.v
; function Node(d, p1 .. p5): this.d = d; if (d > 0) this.next = new Node(d - 1, ...)
.func scr_node_ctor args=6
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.d
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf node_done
    push.v arg.5
    push.v arg.4
    push.v arg.3
    push.v arg.2
    push.v arg.1
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    push.v global.Node
    call.i "@@new@@", 7
    call.i "@@This@@", 0
    pop.v.v objval.next
node_done:
    call.i "@@Null@@", 0
    ret.v
; function Kinds(a, b, c, d, e, f): this.all = the typeof and text of each,
; with spaces between
.func scr_kinds_ctor args=6
    push.v arg.0
    call.i scr_kind_text, 1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i scr_kind_text, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.2
    call.i scr_kind_text, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.3
    call.i scr_kind_text, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.4
    call.i scr_kind_text, 1
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v arg.5
    call.i scr_kind_text, 1
    add.v.v mode=1
    call.i "@@This@@", 0
    pop.v.v objval.all
    pushi.e 0
    conv.i.v
    ret.v
; typeof arg0 + ":" + arg0
.func scr_kind_text args=1
    push.v arg.0
    call.i "@@typeof@@", 1
    push.s ":"
    conv.s.v
    add.v.v mode=1
    push.v arg.0
    add.v.v mode=1
    ret.v
; try { new arg0(arg1) } catch (e) { "error " + e.name + ": " + e.message }
.func scr_try_new args=2
    push.i -1
    conv.i.v
    push.i @try_new_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.1
    push.v arg.0
    call.i "@@new@@", 2
    pop.v.v local.r
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "made "
    conv.s.v
    push.v local.r
    call.i "@@typeof@@", 1
    add.v.v mode=1
    ret.v
try_new_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "error "
    conv.s.v
    push.s "name"
    conv.s.v
    push.v local.e
    call.i scr_get, 2
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.s "message"
    conv.s.v
    push.v local.e
    call.i scr_get, 2
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    push.i scr_ret_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Ret
    push.i scr_pair_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Pair
    push.i scr_thrower_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Thrower
    push.i scr_careful_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Careful
    push.i scr_heavy_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Heavy
    push.i scr_node_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Node
    push.i scr_kinds_ctor
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Kinds
    ; new Ret(k, "r" + k) for each way out, twice over (the second time
    ; through the site's settled entries)
    push.d 0
    conv.d.v
    pop.v.v local.k
ret_test:
    push.v local.k
    push.d 10
    conv.d.v
    cmp.v.v objlt
    bf ret_done
    push.s "r"
    conv.s.v
    push.v local.k
    add.v.v mode=1
    push.v local.k
    push.d 5
    conv.d.v
    mod.v.v mode=1
    push.v global.Ret
    call.i "@@new@@", 3
    call.i scr_ret_desc, 1
    push.s "ret: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.k
    b ret_test
ret_done:
    ; a new whose object nobody keeps
    push.s "x"
    conv.s.v
    push.d 1
    conv.d.v
    push.v global.Ret
    call.i "@@new@@", 3
    popz.v
    ; new Pair(), new Pair(1), new Pair(1, 2, 3)
    push.v global.Pair
    call.i "@@new@@", 1
    call.i scr_pair_desc, 1
    push.s "pair of none: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v global.Pair
    call.i "@@new@@", 2
    call.i scr_pair_desc, 1
    push.s "pair of one: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.v global.Pair
    call.i "@@new@@", 4
    call.i scr_pair_desc, 1
    push.s "pair of three: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Kinds(2.5, int32 7, int64 9, true, "t", null)
    call.i "@@Null@@", 0
    push.s "t"
    conv.s.v
    push.b true
    conv.b.v
    push.l 9
    conv.l.v
    push.i 7
    conv.i.v
    push.d 2.5
    conv.d.v
    push.v global.Kinds
    call.i "@@new@@", 7
    pop.v.v local.o
    push.s "all"
    conv.s.v
    push.v local.o
    call.i scr_get, 2
    push.s "kinds: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; try { new Thrower("near") } catch (e) { show("caught ", e) }
    push.i -1
    conv.i.v
    push.i @near_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "near"
    conv.s.v
    push.v global.Thrower
    call.i "@@new@@", 2
    pop.v.v local.o
    call.i "@@try_unhook@@", 0
    popz.v
    b near_after
near_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "caught "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
near_after:
    ; try { scr_outer("far") } catch (e) { show("caught ", e) }
    push.i -1
    conv.i.v
    push.i @far_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "far"
    conv.s.v
    call.i scr_outer, 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b far_after
far_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "caught "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
far_after:
    push.v global.Careful
    call.i "@@new@@", 1
    pop.v.v local.o
    push.s "caught"
    conv.s.v
    push.v local.o
    call.i scr_get, 2
    push.s "careful caught "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Heavy(30000, "h"): collections inside the constructor
    push.s "h"
    conv.s.v
    push.d 30000
    conv.d.v
    push.v global.Heavy
    call.i "@@new@@", 3
    pop.v.v local.o
    push.v local.o
    push.v objval.first
    push.v objval.v
    push.s " "
    conv.s.v
    add.v.v mode=1
    push.v local.o
    push.v objval.last
    add.v.v mode=1
    push.s "heavy: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; new Node(250, ...) and its chain walked
    push.s "p5"
    conv.s.v
    push.d 4
    conv.d.v
    push.d 3
    conv.d.v
    push.s "p2"
    conv.s.v
    push.d 1
    conv.d.v
    push.d 250
    conv.d.v
    push.v global.Node
    call.i "@@new@@", 7
    pop.v.v local.o
    push.d 0
    conv.d.v
    pop.v.v local.n
walk_test:
    push.v local.o
    push.v objval.d
    push.d 0
    conv.d.v
    cmp.v.v objgt
    bf walk_done
    push.v local.o
    push.v objval.next
    pop.v.v local.o
    push.v local.n
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.n
    b walk_test
walk_done:
    push.v local.n
    push.s "nodes below the first: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Node
    push.v local.o
    call.i scr_is, 2
    push.s "last is a Node: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; built-in constructors, and values that construct nothing
    push.d 3
    conv.d.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i "@@new@@", 2
    push.v objval.length
    push.s "new Array(3).length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "m"
    conv.s.v
    push.s "Error"
    conv.s.v
    call.i scr_g, 1
    call.i scr_try_new, 2
    push.s "new Error: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_try_new, 2
    push.s "new Object: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "max"
    conv.s.v
    push.s "Math"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    call.i scr_try_new, 2
    push.s "new Math.max: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    call.i "@@NewObject@@", 0
    call.i scr_try_new, 2
    push.s "new {}: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 5
    conv.d.v
    call.i scr_try_new, 2
    push.s "new 5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
