; Particle systems in a room made of layers, with a fixed seed: two types
; (a disk fading from red to blue, an additive green square), a sprite type,
; a system on the "Fx" layer with an emitter that bursts into an ellipse and
; streams, a system placed by depth behind the instances, and a star effect
; above everything. The third frame is saved and compared; the counts show
; the stream adding one particle per update.
.game name="particles_layers" width=64 height=64 major=2 fps=30

.sprite spr_box fill=0xFFFFFF00 width=6 height=6 xorigin=3 yorigin=3
.sprite spr_block fill=0xFF808080 width=12 height=12 xorigin=0 yorigin=0

.object obj_block sprite=spr_block

.object obj_ctrl
.event create
    pushi.e 0
    pop.v.i self.frames
    pushi.e 3
    conv.i.v
    call.i random_set_seed, 1
    popz.v
    call.i part_type_create, 0
    pop.v.v self.t1
    pushi.e 1
    conv.i.v
    push.v self.t1
    call.i part_type_shape, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 0.15
    conv.d.v
    push.d 0.15
    conv.d.v
    push.v self.t1
    call.i part_type_size, 5
    popz.v
    push.i 16711680
    conv.i.v
    pushi.e 255
    conv.i.v
    push.v self.t1
    call.i part_type_colour2, 3
    popz.v
    pushi.e 20
    conv.i.v
    pushi.e 20
    conv.i.v
    push.v self.t1
    call.i part_type_life, 3
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.v self.t1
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
    push.v self.t1
    call.i part_type_direction, 5
    popz.v
    call.i part_type_create, 0
    pop.v.v self.t2
    pushi.e 2
    conv.i.v
    push.v self.t2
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
    push.v self.t2
    call.i part_type_size, 5
    popz.v
    push.i 65280
    conv.i.v
    push.v self.t2
    call.i part_type_colour1, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.t2
    call.i part_type_blend, 2
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 100
    conv.i.v
    push.v self.t2
    call.i part_type_life, 3
    popz.v
    call.i part_type_create, 0
    pop.v.v self.t3
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e spr_box
    conv.i.v
    push.v self.t3
    call.i part_type_sprite, 5
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 100
    conv.i.v
    push.v self.t3
    call.i part_type_life, 3
    popz.v
    push.s "missing layer: "
    conv.s.v
    pushi.e 0
    conv.i.v
    push.s "Missing"
    conv.s.v
    call.i part_system_create_layer, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.s "Fx"
    conv.s.v
    call.i part_system_create_layer, 2
    pop.v.v self.ps
    push.v self.ps
    call.i part_emitter_create, 1
    pop.v.v self.em
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.d 24.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 24.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.v self.em
    push.v self.ps
    call.i part_emitter_region, 8
    popz.v
    pushi.e 10
    conv.i.v
    push.v self.t1
    push.v self.em
    push.v self.ps
    call.i part_emitter_burst, 4
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.t2
    push.v self.em
    push.v self.ps
    call.i part_emitter_stream, 4
    popz.v
    pushi.e 3
    conv.i.v
    push.v self.t2
    push.d 16.0
    conv.d.v
    push.d 48.0
    conv.d.v
    push.v self.ps
    call.i part_particles_create, 5
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.t3
    push.d 52.0
    conv.d.v
    push.d 52.0
    conv.d.v
    push.v self.ps
    call.i part_particles_create, 5
    popz.v
    call.i part_system_create, 0
    pop.v.v self.ps2
    push.d 100.0
    conv.d.v
    push.v self.ps2
    call.i part_system_depth, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.i 65535
    conv.i.v
    push.v self.t1
    push.d 48.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.v self.ps2
    call.i part_particles_create_colour, 6
    popz.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 40.0
    conv.d.v
    push.d 40.0
    conv.d.v
    pushi.e 6
    conv.i.v
    call.i effect_create_above, 5
    popz.v
    push.s "particles at the start: "
    conv.s.v
    push.v self.ps
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "on the Fx layer: "
    conv.s.v
    push.v self.ps
    call.i part_system_get_layer, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i part_system_create, 0
    pop.v.v self.gone
    push.v self.gone
    call.i part_system_destroy, 1
    popz.v
    push.s "emitter of a destroyed system: "
    conv.s.v
    push.v self.gone
    call.i part_emitter_create, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "count of a destroyed system: "
    conv.s.v
    push.v self.gone
    call.i part_particles_count, 1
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
    push.s "particles after two updates: "
    conv.s.v
    push.v self.ps
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "behind the instances: "
    conv.s.v
    push.v self.ps2
    call.i part_particles_count, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "layer move result: "
    conv.s.v
    push.s "Fx"
    conv.s.v
    push.v self.ps2
    call.i part_system_layer, 2
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    push.s "moved to the Fx layer: "
    conv.s.v
    push.v self.ps2
    call.i part_system_get_layer, 1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main width=64 height=64 colour=0 showcolour=1 speed=30
.layer Fx assets depth=-100 id=5
.layer Inst instances depth=0
.instance obj_ctrl 0 0
.instance obj_block 20 20
.layer Back background depth=200 sprite=-1 colour=0xFF202040
