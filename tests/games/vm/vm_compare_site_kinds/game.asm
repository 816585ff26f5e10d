; One ==, one != and one < site comparing two variables, run from a loop
; whose operands change kind on every pass: numbers within and beyond the
; epsilon, a text that is no number against 0 (equal, without a report),
; texts by their bytes, undefined against 0 and against undefined, 0.7
; against a true variable (which counts as the number 1, so below it), one
; array against itself and against another, NaN against NaN (false for
; every kind, != included), int64 against a text (equal), a true variable
; against "true" (1 against a text that is no number, so unequal). The
; last pass asks whether a text that is no number is below 0, which
; reports it and ends the game. Played with -noerrors, so no dialog is
; shown.
.game name="vm_compare_site_kinds" width=64 height=48

.include "../../lib/say.inc"

; scr_pair(i, l, r): stores the pair at i
.script scr_pair args=3
    push.v arg.1
    push.v arg.0
    conv.v.i
    pop.v.v self.l[]
    push.v arg.2
    push.v arg.0
    conv.v.i
    pop.v.v self.r[]
    pushi.e 0
    conv.i.v
    ret.v

.object obj_main
.event create
    call.i ds_map_create, 0
    pop.v.v self.m
    push.s "none"
    conv.s.v
    push.v self.m
    call.i ds_map_find_value, 2
    pop.v.v self.undef
    push.d 1
    conv.d.v
    pushi.e 0
    pop.v.v self.a1[]
    push.d 1
    conv.d.v
    pushi.e 0
    pop.v.v self.a2[]
    push.d 0
    push.d 0
    div.d.d
    conv.d.v
    pop.v.v self.nan

    push.d 1
    conv.d.v
    push.d 1.000001
    conv.d.v
    push.d 0
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.d 1
    conv.d.v
    push.d 1.0001
    conv.d.v
    push.d 1
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.d 0
    conv.d.v
    push.s "abc"
    conv.s.v
    push.d 2
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.s "a"
    conv.s.v
    push.s "b"
    conv.s.v
    push.d 3
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.s "ab"
    conv.s.v
    push.s "a"
    conv.s.v
    push.d 4
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.d 0
    conv.d.v
    push.v self.undef
    push.d 5
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.v self.undef
    push.v self.undef
    push.d 6
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.b true
    conv.b.v
    push.d 0.7
    conv.d.v
    push.d 7
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.v self.a1
    push.v self.a1
    push.d 8
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.v self.a2
    push.v self.a1
    push.d 9
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.v self.nan
    push.v self.nan
    push.d 10
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.s "5"
    conv.s.v
    push.l 5
    conv.l.v
    push.d 11
    conv.d.v
    call.i scr_pair, 3
    popz.v
    push.s "true"
    conv.s.v
    push.b true
    conv.b.v
    push.d 12
    conv.d.v
    call.i scr_pair, 3
    popz.v

    pushi.e 0
    pop.v.i local.i
pass:
    push.s "pair "
    conv.s.v
    push.v local.i
    call.i string, 1
    add.v.v
    push.s ": eq "
    conv.s.v
    add.v.v
    push.v local.i
    conv.v.i
    push.v self.l[]
    push.v local.i
    conv.v.i
    push.v self.r[]
    cmp.v.v eq
    conv.b.v
    call.i string, 1
    add.v.v
    push.s " ne "
    conv.s.v
    add.v.v
    push.v local.i
    conv.v.i
    push.v self.l[]
    push.v local.i
    conv.v.i
    push.v self.r[]
    cmp.v.v ne
    conv.b.v
    call.i string, 1
    add.v.v
    pop.v.v local.line
    ; < only where the texts are numbers or both sides texts, and not for two
    ; arrays (their order is the order of their addresses)
    push.v local.i
    pushi.e 2
    cmp.i.v eq
    bt show
    push.v local.i
    pushi.e 9
    cmp.i.v eq
    bt show
    push.v local.i
    pushi.e 12
    cmp.i.v eq
    bt show
    push.v local.line
    push.s " lt "
    conv.s.v
    add.v.v
    push.v local.i
    conv.v.i
    push.v self.l[]
    push.v local.i
    conv.v.i
    push.v self.r[]
    cmp.v.v lt
    conv.b.v
    call.i string, 1
    add.v.v
    pop.v.v local.line
show:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 13
    cmp.i.v lt
    bt pass
    ; "abc" < 0
    push.d 2
    conv.d.v
    conv.v.i
    push.v self.l[]
    push.d 2
    conv.d.v
    conv.v.i
    push.v self.r[]
    cmp.v.v lt
    conv.b.v
    push.s "abc < 0 "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "after the report"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_main 0 0
