; A small game for the loader's tests: header fields, room order, options,
; a script, objects with a parent, a time line and global-initialisation code.
.game name="loader_e2e" display="Loader Game" project="loaderproj" config="Default" id=77 width=320 height=200 major=2 bytecode=17 fps=50 port=6600
.options cursor=1 sleepmargin=4 drawcolour=0xFF0000
.constant Speed "30"
.roomorder rm_b rm_a

.script scr_add args=2
    push.v arg.0
    push.v arg.1
    add.v.v
    ret.v

.object obj_base
.event create
    pushi.e 1
    pop.v.i self.hp
.event step
    push.v self.hp
    pushi.e 1
    add.i.v
    pop.v.v self.hp
.event alarm 3
    push.v global.total
    pop.v.v self.hp

.object obj_child parent=obj_base
.event step
    push.v global.total
    call.i show_debug_message, 1
    popz.v

.timeline tl_intro
.moment 0
    pushi.e 0
    pop.v.i global.total
.moment 30
    push.v self.hp
    push.v global.total
    call.i scr_add, 2
    popz.v

.room rm_a
.room rm_b

.globalinit
    pushi.e 5
    pop.v.i global.total
