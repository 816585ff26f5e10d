; Liquid particles drawn with a sprite, plain and transformed, saved with
; screen_save and compared with the expected image. The world has no gravity
; and the particles lie far apart, so they stay where they were made.
; Row y 12 (category 1): plain draws in each particle's own colour; the
; powder particle there is left out by a type mask of 0. Row y 36 (category 2):
; scaled, turned and tinted half-transparent yellow. Row y 52 (category 3):
; scaled and tinted, not turned. Particle data of one particle is copied to a
; buffer with and without the selection argument.
.game name="physics_particles_draw" width=64 height=64

.sprite spr_dot fill=0xFFFFFFFF width=4 height=4 xorigin=1 yorigin=1

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.t
    push.d 2.0
    conv.d.v
    call.i physics_particle_set_radius, 1
    popz.v
    push.i 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 65280
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 1
    conv.i.v
    push.d 0.5
    conv.d.v
    push.i 16711680
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 56.0
    conv.d.v
    push.i 64
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 2
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 2
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 65280
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 3
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 16711680
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 52.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 3
    conv.i.v
    push.d 1.0
    conv.d.v
    push.i 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 52.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.i 0
    conv.i.v
    call.i physics_particle_create, 8
    popz.v
    push.i 1
    conv.i.v
    push.i 0
    conv.i.v
    push.i 64
    conv.i.v
    call.i buffer_create, 3
    pop.v.v self.buf
.event step
    push.v self.t
    pushi.e 1
    add.i.v
    pop.v.v self.t
    push.v self.t
    pushi.e 2
    cmp.i.v eq
    bf not2
    push.i 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.i -1
    conv.i.v
    push.i spr_dot
    conv.i.v
    push.i 1
    conv.i.v
    push.i 0
    conv.i.v
    call.i physics_particle_draw, 4
    popz.v
    push.d 0.5
    conv.d.v
    push.i 65535
    conv.i.v
    push.d 30.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.i 0
    conv.i.v
    push.i spr_dot
    conv.i.v
    push.i 2
    conv.i.v
    push.i 0
    conv.i.v
    call.i physics_particle_draw_ext, 9
    popz.v
    push.d 1.0
    conv.d.v
    push.i 65535
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.i 0
    conv.i.v
    push.i spr_dot
    conv.i.v
    push.i 3
    conv.i.v
    push.i 0
    conv.i.v
    call.i physics_particle_draw_ext, 9
    popz.v
    push.s "particles.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.v self.buf
    push.i 1
    conv.i.v
    call.i physics_particle_get_data_particle, 2
    popz.v
    push.i 5
    conv.i.v
    push.i 0
    conv.i.v
    push.v self.buf
    call.i buffer_peek, 3
    push.s "without a selection "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i 2
    conv.i.v
    push.v self.buf
    push.i 1
    conv.i.v
    call.i physics_particle_get_data_particle, 3
    popz.v
    push.i 8
    conv.i.v
    push.i 0
    conv.i.v
    push.v self.buf
    call.i buffer_peek, 3
    push.s "particle 1 x "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not2:

.room rm_main width=64 height=64 speed=30 physics=1 gravityx=0 gravityy=0 metres=0.1
.instance obj_ctrl 0 0
