; One named read site, one keyed read site and one named write site in an
; event's own loop, each pass handed an object of a layout never seen
; before (a name made from the pass number, before or after p), which is
; dropped at once; garbage of other new layouts is made in the same loop,
; so the collector frees the objects and layouts the sites last saw while
; the event runs. Each pass must read and write its own object's p.
.game name="objmodel_site_layouts_collected" width=64 height=64 objectmodel=1
.object obj_main
.event create
.local ci r o line k
    push.s ""
    conv.s.v
    pop.v.v local.line
    push.s "p"
    conv.s.v
    pop.v.v local.k
    push.d 0
    conv.d.v
    pop.v.v local.r
rl:
    push.v local.r
    push.d 8
    conv.d.v
    cmp.v.v objlt
    bf rd
    ; o = {["f" + r]: 1, p: r * 10 + 1} when r is even, {p: r * 10 + 1, ["f" + r]: 1} when odd,
    ; read by one named and one keyed site, then dropped
    push.v local.r
    push.d 2
    conv.d.v
    mod.v.v mode=1
    push.d 0
    conv.d.v
    cmp.v.v objseq
    bf odd
    push.v local.r
    push.d 10
    conv.d.v
    mul.v.v mode=1
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "p"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "f"
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i "@@NewObject@@", 4
    pop.v.v local.o
    b made
odd:
    push.d 1
    conv.d.v
    push.s "f"
    conv.s.v
    push.v local.r
    add.v.v mode=1
    push.v local.r
    push.d 10
    conv.d.v
    mul.v.v mode=1
    push.d 1
    conv.d.v
    add.v.v mode=1
    push.s "p"
    conv.s.v
    call.i "@@NewObject@@", 4
    pop.v.v local.o
made:
    push.v local.line
    push.v local.o
    push.v objval.p
    add.v.v mode=1
    push.s "/"
    conv.s.v
    add.v.v mode=1
    push.v local.k
    push.v local.o
    push.v keyval.k
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    push.v local.r
    push.d 100
    conv.d.v
    add.v.v mode=1
    push.v local.o
    pop.v.v objval.p
    push.v local.line
    push.v local.o
    push.v objval.p
    add.v.v mode=1
    push.s " "
    conv.s.v
    add.v.v mode=1
    pop.v.v local.line
    call.i "@@Null@@", 0
    pop.v.v local.o
    push.d 0
    conv.d.v
    pop.v.v local.ci
g1_loop:
    push.v local.ci
    push.d 110000
    conv.d.v
    cmp.v.v objlt
    bf g1_done
    push.v local.ci
    push.s "x"
    conv.s.v
    push.v local.ci
    push.d 13
    conv.d.v
    mod.v.v mode=1
    add.v.v mode=1
    push.v local.ci
    push.s "y"
    conv.s.v
    push.v local.r
    add.v.v mode=1
    call.i "@@NewObject@@", 4
    popz.v
    push.v local.ci
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.ci
    b g1_loop
g1_done:
    push.v local.r
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.r
    b rl
rd:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v
.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
