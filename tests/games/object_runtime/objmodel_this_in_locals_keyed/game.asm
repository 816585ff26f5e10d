; Methods keeping this in a local (var self = this), properties reached
; by constant keys, every constant a real (objmodel_this_in_locals_named is
; the same program in the other encoding): a counter bumped through the
; local and through this; a number and an object beside it in locals; a
; closure made in the call reading the local after the call has ended,
; from code that keeps its locals and from code that does not; a closure
; that clears the local, seen by the call that made it; a text made into
; a local after the object; recursion 25 deep through the local; an object
; held only by a local while 120,000 others are made and dropped.
.game name="objmodel_this_in_locals_keyed" width=64 height=64 objectmodel=1
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
; function () { var self = this; self.x = self.x + 1; return self.x }
.func scr_bump_self args=0
.local self
    call.i "@@This@@", 0
    pop.v.v local.self
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "x"
    conv.s.v
    push.v local.self
    pop.v.v keyval.k
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    ret.v
; function () { this.x = this.x + 1; return this.x }
.func scr_bump_this args=0
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.s "x"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    ret.v
; function () { var self = this; var n = 2; var box = {v: 3};
;   self.x = self.x + n * box.v; return self.x }
.func scr_mixed args=0
.local self n box
    call.i "@@This@@", 0
    pop.v.v local.self
    push.d 2
    conv.d.v
    pop.v.v local.n
    call.i "@@NewObject@@", 0
    pop.v.v local.box
    push.d 3
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.box
    pop.v.v keyval.k
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    push.v local.n
    push.s "v"
    conv.s.v
    push.v local.box
    push.v keyval.k
    mul.v.v mode=1
    add.v.v mode=1
    push.s "x"
    conv.s.v
    push.v local.self
    pop.v.v keyval.k
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    ret.v
; function () { var self = this; return function () { return self.x } }
.func scr_reader_maker args=0
.local self
    call.i "@@This@@", 0
    pop.v.v local.self
    push.i scr_reader
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    ret.v
; the same, its code flagged to keep its locals
.func scr_reader_maker_kept args=0 flags=2
.local self
    call.i "@@This@@", 0
    pop.v.v local.self
    push.i scr_reader
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    ret.v
.func scr_reader args=0
.local self
    push.v chain.self
    push.v objval.x
    ret.v
; function () { var self = this; var f = function () { self = null };
;   f(); return self === null }
.func scr_cleared args=0
.local self f
    call.i "@@This@@", 0
    pop.v.v local.self
    push.i scr_clear
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    pop.v.v local.f
    push.v local.f
    call.i fn_c0, 1
    popz.v
    push.v local.self
    call.i "@@Null@@", 0
    cmp.v.v objseq
    conv.b.v
    ret.v
.func scr_clear args=0
.local self
    call.i "@@Null@@", 0
    pop.v.v chain.self
    call.i "@@Null@@", 0
    ret.v
; function () { var self = this; var s = "k" + self.x; return s + "/" + self.x }
.func scr_texts args=0
.local self s
    call.i "@@This@@", 0
    pop.v.v local.self
    push.s "k"
    conv.s.v
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.s
    push.v local.s
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    add.v.v mode=1
    ret.v
; function (n) { var self = this; if (n <= 0) return 0; return self.depth(n - 1) + 1 }
.func scr_depth args=1
.local self
    call.i "@@This@@", 0
    pop.v.v local.self
    push.v arg.0
    push.d 0
    conv.d.v
    cmp.v.v objle
    bf deeper
    push.d 0
    conv.d.v
    ret.v
deeper:
    push.v arg.0
    push.d 1
    conv.d.v
    sub.v.v mode=1
    push.v local.self
    push.s "depth"
    conv.s.v
    push.v local.self
    push.v keyval.k
    callv.v 1
    push.d 1
    conv.d.v
    add.v.v mode=1
    ret.v
; function () { var self = this; var keep = {v: 42}; var i = 0;
;   while (i < 120000) { var t = {}; i = i + 1 } return keep.v + self.x }
.func scr_keep args=0
.local self keep i t
    call.i "@@This@@", 0
    pop.v.v local.self
    call.i "@@NewObject@@", 0
    pop.v.v local.keep
    push.d 42
    conv.d.v
    push.s "v"
    conv.s.v
    push.v local.keep
    pop.v.v keyval.k
    push.d 0
    conv.d.v
    pop.v.v local.i
churn:
    push.v local.i
    push.d 120000
    conv.d.v
    cmp.v.v objlt
    bf churned
    call.i "@@NewObject@@", 0
    pop.v.v local.t
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b churn
churned:
    push.s "v"
    conv.s.v
    push.v local.keep
    push.v keyval.k
    push.s "x"
    conv.s.v
    push.v local.self
    push.v keyval.k
    add.v.v mode=1
    ret.v
; arg0() with this = self
.func fn_c0 args=1
    call.i "@@This@@", 0
    push.v arg.0
    callv.v 0
    ret.v
lib_end:
    exit.i
.object obj_main
.event create
.local o i r g h
    call.i "@@NewObject@@", 0
    pop.v.v local.o
    push.d 0
    conv.d.v
    push.s "x"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_bump_self
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "bumpSelf"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_bump_this
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "bumpThis"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_mixed
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "mixed"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_reader_maker
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "readerMaker"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_reader_maker_kept
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "readerMakerKept"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_cleared
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "cleared"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_texts
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "texts"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_depth
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "depth"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.i scr_keep
    conv.i.v
    push.i 100000
    add.i.v mode=1
    call.i "@@script_ref@@", 1
    push.s "keep"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    ; five calls keeping this in a local, five through this
    push.d 0
    conv.d.v
    pop.v.v local.i
calls:
    push.v local.i
    push.d 5
    conv.d.v
    cmp.v.v objlt
    bf calls_done
    push.v local.o
    push.s "bumpSelf"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    popz.v
    push.v local.o
    push.s "bumpThis"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    pop.v.v local.r
    push.v local.i
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.i
    b calls
calls_done:
    push.v local.r
    push.s "bumped: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "mixed"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.s "mixed: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; closures over the local that holds this, read after x changes
    push.v local.o
    push.s "readerMaker"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    pop.v.v local.g
    push.v local.o
    push.s "readerMakerKept"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    pop.v.v local.h
    push.d 7
    conv.d.v
    push.s "x"
    conv.s.v
    push.v local.o
    pop.v.v keyval.k
    push.v local.g
    call.i fn_c0, 1
    push.s "closure reads: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.h
    call.i fn_c0, 1
    push.s "kept closure reads: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "cleared"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.s "cleared by its closure: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "texts"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.s "texts: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 25
    conv.d.v
    push.v local.o
    push.s "depth"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 1
    push.s "depth: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.o
    push.s "keep"
    conv.s.v
    push.v local.o
    push.v keyval.k
    callv.v 0
    push.s "kept through a collection: "
    conv.s.v
    call.i scr_show, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
