; The application surface switched off and on again: the flag reads back,
; a room drawn while it is off has no application surface, and the game
; image's place in the window is a four-number rectangle.
.game name="app_surface_switch" width=64 height=48

; scr_say(text, n): prints text followed by n
.include "../../lib/say.inc"

.object obj_ctrl
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.steps
    call.i application_surface_is_enabled, 0
    push.s "enabled at start: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
    call.i application_surface_is_enabled, 0
    push.s "enabled after switching off: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i application_get_position, 0
    pop.v.v self.pos
    push.v self.pos
    call.i array_length_1d, 1
    push.s "position entries: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i application_surface_draw_enable, 1
    popz.v
    pushi.e 1
    conv.i.v
    call.i application_surface_draw_enable, 1
    popz.v
.event step
    push.v self.steps
    pushi.e 1
    conv.i.v
    add.v.v
    pop.v.v self.steps
    push.v self.steps
    pushi.e 2
    conv.i.v
    cmp.v.v eq
    bf not_two
    push.v builtin.application_surface
    call.i surface_exists, 1
    push.s "surface exists while off: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    call.i application_surface_enable, 1
    popz.v
not_two:
    push.v self.steps
    pushi.e 4
    conv.i.v
    cmp.v.v eq
    bf done
    call.i application_surface_is_enabled, 0
    push.s "enabled again: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.application_surface
    call.i surface_exists, 1
    push.s "surface exists again: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
done:

.room rm_main speed=60
.instance obj_ctrl 0 0
