; The string built-ins called from object-model code: the same calls as the
; plain game (constants, instance variables, locals holding reals) and a text
; grown by the script language's + from ASCII into multi-byte UTF-8 and back.

.game name="string_builtins_objmodel" objectmodel=1 width=64 height=48


; Top-level code runs once at load: it only jumps over the function it
; defines. scr_sayq(label, value): the label and the value's text in
; brackets, so an empty result shows
.script scr_lib
    b lib_end
.func scr_sayq args=2
    push.v arg.0
    push.s "["
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    call.i string, 1
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i
.include "../../lib/string_builtins_calls.inc"
    add.v.v mode=1
    pop.v.v self.s
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b grow_top
grow_end:
    push.v self.s
    call.i string_length, 1
    push.s "grow ascii length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 5
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow ascii char 5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "d"
    conv.s.v
    call.i string_pos, 2
    push.s "grow ascii pos: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    push.v self.s
    call.i string_copy, 3
    push.s "grow ascii copy: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    pushi.e 1025
    conv.i.v
    call.i chr, 1
    add.v.v mode=1
    push.s "z"
    conv.s.v
    add.v.v mode=1
    pop.v.v self.s
    push.v self.s
    call.i string_length, 1
    push.s "grow multi length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    call.i string_byte_length, 1
    push.s "grow multi bytes: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow multi char 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "grow multi char 7: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    call.i string_ord_at, 2
    push.s "grow multi ord 7: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 8
    conv.i.v
    push.v self.s
    call.i string_byte_at, 2
    push.s "grow multi byte 8: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "z"
    conv.s.v
    call.i string_pos, 2
    push.s "grow multi pos z: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 5
    conv.i.v
    push.v self.s
    call.i string_copy, 3
    push.s "grow multi copy: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_delete, 3
    push.s "grow multi delete: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 7
    conv.i.v
    push.v self.s
    push.s "-"
    conv.s.v
    call.i string_insert, 3
    push.s "grow multi insert: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    push.s "\u0401"
    conv.s.v
    call.i string_count, 2
    push.s "grow multi count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "yy"
    conv.s.v
    push.s "\u0401"
    conv.s.v
    push.v self.s
    call.i string_replace_all, 3
    push.s "grow multi replace: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_delete, 3
    pop.v.v self.s
    push.v self.s
    call.i string_length, 1
    push.s "shrunk length: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_char_at, 2
    push.s "shrunk char 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 6
    conv.i.v
    push.v self.s
    call.i string_byte_at, 2
    push.s "shrunk byte 6: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48 speed=30
.instance obj_main 0 0
