; Particle systems in a room without layers, drawn by depth around an
; instance at depth 0: a system at depth 50 behind the block, one at -50 in
; front of it whose particles die into three others each, a system drawn only
; by its owner's draw event (automatic drawing off, moved by its position),
; and a ring effect below everything. Fixed seed; the third frame is saved.
.game name="particles_depth" width=64 height=64

.sprite spr_block fill=0xFF808080 width=24 height=24 xorigin=0 yorigin=0

.object obj_block sprite=spr_block depth=0

.object obj_ctrl depth=-10
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 11
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    call.i part_type_create, 0
    pop.v.v self.big
    pushi.e 5
    conv.i.v
    push.v self.big
    call.i part_type_shape, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 0.3
    conv.d.v
    push.d 0.3
    conv.d.v
    push.v self.big
    call.i part_type_size, 5
    popz.v
    pushi.e 255
    conv.i.v
    push.v self.big
    call.i part_type_colour1, 2
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 100
    conv.i.v
    push.v self.big
    call.i part_type_life, 3
    popz.v
    call.i part_type_create, 0
    pop.v.v self.child
    pushi.e 1
    conv.i.v
    push.v self.child
    call.i part_type_shape, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 0.1
    conv.d.v
    push.d 0.1
    conv.d.v
    push.v self.child
    call.i part_type_size, 5
    popz.v
    pushi.e 255
    conv.i.v
    pushi.e 255
    conv.i.v
    pushi.e 255
    conv.i.v
    pushi.e 255
    conv.i.v
    pushi.e 90
    conv.i.v
    pushi.e 80
    conv.i.v
    push.v self.child
    call.i part_type_colour_hsv, 7
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.child
    call.i part_type_speed, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 360
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.child
    call.i part_type_direction, 5
    popz.v
    pushi.e 50
    conv.i.v
    pushi.e 50
    conv.i.v
    push.v self.child
    call.i part_type_life, 3
    popz.v
    call.i part_type_create, 0
    pop.v.v self.dying
    pushi.e 2
    conv.i.v
    push.v self.dying
    call.i part_type_shape, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 0.2
    conv.d.v
    push.d 0.2
    conv.d.v
    push.v self.dying
    call.i part_type_size, 5
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.dying
    call.i part_type_life, 3
    popz.v
    push.v self.child
    pushi.e 3
    conv.i.v
    push.v self.dying
    call.i part_type_death, 3
    popz.v
    call.i part_system_create, 0
    pop.v.v self.back
    push.d 50.0
    conv.d.v
    push.v self.back
    call.i part_system_depth, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.big
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.v self.back
    call.i part_particles_create, 5
    popz.v
    call.i part_system_create, 0
    pop.v.v self.front
    push.d -50.0
    conv.d.v
    push.v self.front
    call.i part_system_depth, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.front
    call.i part_system_draw_order, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.big
    push.d 36.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.v self.front
    call.i part_particles_create, 5
    popz.v
    pushi.e 2
    conv.i.v
    push.v self.dying
    push.d 14.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.v self.front
    call.i part_particles_create, 5
    popz.v
    call.i part_system_create, 0
    pop.v.v self.own
    pushi.e 0
    conv.i.v
    push.v self.own
    call.i part_system_automatic_draw, 2
    popz.v
    push.d 40.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.own
    call.i part_system_position, 3
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16776960
    conv.i.v
    push.v self.big
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.v self.own
    call.i part_particles_create_colour, 6
    popz.v
    push.i 16777215
    conv.i.v
    pushi.e 2
    conv.i.v
    push.d 52.0
    conv.d.v
    push.d 52.0
    conv.d.v
    pushi.e 1
    conv.i.v
    call.i effect_create_below, 5
    popz.v
    push.s "type exists: "
    conv.s.v
    push.v self.dying
    call.i part_type_exists, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf done
    push.s "frame.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.s "front after the deaths: "
    conv.s.v
    push.v self.front
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "behind: "
    conv.s.v
    push.v self.back
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.v self.front
    call.i part_particles_clear, 1
    popz.v
    push.s "front cleared: "
    conv.s.v
    push.v self.front
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i effect_clear, 0
    popz.v
    push.s "system still exists: "
    conv.s.v
    push.v self.back
    call.i part_system_exists, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
done:
.event draw
    push.v self.own
    call.i part_system_drawit, 1
    popz.v

.room rm_main width=64 height=64 colour=0x402020 showcolour=1 speed=30
.instance obj_ctrl 0 0
.instance obj_block 20 20
