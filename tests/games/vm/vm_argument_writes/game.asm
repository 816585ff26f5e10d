; A called script that writes its own arguments in several forms (the
; argument selector, argument0 through self, the argument array through
; builtin, value first and value last) and reads them back in the others,
; in a loop; missing arguments read as undefined; writes into an array
; argument, which stay the callee's own;
; returns from inside with-blocks (the early popenv, then ret or exit), and
; script_execute's argument count.
.game name="vm_argument_writes" width=64 height=64

.include "../../lib/say.inc"

; scr_twice(a, b): doubles a and b in place through different forms, then
; returns a + b read through other forms
.script scr_twice args=2
    push.v arg.0
    pushi.e 2
    mul.i.v
    pop.v.v self.argument0
    pushi.e 1
    push.v builtin.argument[]
    pushi.e 2
    mul.i.v
    pop.v.v arg.1
    push.v builtin.argument0
    push.v self.argument1
    add.v.v
    ret.v

; scr_count_in_loop(n): counts argument0 down to 0 in place, summing it
.script scr_count_in_loop args=1
    pushi.e 0
    pop.v.i local.s
cl_top:
    push.v arg.0
    pushi.e 0
    cmp.i.v gt
    bf cl_done
    push.v local.s
    push.v self.argument0
    add.v.v
    pop.v.v local.s
    pushi.e 0
    push.v arg.0
    pushi.e 1
    sub.i.v
    conv.v.v
    pop.i.v builtin.argument[]
    b cl_top
cl_done:
    push.v local.s
    push.v arg.0
    add.v.v
    ret.v

; scr_find(tag): the tag of the first instance of obj_item whose tag is the
; argument, returned from inside the with-block
.script scr_find args=1
    push.i obj_item
    pushenv f_end
f_start:
    push.v self.tag
    push.v arg.0
    cmp.v.v eq
    bf f_end
    push.v self.tag
    pop.v.v local.r
    popenv exit
    push.v local.r
    ret.v
f_end:
    popenv f_start
    push.s "none"
    conv.s.v
    ret.v

; scr_exit_in_with(): leaves a with-block by exit
.script scr_exit_in_with args=0
    push.i obj_item
    pushenv e_end
e_start:
    popenv exit
    exit.i
e_end:
    popenv e_start
    push.s "not left"
    conv.s.v
    ret.v

; scr_touch(array): writes element 0 through a local copy and through
; argument0 itself; neither reaches the caller's array (copy on write)
.script scr_touch args=1
    push.v self.argument0
    pop.v.v local.a
    push.i 99
    conv.i.v
    pushi.e 0
    pop.v.v local.a[]
    push.i 98
    conv.i.v
    pushi.e 1
    pop.v.v self.argument0[]
    pushi.e 0
    push.v local.a[]
    pushi.e 1
    push.v builtin.argument0[]
    add.v.v
    ret.v

; callees of two arguments that begin by copying the second into a local,
; called with fewer: the missing argument reads undefined in every form
.script scr_two_self args=2
    push.v self.argument1
    pop.v.v local.b
    push.v local.b
    ret.v
.script scr_two_arg args=2
    push.v arg.1
    pop.v.v local.b
    push.v local.b
    ret.v
.script scr_two_pushb args=2
    pushb.v argument1
    pop.v.v local.b
    push.v local.b
    ret.v

.script scr_count_args args=3
    push.v builtin.argument_count
    ret.v

.object obj_item

.object obj_main
.event create
    push.s "main"
    pop.v.s self.tag
    pushi.e 0
    pop.v.i local.i
    pushi.e 0
    pop.v.i local.t
tw_loop:
    push.v local.i
    push.v local.i
    pushi.e 1
    add.i.v
    call.i scr_twice, 2
    push.v local.t
    add.v.v
    pop.v.v local.t
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt tw_loop
    push.v local.t
    push.s "sum of twice(i + 1, i) "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 10
    conv.i.v
    call.i scr_count_in_loop, 1
    push.s "count down from 10 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "t2"
    conv.s.v
    call.i scr_find, 1
    push.s "found "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "t9"
    conv.s.v
    call.i scr_find, 1
    push.s "not found "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i scr_exit_in_with, 0
    push.s "exit in with "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.tag
    push.s "self after the calls "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    pop.v.v self.arr[]
    pushi.e 2
    conv.i.v
    pushi.e 1
    pop.v.v self.arr[]
    push.v self.arr
    call.i scr_touch, 1
    push.s "the callee sees 99 + 98: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.arr
    push.s "the caller's array "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a value lies under the single argument, where a second one would be
    push.s "under"
    conv.s.v
    push.s "first"
    conv.s.v
    call.i scr_two_self, 1
    push.s "self.argument1 of a one-argument call "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "first"
    conv.s.v
    call.i scr_two_pushb, 1
    push.s "push.b argument1 of a one-argument call "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i scr_two_arg
    conv.i.v
    call.i script_execute, 1
    push.s "arg.1 of a call through script_execute without arguments "
    conv.s.v
    call.i scr_say, 2
    popz.v
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    push.i scr_count_args
    conv.i.v
    call.i script_execute, 3
    push.s "script_execute argument_count "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_item 0 0
.instancecode
    push.s "t1"
    pop.v.s self.tag
.instance obj_item 0 0
.instancecode
    push.s "t2"
    pop.v.s self.tag
.instance obj_item 0 0
.instancecode
    push.s "t3"
    pop.v.s self.tag
.instance obj_main 0 0
