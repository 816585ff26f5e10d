; One typed add site and one typed sub site of two variables, run from a
; loop whose operands change kind on every pass: a number plus a text adds
; the text's number truncated toward zero (an int32 or int64 left adds its
; integer), two texts are joined, a bool counts as its number, a text
; number out of the int32 range adds -2147483648; sub converts the text
; whole. The last pass puts a text left of a number, which add refuses,
; ending the game. Played with -noerrors, so no dialog is shown.
.game name="vm_add_site_kinds" width=64 height=48

.include "../../lib/say.inc"

.object obj_main
.event create
    ; left operands l[i], right operands r[i]
    push.d 1.5
    conv.d.v
    pushi.e 0
    pop.v.v self.l[]
    push.s "2.9"
    conv.s.v
    pushi.e 0
    pop.v.v self.r[]
    push.s "ab"
    conv.s.v
    pushi.e 1
    pop.v.v self.l[]
    push.s "cd"
    conv.s.v
    pushi.e 1
    pop.v.v self.r[]
    push.d 2
    conv.d.v
    pushi.e 2
    pop.v.v self.l[]
    push.d 3
    conv.d.v
    pushi.e 2
    pop.v.v self.r[]
    push.l 5
    conv.l.v
    pushi.e 3
    pop.v.v self.l[]
    push.s "7.9"
    conv.s.v
    pushi.e 3
    pop.v.v self.r[]
    push.b true
    conv.b.v
    pushi.e 4
    pop.v.v self.l[]
    push.s "2.5"
    conv.s.v
    pushi.e 4
    pop.v.v self.r[]
    push.d -1
    conv.d.v
    pushi.e 5
    pop.v.v self.l[]
    push.s "-2.5"
    conv.s.v
    pushi.e 5
    pop.v.v self.r[]
    push.d 10
    conv.d.v
    pushi.e 6
    pop.v.v self.l[]
    push.s "1e10"
    conv.s.v
    pushi.e 6
    pop.v.v self.r[]
    push.l 4000000000
    conv.l.v
    pushi.e 7
    pop.v.v self.l[]
    push.l 4000000000
    conv.l.v
    pushi.e 7
    pop.v.v self.r[]
    push.s "x"
    conv.s.v
    pushi.e 8
    pop.v.v self.l[]
    push.d 1
    conv.d.v
    pushi.e 8
    pop.v.v self.r[]
    pushi.e 0
    pop.v.i local.i
pass:
    ; sub first (not for the two texts, which it cannot convert)
    push.v local.i
    pushi.e 1
    cmp.i.v eq
    bt add_only
    push.v local.i
    pushi.e 8
    cmp.i.v eq
    bt add_only
    push.v local.i
    conv.v.i
    push.v self.l[]
    push.v local.i
    conv.v.i
    push.v self.r[]
    sub.v.v
    push.s "sub "
    conv.s.v
    call.i scr_say, 2
    popz.v
add_only:
    push.v local.i
    conv.v.i
    push.v self.l[]
    push.v local.i
    conv.v.i
    push.v self.r[]
    add.v.v
    push.s "add "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 9
    cmp.i.v lt
    bt pass
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_main 0 0
