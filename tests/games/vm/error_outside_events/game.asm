; An error raised where no event runs (a particle type that spawns its own
; type each step, reported from the particle pass) is a non-fatal report
; under the plain header of the current-event record, never under the
; shader-compilation header; the game goes on. Between events the record
; holds no event type and, as the room's instances were built, the object
; of the last one.
.game name="error_outside_events" width=64 height=64

.object obj_ctrl
.event create
    call.i part_system_create, 0
    pop.v.v self.ps
    call.i part_type_create, 0
    pop.v.v self.pt
    ; life 2: the particle spawns once, in its first step, then dies
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.pt
    call.i part_type_life, 3
    popz.v
    push.v self.pt
    pushi.e 1
    conv.i.v
    push.v self.pt
    call.i part_type_step, 3
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.pt
    pushi.e 10
    conv.i.v
    pushi.e 10
    conv.i.v
    push.v self.ps
    call.i part_particles_create, 5
    popz.v
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf going_on
    push.s "the game goes on"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
going_on:

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
