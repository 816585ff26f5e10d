; Primitives drawn in a step event, saved with screen_save and compared with
; expected images; draw_getpixel reads the drawn pixels back. The second
; scene draws with the draw alpha and the additive blend mode.
.game name="gfx_primitives" width=64 height=64

; scr_show(label, value): prints the label followed by the value
.include "../../lib/show.inc"

.object obj_draw
.event step
    ; primitives: filled and outline rectangles, lines, circles at precision 16,
    ; triangles, a gradient, a health bar and a script-built triangle
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 255
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 13.0
    conv.d.v
    push.d 13.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.i 65280
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.d 4.0
    conv.d.v
    push.d 18.0
    conv.d.v
    push.d 13.0
    conv.d.v
    push.d 27.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.i 16711680
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.d 4.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i draw_line, 4
    popz.v
    push.d 3.0
    conv.d.v
    push.d 9.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 9.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i draw_line_width, 5
    popz.v
    pushi.e 16
    conv.i.v
    call.i draw_set_circle_precision, 1
    popz.v
    push.i 65535
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 7.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i draw_circle, 4
    popz.v
    pushi.e 1
    conv.i.v
    push.d 7.0
    conv.d.v
    push.d 28.0
    conv.d.v
    push.d 28.0
    conv.d.v
    call.i draw_circle, 4
    popz.v
    push.i 16777215
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 36.0
    conv.d.v
    push.d 38.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 58.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 38.0
    conv.d.v
    call.i draw_triangle, 7
    popz.v
    pushi.e 1
    conv.i.v
    push.i 16711680
    conv.i.v
    push.i 65280
    conv.i.v
    pushi.e 255
    conv.i.v
    push.d 36.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 58.0
    conv.d.v
    push.d 24.0
    conv.d.v
    push.d 58.0
    conv.d.v
    call.i draw_triangle_colour, 10
    popz.v
    pushi.e 0
    conv.i.v
    push.i 16711680
    conv.i.v
    push.i 16711680
    conv.i.v
    pushi.e 255
    conv.i.v
    pushi.e 255
    conv.i.v
    push.d 59.0
    conv.d.v
    push.d 27.0
    conv.d.v
    push.d 42.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle_colour, 9
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i 65280
    conv.i.v
    pushi.e 255
    conv.i.v
    push.i 4210752
    conv.i.v
    push.d 50.0
    conv.d.v
    push.d 49.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 44.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i draw_healthbar, 11
    popz.v
    push.i 65280
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 4
    conv.i.v
    call.i draw_primitive_begin, 1
    popz.v
    push.d 53.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i draw_vertex, 2
    popz.v
    push.d 53.0
    conv.d.v
    push.d 59.0
    conv.d.v
    call.i draw_vertex, 2
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 255
    conv.i.v
    push.d 60.0
    conv.d.v
    push.d 32.0
    conv.d.v
    call.i draw_vertex_colour, 4
    popz.v
    call.i draw_primitive_end, 0
    popz.v
    push.s "primitives.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.d 8.0
    conv.d.v
    push.d 8.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "pixel in the red rectangle: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 13.0
    conv.d.v
    push.d 13.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "pixel at the rectangle's far corner: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 14.0
    conv.d.v
    push.d 14.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "pixel past the far corner: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; alpha and the additive blend mode over a grey ground; draw_clear ignores
    ; the draw alpha
    push.d 0.0
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
    push.i 8421504
    conv.i.v
    call.i draw_clear, 1
    popz.v
    push.d 0.5
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
    pushi.e 255
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 27.0
    conv.d.v
    push.d 27.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    push.d 1.0
    conv.d.v
    call.i draw_set_alpha, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i draw_set_blend_mode, 1
    popz.v
    push.i 3158064
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 27.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.d 36.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.d 27.0
    conv.d.v
    push.d 59.0
    conv.d.v
    push.d 16.0
    conv.d.v
    push.d 36.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_blend_mode, 1
    popz.v
    pushi.e 0
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 59.0
    conv.d.v
    push.d 27.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_rectangle, 5
    popz.v
    ; x -4 and width 36 save the 32 columns from 0
    pushi.e 32
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e -4
    conv.i.v
    push.s "blend_part.png"
    conv.s.v
    call.i screen_save_part, 5
    popz.v
    push.s "blend.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    push.d 10.0
    conv.d.v
    push.d 10.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "alpha pixel: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 8.0
    conv.d.v
    push.d 40.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "additive pixel once: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 20.0
    conv.d.v
    push.d 40.0
    conv.d.v
    call.i draw_getpixel, 2
    push.s "additive pixel twice: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 50.0
    conv.d.v
    push.d 50.0
    conv.d.v
    call.i draw_getpixel_ext, 2
    push.s "opaque ground with alpha: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; rounded rectangles, an arrow whose head is as long as the line, buttons,
    ; ellipses and points
    pushi.e 0
    conv.i.v
    call.i draw_clear, 1
    popz.v
    pushi.e 24
    conv.i.v
    call.i draw_set_circle_precision, 1
    popz.v
    push.i 65280
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 0
    conv.i.v
    push.d 17.0
    conv.d.v
    push.d 29.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i draw_roundrect, 5
    popz.v
    ; an outline argument of 0.5 draws the outline
    push.d 0.5
    conv.d.v
    push.d 6.0
    conv.d.v
    push.d 12.0
    conv.d.v
    push.d 17.0
    conv.d.v
    push.d 61.0
    conv.d.v
    push.d 2.0
    conv.d.v
    push.d 34.0
    conv.d.v
    call.i draw_roundrect_ext, 7
    popz.v
    push.i 16777215
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    push.d 40.0
    conv.d.v
    push.d 24.0
    conv.d.v
    push.d 14.0
    conv.d.v
    push.d 24.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i draw_arrow, 5
    popz.v
    push.d 5.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.d 29.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.d 18.0
    conv.d.v
    call.i draw_arrow, 5
    popz.v
    push.i 16711680
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.d 32.0
    conv.d.v
    push.d 47.0
    conv.d.v
    push.d 21.0
    conv.d.v
    push.d 34.0
    conv.d.v
    call.i draw_button, 5
    popz.v
    pushi.e 0
    conv.i.v
    push.d 32.0
    conv.d.v
    push.d 62.0
    conv.d.v
    push.d 21.0
    conv.d.v
    push.d 49.0
    conv.d.v
    call.i draw_button, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 255
    conv.i.v
    push.i 65535
    conv.i.v
    push.d 51.0
    conv.d.v
    push.d 29.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 2.0
    conv.d.v
    call.i draw_ellipse_colour, 7
    popz.v
    push.i 65280
    conv.i.v
    call.i draw_set_colour, 1
    popz.v
    pushi.e 1
    conv.i.v
    push.d 51.0
    conv.d.v
    push.d 61.0
    conv.d.v
    push.d 36.0
    conv.d.v
    push.d 34.0
    conv.d.v
    call.i draw_ellipse, 5
    popz.v
    push.d 58.0
    conv.d.v
    push.d 4.0
    conv.d.v
    call.i draw_point, 2
    popz.v
    pushi.e 255
    conv.i.v
    push.d 58.0
    conv.d.v
    push.d 8.0
    conv.d.v
    call.i draw_point_colour, 3
    popz.v
    push.i 16711680
    conv.i.v
    pushi.e 255
    conv.i.v
    push.d 58.0
    conv.d.v
    push.d 60.0
    conv.d.v
    push.d 58.0
    conv.d.v
    push.d 14.0
    conv.d.v
    call.i draw_line_colour, 6
    popz.v
    push.s "shapes.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_draw width=64 height=64 speed=60
.instance obj_draw 0 0
