; The object model's arithmetic (the "+" of texts and numbers, the numeric
; "+", "-", "*", "/" and "%") on typed stack items of every kind that
; compiled code pushes: bool, int64, int32 (also from a 16-bit immediate),
; double, float and text, in pairs that mix them: each operand is read as
; a value (an int64 as a real, a bool as 1) and converted as a number, or
; as a text where "+" meets one.
.game name="objmodel_typed_item_operators" width=64 height=64 objectmodel=1

.object obj_main
.event step
    push.s "add1 b,l: "
    conv.s.v
    push.b true
    push.l 6
    add.l.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 l,b: "
    conv.s.v
    push.l 6
    push.b true
    add.b.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    add.l.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    add.d.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    add.i.f mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    add.l.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    add.s.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 e,b: "
    conv.s.v
    push.e -2
    push.b true
    add.b.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    add.s.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add1 b,b: "
    conv.s.v
    push.b true
    push.b true
    add.b.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 b,l: "
    conv.s.v
    push.b true
    push.l 6
    add.l.b mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 l,b: "
    conv.s.v
    push.l 6
    push.b true
    add.b.l mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    add.l.i mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    add.d.l mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    add.i.f mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    add.l.s mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    add.s.l mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 e,b: "
    conv.s.v
    push.e -2
    push.b true
    add.b.i mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    add.s.s mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "add2 b,b: "
    conv.s.v
    push.b true
    push.b true
    add.b.b mode=2
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 b,l: "
    conv.s.v
    push.b true
    push.l 6
    sub.l.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 l,b: "
    conv.s.v
    push.l 6
    push.b true
    sub.b.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    sub.l.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    sub.d.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    sub.i.f mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    sub.l.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    sub.s.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 e,b: "
    conv.s.v
    push.e -2
    push.b true
    sub.b.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    sub.s.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "sub1 b,b: "
    conv.s.v
    push.b true
    push.b true
    sub.b.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 b,l: "
    conv.s.v
    push.b true
    push.l 6
    mul.l.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 l,b: "
    conv.s.v
    push.l 6
    push.b true
    mul.b.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    mul.l.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    mul.d.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    mul.i.f mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    mul.l.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    mul.s.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 e,b: "
    conv.s.v
    push.e -2
    push.b true
    mul.b.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    mul.s.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mul1 b,b: "
    conv.s.v
    push.b true
    push.b true
    mul.b.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 b,l: "
    conv.s.v
    push.b true
    push.l 6
    div.l.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 l,b: "
    conv.s.v
    push.l 6
    push.b true
    div.b.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    div.l.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    div.d.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    div.i.f mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    div.l.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    div.s.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 e,b: "
    conv.s.v
    push.e -2
    push.b true
    div.b.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    div.s.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "div1 b,b: "
    conv.s.v
    push.b true
    push.b true
    div.b.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 b,l: "
    conv.s.v
    push.b true
    push.l 6
    mod.l.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 l,b: "
    conv.s.v
    push.l 6
    push.b true
    mod.b.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 i,l: "
    conv.s.v
    pushi.e 4
    push.l 6
    mod.l.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 l,d: "
    conv.s.v
    push.l 6
    push.d 2.5
    mod.d.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 f,i: "
    conv.s.v
    push.f 1.5
    pushi.e 4
    mod.i.f mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 s,l: "
    conv.s.v
    push.s "3"
    push.l 6
    mod.l.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 l,s: "
    conv.s.v
    push.l 6
    push.s "3"
    mod.s.l mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 e,b: "
    conv.s.v
    push.e -2
    push.b true
    mod.b.i mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 s,s: "
    conv.s.v
    push.s "3"
    push.s "3"
    mod.s.s mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "mod1 b,b: "
    conv.s.v
    push.b true
    push.b true
    mod.b.b mode=1
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_ops width=64 height=64 speed=60
.instance obj_main 0 0
