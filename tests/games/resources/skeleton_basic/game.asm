; A skeleton sprite from the assembler's .skeleton record (scrambled JSON
; and atlas texts, one atlas page) and the same files added at run time with
; sprite_add from the program's folder: the queries of the skeleton
; built-ins, the animation event with its map in event_data (and -1
; afterwards), stepping frames across the wrap, and drawn poses saved as an
; image.
.game name="skeleton_basic" width=64 height=64 major=2

; scr_say(text, value): prints text followed by string(value)
.include "../../lib/say.inc"

.skeleton spr_skel "skel.json" "skel.atlas" "skel.png"
.sprite spr_block fill=0xFFFFFF00 width=4 height=4 xorigin=2 yorigin=2

.object obj_plain sprite=spr_block
.event create
    push.s "idle"
    conv.s.v
    call.i skeleton_animation_set, 1
    push.s "animation_set on a plain sprite: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.s "wave"
    conv.s.v
    push.s "idle"
    conv.s.v
    call.i skeleton_animation_mix, 3
    push.s "animation_mix on a plain sprite: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i skeleton_animation_get, 0
    push.s "animation_get on a plain sprite: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.object obj_skel sprite=spr_skel
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.image_speed
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
    call.i skeleton_animation_get, 0
    push.s "animation: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i skeleton_animation_get_ext, 1
    push.s "track 0: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "wave"
    conv.s.v
    call.i skeleton_animation_get_frames, 1
    push.s "frames of wave: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "idle"
    conv.s.v
    call.i skeleton_animation_get_duration, 1
    push.s "duration of idle: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "body"
    conv.s.v
    call.i skeleton_slot_colour_get, 1
    push.s "white slot: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "body"
    conv.s.v
    call.i skeleton_slot_alpha_get, 1
    push.s "slot alpha: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i skeleton_get_num_bounds, 0
    push.s "bounding polygons: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 5
    conv.i.v
    call.i skeleton_get_bounds, 1
    push.s "bounds 5: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i skeleton_skin_get, 0
    push.s "skin: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.v self.l
    push.i spr_skel
    conv.i.v
    call.i skeleton_animation_list, 2
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    push.s "animations: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "first: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "second: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.l
    call.i ds_list_clear, 1
    popz.v
    push.v self.l
    push.i spr_skel
    conv.i.v
    call.i skeleton_slot_list, 2
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    push.s "slots: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.v self.l
    call.i ds_list_find_value, 2
    push.s "last slot: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v self.l
    call.i ds_list_clear, 1
    popz.v
    push.v self.l
    push.i spr_skel
    conv.i.v
    call.i skeleton_bone_list, 2
    popz.v
    push.v self.l
    call.i ds_list_size, 1
    push.s "bones: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_get, 1
    push.s "attachment before: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i spr_block
    conv.i.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_set, 2
    push.s "attach a sprite: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.i spr_block
    conv.i.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_set, 2
    push.s "attach it again: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_get, 1
    push.s "attachment now: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "blue"
    conv.s.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_set, 2
    push.s "attach by name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "armslot"
    conv.s.v
    call.i skeleton_attachment_get, 1
    push.s "attachment back: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event other 59
    push.s "name"
    conv.s.v
    push.v builtin.event_data
    call.i ds_map_find_value, 2
    push.s "event name: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "track"
    conv.s.v
    push.v builtin.event_data
    call.i ds_map_find_value, 2
    push.s "event track: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "integer"
    conv.s.v
    push.v builtin.event_data
    call.i ds_map_find_value, 2
    push.s "event integer: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "float"
    conv.s.v
    push.v builtin.event_data
    call.i ds_map_find_value, 2
    push.s "event float: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.s "string"
    conv.s.v
    push.v builtin.event_data
    call.i ds_map_find_value, 2
    push.s "event string: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 1
    cmp.i.v eq
    bf not1
    pushi.e 14
    conv.i.v
    pop.v.v self.image_index
not1:
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf not2
    pushi.e 16
    conv.i.v
    pop.v.v self.image_index
not2:
    push.v self.frames
    pushi.e 3
    cmp.i.v eq
    bf not3
    push.v builtin.event_data
    push.s "event_data after the event: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    call.i skeleton_animation_get_frame, 1
    call.i round, 1
    push.s "frame after 16: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 28
    conv.i.v
    pop.v.v self.image_index
not3:
    push.v self.frames
    pushi.e 4
    cmp.i.v eq
    bf not4
    pushi.e 29
    conv.i.v
    pop.v.v self.image_index
not4:
    push.v self.frames
    pushi.e 5
    cmp.i.v eq
    bf not5
    pushi.e 0
    conv.i.v
    pop.v.v self.image_index
not5:
    push.v self.frames
    pushi.e 6
    cmp.i.v eq
    bf not6
    pushi.e 0
    conv.i.v
    call.i skeleton_animation_get_frame, 1
    call.i round, 1
    push.s "frame after the wrap: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 1
    conv.i.v
    pop.v.v self.image_index
not6:
    push.v self.frames
    pushi.e 7
    cmp.i.v eq
    bf not7
    pushi.e 0
    conv.i.v
    call.i skeleton_animation_get_frame, 1
    call.i round, 1
    push.s "frame after one more: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i skeleton_animation_get, 0
    push.s "animation still: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v
not7:
.object obj_ctrl depth=-10
.event create
    pushi.e 0
    conv.i.v
    pop.v.v self.frames
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "skel.json"
    conv.s.v
    call.i sprite_add, 6
    pop.v.v self.added
    push.v self.added
    call.i sprite_get_number, 1
    push.s "added frames: "
    conv.s.v
    call.i scr_say, 2
    popz.v
.event step
    push.v self.frames
    pushi.e 1
    add.i.v
    pop.v.v self.frames
    push.v self.frames
    pushi.e 2
    cmp.i.v eq
    bf done
    push.s "frame.png"
    conv.s.v
    call.i screen_save, 1
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 8
    conv.i.v
    call.i collision_point, 5
    push.s "point in the body's box: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i collision_point, 5
    push.s "point between the boxes, precise: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 20
    conv.i.v
    call.i collision_point, 5
    push.s "the same, not precise: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 11
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 34
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle over the hand's box: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 36
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 34
    conv.i.v
    call.i collision_rectangle, 7
    push.s "rectangle above it: "
    conv.s.v
    call.i scr_say, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 1
    conv.i.v
    push.i obj_skel
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 50
    conv.i.v
    pushi.e 12
    conv.i.v
    pushi.e 30
    conv.i.v
    call.i collision_line, 7
    push.s "line through the hand's box: "
    conv.s.v
    call.i scr_say, 2
    popz.v
done:
.event draw
    push.d 1.0
    conv.d.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    pushi.e 60
    conv.i.v
    pushi.e 40
    conv.i.v
    pushi.e 15
    conv.i.v
    push.s ""
    conv.s.v
    push.s "wave"
    conv.s.v
    push.i spr_skel
    conv.i.v
    call.i draw_skeleton, 11
    popz.v
    push.d 1.0
    conv.d.v
    push.i 16777215
    conv.i.v
    pushi.e 0
    conv.i.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    pushi.e 32
    conv.i.v
    pushi.e 8
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s ""
    conv.s.v
    push.s "idle"
    conv.s.v
    push.v self.added
    call.i draw_skeleton, 11
    popz.v

.room rm_main width=64 height=64 colour=0x000000 showcolour=1 speed=30
.instance obj_ctrl 0 0
.instance obj_skel 8 12
.instance obj_plain 60 60
