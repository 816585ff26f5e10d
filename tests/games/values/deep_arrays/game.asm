; An array nested 100,000 levels deep (each level a one-element array that
; holds the level below) is printed and released like a shallow one: the
; text form and the release walk it without using the native stack.

.game name="deep_arrays" width=320 height=240

.script scr_say args=1
    push.v arg.0
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_deep
.event create
    pushi.e 0
    pop.v.i self.a
    pushi.e 0
    pop.v.i self.n
nest:
    ; b = array_create(1); b[0] = a; a = b
    pushi.e 1
    conv.i.v
    call.i array_create, 1
    pop.v.v self.b
    push.v self.a
    pushi.e 0
    pop.v.v self.b[]
    push.v self.b
    pop.v.v self.a
    push.v self.n
    pushi.e 1
    add.i.v
    pop.v.v self.n
    push.v self.n
    push.i 100000
    cmp.i.v lt
    bt nest
    ; b goes first so that a holds the only reference to the outermost level
    pushi.e 0
    pop.v.i self.b
    push.v self.a
    call.i string, 1
    pop.v.v self.text
    push.s "printed length "
    conv.s.v
    push.v self.text
    call.i string_length, 1
    call.i string, 1
    add.v.v
    call.i scr_say, 1
    popz.v
    ; the innermost level and what closes it
    push.i 12
    conv.i.v
    push.i 399997
    conv.i.v
    push.v self.text
    call.i string_copy, 3
    call.i scr_say, 1
    popz.v
    pushi.e 0
    pop.v.i self.a
    push.s "released"
    conv.s.v
    call.i scr_say, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main caption="deep" width=320 height=240 speed=30
.instance obj_deep 0 0
