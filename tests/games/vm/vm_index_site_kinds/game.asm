; Indexed variable reads and writes where one instruction site sees
; something different on every pass: one element-write site aimed at two
; instances by a selector taken from the stack, one of them holding the
; array and the other a copy that shares it (writes through the holder are
; seen by both, the first write through the copy gives it rows of its
; own); one read site over instance ids and an object index; index values
; of every kind turned into the int32 index (a negative fraction, a digit
; text, true, an int64 whose low 32 bits are small); 2-D rows of
; different lengths written from one site by row * 32000 + column; the
; element form on an array value, read by real keys and written while the
; array has one holder and then two; and one read site whose variable
; holds an array and then a number, which ends the game. Played with -noerrors, so no dialog is shown.
.game name="vm_index_site_kinds" width=64 height=48

.include "../../lib/say.inc"

.include "../../lib/say2.inc"

.object obj_holder
.event create
    push.d 0
    pop.v.d self.tag

.object obj_main
.event create
    ; the first holder's array, written element by element
    pushi.e 0
    pop.v.i local.i
fill:
    push.v local.i
    push.i 100001
    push.v local.i
    conv.v.i
    pop.v.v stack.arr[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 3
    cmp.i.v lt
    bt fill
    ; the second holder shares it
    push.v 100001.arr
    pop.v.v 100002.arr
    ; one write site: even passes the holder, odd passes the copy
    pushi.e 0
    pop.v.i local.i
share_loop:
    push.v local.i
    push.d 100
    add.d.v
    push.v local.i
    conv.v.i
    pushi.e 1
    and.i.i
    push.i 100001
    add.i.i
    push.v local.i
    conv.v.i
    pop.v.v stack.arr[]
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt share_loop
    push.v 100001.arr
    push.s "holder "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v 100002.arr
    push.s "copy "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; one read site over selectors: ids of both holders and the object
    ; index (its first instance)
    push.i 100001
    conv.i.v
    pushi.e 0
    pop.v.v self.sel[]
    push.i 100002
    conv.i.v
    pushi.e 1
    pop.v.v self.sel[]
    push.i obj_holder
    conv.i.v
    pushi.e 2
    pop.v.v self.sel[]
    push.i 100002
    conv.i.v
    pushi.e 3
    pop.v.v self.sel[]
    pushi.e 0
    pop.v.i local.i
sel_loop:
    push.v local.i
    conv.v.i
    push.v self.sel[]
    conv.v.i
    push.v local.i
    conv.v.i
    push.v stack.arr[]
    push.v local.i
    push.s "read "
    conv.s.v
    call.i scr_say2, 3
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt sel_loop

    ; index values of every kind, converted to int32 at one site
    push.d 10
    conv.d.v
    pushi.e 0
    pop.v.v local.a[]
    push.d 20
    conv.d.v
    pushi.e 1
    pop.v.v local.a[]
    push.d 30
    conv.d.v
    pushi.e 2
    pop.v.v local.a[]
    push.d -0.5
    conv.d.v
    pushi.e 0
    pop.v.v self.ix[]
    push.d 1.9
    conv.d.v
    pushi.e 1
    pop.v.v self.ix[]
    push.s "2"
    conv.s.v
    pushi.e 2
    pop.v.v self.ix[]
    push.b true
    conv.b.v
    pushi.e 3
    pop.v.v self.ix[]
    push.l 4294967298
    conv.l.v
    pushi.e 4
    pop.v.v self.ix[]
    push.d 2.999
    conv.d.v
    pushi.e 5
    pop.v.v self.ix[]
    pushi.e 0
    pop.v.i local.i
ix_loop:
    push.v local.i
    conv.v.i
    push.v self.ix[]
    conv.v.i
    push.v local.a[]
    push.v local.i
    push.s "index kind "
    conv.s.v
    call.i scr_say2, 3
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 6
    cmp.i.v lt
    bt ix_loop

    ; 2-D rows of lengths 1, 2 and 3 from one write site, the index made
    ; by real arithmetic; the loop tested at the bottom
    pushi.e 0
    pop.v.i local.r
row_loop:
    pushi.e 0
    pop.v.i local.c
col_loop:
    push.v local.r
    push.d 10
    mul.d.v
    push.v local.c
    add.v.v
    push.v local.r
    push.d 32000
    mul.d.v
    push.v local.c
    add.v.v
    conv.v.i
    pop.v.v self.g[]
    push.v local.c
    pushi.e 1
    add.i.v
    pop.v.v local.c
    push.v local.c
    push.v local.r
    cmp.v.v le
    bt col_loop
    push.v local.r
    pushi.e 1
    add.i.v
    pop.v.v local.r
    push.v local.r
    pushi.e 3
    cmp.i.v lt
    bt row_loop
    push.v self.g
    push.s "rows "
    conv.s.v
    call.i scr_say, 2
    popz.v
    ; a copy of the rows written at [1,5] grows its own row 1
    push.v self.g
    pop.v.v self.h
    push.d 99
    conv.d.v
    push.i 32005
    pop.v.v self.h[]
    push.v self.g
    push.s "rows kept "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.h
    push.s "rows grown "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; the element form on an array value: one read site over real keys
    ; (truncated toward zero) and true
    push.d -0.5
    conv.d.v
    pushi.e 0
    pop.v.v self.kx[]
    push.d 1.9
    conv.d.v
    pushi.e 1
    pop.v.v self.kx[]
    push.b true
    conv.b.v
    pushi.e 2
    pop.v.v self.kx[]
    push.d 2.999
    conv.d.v
    pushi.e 3
    pop.v.v self.kx[]
    pushi.e 0
    pop.v.i local.i
key_loop:
    push.v local.i
    conv.v.i
    push.v self.kx[]
    push.v local.a
    push.v keyval.k
    push.v local.i
    push.s "element by key "
    conv.s.v
    call.i scr_say2, 3
    popz.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 4
    cmp.i.v lt
    bt key_loop
    ; one element write site by key: with one holder the write is seen; once
    ; a second variable shares the array it goes to a copy nobody keeps
    push.d 1
    conv.d.v
    pushi.e 0
    pop.v.v self.kw[]
    push.d 2
    conv.d.v
    pushi.e 1
    pop.v.v self.kw[]
    pushi.e 0
    pop.v.i local.i
key_write:
    push.v local.i
    push.d 100
    add.d.v
    push.v local.i
    push.v self.kw
    pop.v.v keyval.k
    push.v self.kw
    pop.v.v self.kw2
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 2
    cmp.i.v lt
    bt key_write
    push.v self.kw
    push.s "written by key "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.kw2
    push.s "its sharer "
    conv.s.v
    call.i scr_say, 2
    popz.v

    ; one read site: the variable holds an array, then a number
    push.v local.a
    pop.v.v local.v
    pushi.e 0
    pop.v.i local.i
kind_loop:
    pushi.e 1
    push.v local.v[]
    push.v local.i
    push.s "element 1 of pass "
    conv.s.v
    call.i scr_say2, 3
    popz.v
    push.d 5
    pop.v.d local.v
    push.v local.i
    pushi.e 1
    add.i.v
    pop.v.v local.i
    push.v local.i
    pushi.e 2
    cmp.i.v lt
    bt kind_loop
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v

.room rm_main width=64 height=48
.instance obj_holder 0 0 id=100001
.instance obj_holder 0 0 id=100002
.instance obj_main 0 0 id=100003
