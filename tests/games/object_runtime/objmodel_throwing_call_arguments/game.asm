; Calls that throw while they hold texts the caller still keeps, three
; thousand times from one loop with a try block: new of a script
; constructor that throws its first argument, new of a plain object, sort
; handed a text as its comparison function and instanceof of a text. Each
; kept text is also in a ds list and an Array; after the loop, and after
; texts of the same size were made and dropped, every kept text must read
; as it was made, and each catch must have seen its own exception.
.game name="objmodel_throwing_call_arguments" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function Thrower(a, b) { throw a }
.func scr_thrower args=2
    push.v arg.0
    call.i "@@throw@@", 1
    ret.v
; makes and drops arg0 texts
.func scr_churn args=1
.local i t
    push.d 0
    conv.d.v
    pop.v.v local.i
churn:
    push.s "keep"
    conv.s.v
    push.v local.i
    add.v.v mode=1
    pop.v.v local.t
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    push.v local.i
    push.v arg.0
    cmp.v.v objlt
    bt churn
    push.d 0
    conv.d.v
    ret.v
lib_end:

.object obj_main
.event create
    push.i scr_thrower
    conv.i.v
    call.i scr_ref, 1
    pop.v.v self.Thrower
    push.d 1
    conv.d.v
    push.s "a"
    conv.s.v
    call.i "@@NewObject@@", 2
    pop.v.v self.plain
    call.i ds_list_create, 0
    pop.v.v self.list
    call.i "@@NewArray@@", 0
    pop.v.v self.kept
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    push.d 3
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v self.nums
    push.d 0
    conv.d.v
    pop.v.v self.i
    push.d 0
    conv.d.v
    pop.v.v self.c0
    push.d 0
    conv.d.v
    pop.v.v self.c1
    push.d 0
    conv.d.v
    pop.v.v self.c2
    push.d 0
    conv.d.v
    pop.v.v self.c3
    push.d 0
    conv.d.v
    pop.v.v self.same
    push.d 0
    conv.d.v
    pop.v.v self.done
    push.s ""
    conv.s.v
    pop.v.v self.m1
    push.s ""
    conv.s.v
    pop.v.v self.m2
    push.s ""
    conv.s.v
    pop.v.v self.m3
loop:
    push.s "keep"
    conv.s.v
    push.v self.i
    add.v.v mode=1
    pop.v.v self.s
    push.v self.s
    push.v self.list
    call.i ds_list_add, 2
    popz.v
    push.v self.s
    push.s "push"
    conv.s.v
    push.v self.kept
    call.i scr_m1, 3
    popz.v
    push.v self.i
    push.d 4
    conv.d.v
    mod.v.v mode=1
    pop.v.v self.k
    push.i -1
    conv.i.v
    push.i @catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v self.k
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf not0
    push.s "t"
    conv.s.v
    push.v self.i
    add.v.v mode=1
    push.v self.s
    push.v self.Thrower
    call.i "@@new@@", 3
    popz.v
not0:
    push.v self.k
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf not1
    push.s "t"
    conv.s.v
    push.v self.i
    add.v.v mode=1
    push.v self.s
    push.v self.plain
    call.i "@@new@@", 3
    popz.v
not1:
    push.v self.k
    push.d 2
    conv.d.v
    cmp.v.v objseq
    bf not2
    push.v self.s
    push.s "sort"
    conv.s.v
    push.v self.nums
    call.i scr_m1, 3
    popz.v
not2:
    push.v self.k
    push.d 3
    conv.d.v
    cmp.v.v objseq
    bf not3
    push.v self.s
    push.v self.s
    call.i "@@instanceof@@", 2
    popz.v
not3:
    push.v self.done
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.done
    call.i "@@try_unhook@@", 0
    popz.v
    b next
catch:
    pop.v.v self.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v self.k
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf catch_not0
    push.v self.c0
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.c0
    push.v self.e
    push.v self.s
    cmp.v.v objseq
    bf catch_done
    push.v self.same
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.same
    b catch_done
catch_not0:
    push.v self.k
    push.d 1
    conv.d.v
    cmp.v.v objseq
    bf catch_not1
    push.v self.c1
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.c1
    push.v self.e
    push.v objval.message
    pop.v.v self.m1
    b catch_done
catch_not1:
    push.v self.k
    push.d 2
    conv.d.v
    cmp.v.v objseq
    bf catch_not2
    push.v self.c2
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.c2
    push.v self.e
    push.v objval.message
    pop.v.v self.m2
    b catch_done
catch_not2:
    push.v self.c3
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.c3
    push.v self.e
    push.v objval.message
    pop.v.v self.m3
catch_done:
    call.i "@@finish_catch@@", 0
    popz.v
next:
    push.v self.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.i
    push.v self.i
    push.d 3000
    conv.d.v
    cmp.v.v objlt
    bt loop
    push.d 20000
    conv.d.v
    call.i scr_churn, 1
    popz.v
    push.v self.done
    push.s "passes that did not throw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c0
    push.s "thrown by the constructor "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.same
    push.s "  the very text handed to it "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c1
    push.s "new of a plain object "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m1
    push.s "  "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c2
    push.s "sort with a text "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m2
    push.s "  "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.c3
    push.s "instanceof a text "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.m3
    push.s "  "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ","
    conv.s.v
    push.s "join"
    conv.s.v
    push.v self.nums
    call.i scr_m1, 3
    push.s "the array sorted by nobody "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    pop.v.v self.bad
    push.d 0
    conv.d.v
    pop.v.v self.i
check:
    push.s "keep"
    conv.s.v
    push.v self.i
    add.v.v mode=1
    pop.v.v self.want
    push.v self.i
    push.v self.list
    call.i ds_list_find_value, 2
    push.v self.want
    cmp.v.v objseq
    bt list_ok
    push.v self.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.bad
list_ok:
    push.v self.i
    push.v self.kept
    call.i scr_get, 2
    push.v self.want
    cmp.v.v objseq
    bt array_ok
    push.v self.bad
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.bad
array_ok:
    push.v self.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v self.i
    push.v self.i
    push.d 3000
    conv.d.v
    cmp.v.v objlt
    bt check
    push.v self.bad
    push.s "kept texts that changed "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.s
    push.s "the last kept text "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
