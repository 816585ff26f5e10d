; A lit, textured block with fog through a perspective camera, and a model
; of shapes saved to a file, loaded back and drawn with a point light, each
; drawn into a surface with depth testing and saved as an image.
.game name="d3d_scene" width=64 height=64

.sprite spr_checker "checker.png"

; scr_show(label, value): prints the label followed by the value
.include "../../lib/show.inc"

.object obj_scene
.event create
    pushi.e 0
    conv.i.v
    push.i spr_checker
    conv.i.v
    call.i sprite_get_texture, 2
    pop.v.v self.tex
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s1
    pushi.e 64
    conv.i.v
    pushi.e 64
    conv.i.v
    call.i surface_create, 2
    pop.v.v self.s2
    call.i d3d_model_create, 0
    pop.v.v self.m
    pushi.e 16
    conv.i.v
    pushi.e 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -30.0
    conv.d.v
    push.v self.m
    call.i d3d_model_cylinder, 11
    popz.v
    pushi.e 16
    conv.i.v
    pushi.e 1
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.d 15.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -5.0
    conv.d.v
    push.v self.m
    call.i d3d_model_cone, 11
    popz.v
    pushi.e 16
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d -8.0
    conv.d.v
    push.d -8.0
    conv.d.v
    push.d 14.0
    conv.d.v
    push.v self.m
    call.i d3d_model_ellipsoid, 10
    popz.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.d -10.0
    conv.d.v
    push.d -40.0
    conv.d.v
    push.d -40.0
    conv.d.v
    push.v self.m
    call.i d3d_model_floor, 9
    popz.v
    pushi.e 4
    conv.i.v
    push.v self.m
    call.i d3d_model_primitive_begin, 2
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d -40.0
    conv.d.v
    push.v self.m
    call.i d3d_model_vertex_normal_colour, 9
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 255
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d -20.0
    conv.d.v
    push.v self.m
    call.i d3d_model_vertex_normal_colour, 9
    popz.v
    push.d 1.0
    conv.d.v
    push.i 65535
    conv.i.v
    push.d 0.0
    conv.d.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 35.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d -30.0
    conv.d.v
    push.v self.m
    call.i d3d_model_vertex_normal_colour, 9
    popz.v
    push.v self.m
    call.i d3d_model_primitive_end, 1
    popz.v
    push.s "scene.d3d"
    conv.s.v
    push.v self.m
    call.i d3d_model_save, 2
    popz.v
    call.i d3d_model_create, 0
    pop.v.v self.m2
    push.s "scene.d3d"
    conv.s.v
    push.v self.m2
    call.i d3d_model_load, 2
    push.s "load saved model: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "missing.d3d"
    conv.s.v
    push.v self.m2
    call.i d3d_model_load, 2
    push.s "load missing model: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 256
    conv.i.v
    call.i buffer_create, 3
    pop.v.v self.b
    push.v self.b
    push.v self.m2
    call.i d3d_model_save_buffer, 2
    popz.v
    call.i d3d_model_create, 0
    pop.v.v self.m3
    push.v self.b
    push.v self.m3
    call.i d3d_model_load_buffer, 2
    popz.v
    pushi.e 11
    conv.i.v
    push.v self.b
    call.i buffer_read, 2
    push.s "buffer first line: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.b
    call.i buffer_seek, 3
    popz.v
    push.i 16777215
    conv.i.v
    push.d -1.0
    conv.d.v
    push.d 0.5
    conv.d.v
    push.d 1.0
    conv.d.v
    pushi.e 0
    conv.i.v
    call.i draw_light_define_direction, 5
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_light_get, 1
    push.s "light 0: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 90.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i matrix_build, 9
    pop.v.v self.mb
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.mb
    call.i matrix_transform_vertex, 4
    push.s "transformed: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 140
    conv.i.v
    pushi.e 60
    conv.i.v
    push.i 8421504
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i d3d_set_fog, 4
    popz.v
    call.i gpu_get_fog, 0
    push.s "fog: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i d3d_set_fog, 4
    popz.v
.event step
    push.v self.s1
    call.i surface_set_target, 1
    popz.v
    push.i 2101264
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i d3d_start, 0
    popz.v
    push.d 1000.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 70.0
    conv.d.v
    push.d -50.0
    conv.d.v
    push.d 60.0
    conv.d.v
    call.i d3d_set_projection_ext, 13
    popz.v
    pushi.e 140
    conv.i.v
    pushi.e 60
    conv.i.v
    push.i 8421504
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i d3d_set_fog, 4
    popz.v
    pushi.e 1
    conv.i.v
    call.i d3d_set_lighting, 1
    popz.v
    push.i 3158064
    conv.i.v
    call.i d3d_light_define_ambient, 1
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i d3d_light_enable, 2
    popz.v
    push.i 16777215
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.v self.tex
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d -20.0
    conv.d.v
    push.d -20.0
    conv.d.v
    push.d -20.0
    conv.d.v
    call.i d3d_draw_block, 9
    popz.v
    pushi.e 0
    conv.i.v
    call.i d3d_set_lighting, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    call.i d3d_set_fog, 4
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    pushi.e -1
    conv.i.v
    push.d -20.5
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d -21.0
    conv.d.v
    push.d -60.0
    conv.d.v
    push.d -60.0
    conv.d.v
    call.i d3d_draw_block, 9
    popz.v
    call.i d3d_end, 0
    popz.v
    call.i surface_reset_target, 0
    popz.v
    push.s "block.png"
    conv.s.v
    push.v self.s1
    call.i surface_save, 2
    popz.v
    push.v self.s2
    call.i surface_set_target, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    call.i d3d_start, 0
    popz.v
    push.d 1000.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d -90.0
    conv.d.v
    push.d 0.0
    conv.d.v
    call.i d3d_set_projection_ext, 13
    popz.v
    pushi.e 1
    conv.i.v
    call.i d3d_set_lighting, 1
    popz.v
    push.i 2105376
    conv.i.v
    call.i d3d_light_define_ambient, 1
    popz.v
    push.i 4243711
    conv.i.v
    push.d 120.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d -40.0
    conv.d.v
    push.d 0.0
    conv.d.v
    pushi.e 1
    conv.i.v
    call.i d3d_light_define_point, 6
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    call.i d3d_light_enable, 2
    popz.v
    push.i 12632256
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.v self.tex
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.m3
    call.i d3d_model_draw, 5
    popz.v
    pushi.e 0
    conv.i.v
    call.i d3d_set_lighting, 1
    popz.v
    call.i d3d_end, 0
    popz.v
    call.i surface_reset_target, 0
    popz.v
    push.s "shapes.png"
    conv.s.v
    push.v self.s2
    call.i surface_save, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_scene width=64 height=64 speed=30
.instance obj_scene 0 0
