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

.object obj_main
.event create
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_length, 1
    push.s "A length e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_byte_length, 1
    push.s "A bytes e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    conv.s.v
    call.i string_length, 1
    push.s "A length euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    conv.s.v
    call.i string_byte_length, 1
    push.s "A bytes euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    conv.s.v
    call.i string_length, 1
    push.s "A length empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 12345
    conv.i.v
    call.i string_length, 1
    push.s "A length of number: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s "\u20AC"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -5
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at -5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2147483647
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -2147483648
    conv.i.v
    push.s "h\u00E9"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at 3 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s ""
    conv.s.v
    call.i string_char_at, 2
    push.s "A char_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "a\u20ACb"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "a\u20ACb"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at after euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy 0,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 10
    conv.i.v
    pushi.e 4
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy 4,10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy multi 2,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e -3
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy -3,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy neg count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2147483647
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -2147483648
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.i 2147483647
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 3
    conv.i.v
    push.s "a\u20ACb\u20AC"
    conv.s.v
    call.i string_copy, 3
    push.s "A copy euro tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 100
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete 2,100: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 0
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete 0,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 6
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete count 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -2147483648
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "hello"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2147483647
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 2
    conv.i.v
    push.s "a\u20ACb\u20ACc"
    conv.s.v
    call.i string_delete, 3
    push.s "A delete euros: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 10
    conv.i.v
    push.s "abc"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert 10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "abc"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "abc"
    conv.s.v
    push.s "\u00E9"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert multi sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "h\u20ACllo"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert into multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "h\u20AC"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert after multi end: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s ""
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert into empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -2147483648
    conv.i.v
    push.s "abc"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2147483647
    conv.i.v
    push.s "ab\u00E9"
    conv.s.v
    push.s "X"
    conv.s.v
    call.i string_insert, 3
    push.s "A insert INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at 2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.s "h\u00E9llo"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at 4: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 99
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -2147483648
    conv.i.v
    push.s "abc"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.s ""
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "\u20AC"
    conv.s.v
    call.i string_byte_at, 2
    push.s "A byte_at euro 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    conv.s.v
    call.i ord, 1
    push.s "A ord empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    conv.s.v
    call.i ord, 1
    push.s "A ord e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20ACx"
    conv.s.v
    call.i ord, 1
    push.s "A ord euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 65
    conv.i.v
    call.i chr, 1
    push.s "A chr 65: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 233
    conv.i.v
    call.i chr, 1
    push.s "A chr 233: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 8364
    conv.i.v
    call.i chr, 1
    push.s "A chr 8364: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -1
    conv.i.v
    call.i chr, 1
    call.i ord, 1
    push.s "A ord chr -1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e -200
    conv.i.v
    call.i chr, 1
    call.i ord, 1
    push.s "A ord chr -200: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 127
    conv.i.v
    call.i chr, 1
    call.i string_byte_length, 1
    push.s "A bytes chr 127: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 128
    conv.i.v
    call.i chr, 1
    call.i string_byte_length, 1
    push.s "A bytes chr 128: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2047
    conv.i.v
    call.i chr, 1
    call.i string_byte_length, 1
    push.s "A bytes chr 2047: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2048
    conv.i.v
    call.i chr, 1
    call.i string_byte_length, 1
    push.s "A bytes chr 2048: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    conv.i.v
    call.i chr, 1
    call.i ord, 1
    push.s "A ord chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    conv.i.v
    call.i chr, 1
    call.i string_byte_length, 1
    push.s "A bytes chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s ""
    conv.s.v
    call.i string_pos, 2
    push.s "A pos empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "b"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    conv.s.v
    push.s "l"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos after multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb\u20AC"
    conv.s.v
    push.s "\u20AC"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    conv.s.v
    push.s "lo"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos lo: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s "z"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    conv.s.v
    push.s "abcd"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos longer sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aaaa"
    conv.s.v
    push.s "aa"
    conv.s.v
    call.i string_count, 2
    push.s "A count aa: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u00E9c"
    conv.s.v
    push.s ""
    conv.s.v
    call.i string_count, 2
    push.s "A count empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "a"
    conv.s.v
    call.i string_count, 2
    push.s "A count in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC\u20ACa\u20AC"
    conv.s.v
    push.s "\u20AC"
    conv.s.v
    call.i string_count, 2
    push.s "A count euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9ll\u00E9"
    conv.s.v
    push.s "\u00E9"
    conv.s.v
    call.i string_count, 2
    push.s "A count e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9\u00E9\u00E9"
    conv.s.v
    push.s "\u00E9\u00E9"
    conv.s.v
    call.i string_count, 2
    push.s "A count multi pair: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aa"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "aaa"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all grow: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "e"
    conv.s.v
    push.s "\u20AC"
    conv.s.v
    push.s "h\u20ACllo \u20AC"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s ""
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all empty s: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "ab"
    conv.s.v
    push.s "abab"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all ab: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    conv.s.v
    push.s "."
    conv.s.v
    push.s "a.b.c"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all to multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "aa"
    conv.s.v
    push.s "aaaa"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all overlap: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "y"
    conv.s.v
    push.s "x"
    conv.s.v
    push.s "abc"
    conv.s.v
    call.i string_replace_all, 3
    push.s "A replace_all none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "e"
    conv.s.v
    push.s "\u00E9"
    conv.s.v
    push.s "\u00E9a\u00E9"
    conv.s.v
    call.i string_replace, 3
    push.s "A replace first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    conv.s.v
    call.i string_length, 1
    push.s "A length four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    conv.s.v
    call.i string_byte_length, 1
    push.s "A bytes four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 2
    conv.i.v
    push.s "a\xF0\x9F\x98\x80b"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at four-byte lead: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "a\xF0\x9F\x98\x80bc"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at four-byte tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    push.s "a\xF0\x9F\x98\x80bc"
    conv.s.v
    call.i string_ord_at, 2
    push.s "A ord_at after four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2\x82"
    conv.s.v
    call.i string_length, 1
    push.s "A length cut three-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "ab\xC3"
    conv.s.v
    call.i string_length, 1
    push.s "A length cut two-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i string_count, 2
    push.s "A count in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    conv.s.v
    push.s "z"
    conv.s.v
    call.i string_pos, 2
    push.s "A pos in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 5
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "a\xE2"
    conv.s.v
    call.i string_copy, 3
    call.i string_byte_length, 1
    push.s "A copy of cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 1
    conv.i.v
    pushi.e 1
    conv.i.v
    push.s "a\xE2"
    conv.s.v
    call.i string_delete, 3
    call.i string_byte_length, 1
    push.s "A delete in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "bb"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "a\xE2"
    conv.s.v
    call.i string_replace_all, 3
    call.i string_byte_length, 1
    push.s "A replace in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    push.s "a\xE2"
    conv.s.v
    push.s "x"
    conv.s.v
    call.i string_insert, 3
    call.i string_byte_length, 1
    push.s "A insert after cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "x"
    conv.s.v
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    call.i string_replace, 3
    push.s "A replace empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t1
    push.v self.t1
    call.i string_length, 1
    push.s "B length e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t2
    push.v self.t2
    call.i string_byte_length, 1
    push.s "B bytes e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t3
    push.v self.t3
    call.i string_length, 1
    push.s "B length euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t4
    push.v self.t4
    call.i string_byte_length, 1
    push.s "B bytes euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t5
    push.v self.t5
    call.i string_length, 1
    push.s "B length empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 12345
    pop.v.i self.t6
    push.v self.t6
    call.i string_length, 1
    push.s "B length of number: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t7
    push.i 1
    pop.v.i self.t8
    push.v self.t8
    push.v self.t7
    call.i string_char_at, 2
    push.s "B char_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t9
    push.i 0
    pop.v.i self.t10
    push.v self.t10
    push.v self.t9
    call.i string_char_at, 2
    push.s "B char_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t11
    push.i -5
    pop.v.i self.t12
    push.v self.t12
    push.v self.t11
    call.i string_char_at, 2
    push.s "B char_at -5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t13
    push.i 4
    pop.v.i self.t14
    push.v self.t14
    push.v self.t13
    call.i string_char_at, 2
    push.s "B char_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t15
    push.i 2147483647
    pop.v.i self.t16
    push.v self.t16
    push.v self.t15
    call.i string_char_at, 2
    push.s "B char_at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9"
    pop.v.s self.t17
    push.i -2147483648
    pop.v.i self.t18
    push.v self.t18
    push.v self.t17
    call.i string_char_at, 2
    push.s "B char_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t19
    push.i 2
    pop.v.i self.t20
    push.v self.t20
    push.v self.t19
    call.i string_char_at, 2
    push.s "B char_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t21
    push.i 3
    pop.v.i self.t22
    push.v self.t22
    push.v self.t21
    call.i string_char_at, 2
    push.s "B char_at 3 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t23
    push.i 1
    pop.v.i self.t24
    push.v self.t24
    push.v self.t23
    call.i string_char_at, 2
    push.s "B char_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t25
    push.i 4
    pop.v.i self.t26
    push.v self.t26
    push.v self.t25
    call.i string_ord_at, 2
    push.s "B ord_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t27
    push.i 2
    pop.v.i self.t28
    push.v self.t28
    push.v self.t27
    call.i string_ord_at, 2
    push.s "B ord_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb"
    pop.v.s self.t29
    push.i 2
    pop.v.i self.t30
    push.v self.t30
    push.v self.t29
    call.i string_ord_at, 2
    push.s "B ord_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb"
    pop.v.s self.t31
    push.i 3
    pop.v.i self.t32
    push.v self.t32
    push.v self.t31
    call.i string_ord_at, 2
    push.s "B ord_at after euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t33
    push.i 0
    pop.v.i self.t34
    push.i 2
    pop.v.i self.t35
    push.v self.t35
    push.v self.t34
    push.v self.t33
    call.i string_copy, 3
    push.s "B copy 0,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t36
    push.i 4
    pop.v.i self.t37
    push.i 10
    pop.v.i self.t38
    push.v self.t38
    push.v self.t37
    push.v self.t36
    call.i string_copy, 3
    push.s "B copy 4,10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t39
    push.i 2
    pop.v.i self.t40
    push.i 2
    pop.v.i self.t41
    push.v self.t41
    push.v self.t40
    push.v self.t39
    call.i string_copy, 3
    push.s "B copy multi 2,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t42
    push.i -3
    pop.v.i self.t43
    push.i 1
    pop.v.i self.t44
    push.v self.t44
    push.v self.t43
    push.v self.t42
    call.i string_copy, 3
    push.s "B copy -3,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t45
    push.i 6
    pop.v.i self.t46
    push.i 1
    pop.v.i self.t47
    push.v self.t47
    push.v self.t46
    push.v self.t45
    call.i string_copy, 3
    push.s "B copy past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t48
    push.i 2
    pop.v.i self.t49
    push.i -1
    pop.v.i self.t50
    push.v self.t50
    push.v self.t49
    push.v self.t48
    call.i string_copy, 3
    push.s "B copy neg count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t51
    push.i 2
    pop.v.i self.t52
    push.i 2147483647
    pop.v.i self.t53
    push.v self.t53
    push.v self.t52
    push.v self.t51
    call.i string_copy, 3
    push.s "B copy INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t54
    push.i 2
    pop.v.i self.t55
    push.i -2147483648
    pop.v.i self.t56
    push.v self.t56
    push.v self.t55
    push.v self.t54
    call.i string_copy, 3
    push.s "B copy INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t57
    push.i 2147483647
    pop.v.i self.t58
    push.i 2
    pop.v.i self.t59
    push.v self.t59
    push.v self.t58
    push.v self.t57
    call.i string_copy, 3
    push.s "B copy at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb\u20AC"
    pop.v.s self.t60
    push.i 3
    pop.v.i self.t61
    push.i 5
    pop.v.i self.t62
    push.v self.t62
    push.v self.t61
    push.v self.t60
    call.i string_copy, 3
    push.s "B copy euro tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t63
    push.i 2
    pop.v.i self.t64
    push.i 100
    pop.v.i self.t65
    push.v self.t65
    push.v self.t64
    push.v self.t63
    call.i string_delete, 3
    push.s "B delete 2,100: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t66
    push.i 0
    pop.v.i self.t67
    push.i 1
    pop.v.i self.t68
    push.v self.t68
    push.v self.t67
    push.v self.t66
    call.i string_delete, 3
    push.s "B delete 0,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t69
    push.i 2
    pop.v.i self.t70
    push.i 1
    pop.v.i self.t71
    push.v self.t71
    push.v self.t70
    push.v self.t69
    call.i string_delete, 3
    push.s "B delete multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t72
    push.i 6
    pop.v.i self.t73
    push.i 1
    pop.v.i self.t74
    push.v self.t74
    push.v self.t73
    push.v self.t72
    call.i string_delete, 3
    push.s "B delete past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t75
    push.i 2
    pop.v.i self.t76
    push.i 0
    pop.v.i self.t77
    push.v self.t77
    push.v self.t76
    push.v self.t75
    call.i string_delete, 3
    push.s "B delete count 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s self.t78
    push.i 2
    pop.v.i self.t79
    push.i -2147483648
    pop.v.i self.t80
    push.v self.t80
    push.v self.t79
    push.v self.t78
    call.i string_delete, 3
    push.s "B delete INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t81
    push.i 2
    pop.v.i self.t82
    push.i 2147483647
    pop.v.i self.t83
    push.v self.t83
    push.v self.t82
    push.v self.t81
    call.i string_delete, 3
    push.s "B delete INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb\u20ACc"
    pop.v.s self.t84
    push.i 2
    pop.v.i self.t85
    push.i 3
    pop.v.i self.t86
    push.v self.t86
    push.v self.t85
    push.v self.t84
    call.i string_delete, 3
    push.s "B delete euros: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t87
    push.s "abc"
    pop.v.s self.t88
    push.i 10
    pop.v.i self.t89
    push.v self.t89
    push.v self.t88
    push.v self.t87
    call.i string_insert, 3
    push.s "B insert 10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t90
    push.s "abc"
    pop.v.s self.t91
    push.i 0
    pop.v.i self.t92
    push.v self.t92
    push.v self.t91
    push.v self.t90
    call.i string_insert, 3
    push.s "B insert 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s self.t93
    push.s "abc"
    pop.v.s self.t94
    push.i 2
    pop.v.i self.t95
    push.v self.t95
    push.v self.t94
    push.v self.t93
    call.i string_insert, 3
    push.s "B insert multi sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t96
    push.s "h\u20ACllo"
    pop.v.s self.t97
    push.i 3
    pop.v.i self.t98
    push.v self.t98
    push.v self.t97
    push.v self.t96
    call.i string_insert, 3
    push.s "B insert into multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t99
    push.s "h\u20AC"
    pop.v.s self.t100
    push.i 3
    pop.v.i self.t101
    push.v self.t101
    push.v self.t100
    push.v self.t99
    call.i string_insert, 3
    push.s "B insert after multi end: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t102
    push.s ""
    pop.v.s self.t103
    push.i 1
    pop.v.i self.t104
    push.v self.t104
    push.v self.t103
    push.v self.t102
    call.i string_insert, 3
    push.s "B insert into empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t105
    push.s "abc"
    pop.v.s self.t106
    push.i -2147483648
    pop.v.i self.t107
    push.v self.t107
    push.v self.t106
    push.v self.t105
    call.i string_insert, 3
    push.s "B insert INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s self.t108
    push.s "ab\u00E9"
    pop.v.s self.t109
    push.i 2147483647
    pop.v.i self.t110
    push.v self.t110
    push.v self.t109
    push.v self.t108
    call.i string_insert, 3
    push.s "B insert INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t111
    push.i 2
    pop.v.i self.t112
    push.v self.t112
    push.v self.t111
    call.i string_byte_at, 2
    push.s "B byte_at 2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t113
    push.i 3
    pop.v.i self.t114
    push.v self.t114
    push.v self.t113
    call.i string_byte_at, 2
    push.s "B byte_at 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s self.t115
    push.i 4
    pop.v.i self.t116
    push.v self.t116
    push.v self.t115
    call.i string_byte_at, 2
    push.s "B byte_at 4: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t117
    push.i 0
    pop.v.i self.t118
    push.v self.t118
    push.v self.t117
    call.i string_byte_at, 2
    push.s "B byte_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t119
    push.i 99
    pop.v.i self.t120
    push.v self.t120
    push.v self.t119
    call.i string_byte_at, 2
    push.s "B byte_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t121
    push.i -2147483648
    pop.v.i self.t122
    push.v self.t122
    push.v self.t121
    call.i string_byte_at, 2
    push.s "B byte_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t123
    push.i 1
    pop.v.i self.t124
    push.v self.t124
    push.v self.t123
    call.i string_byte_at, 2
    push.s "B byte_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t125
    push.i 3
    pop.v.i self.t126
    push.v self.t126
    push.v self.t125
    call.i string_byte_at, 2
    push.s "B byte_at euro 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t127
    push.v self.t127
    call.i ord, 1
    push.s "B ord empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s self.t128
    push.v self.t128
    call.i ord, 1
    push.s "B ord e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20ACx"
    pop.v.s self.t129
    push.v self.t129
    call.i ord, 1
    push.s "B ord euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65
    pop.v.i self.t130
    push.v self.t130
    call.i chr, 1
    push.s "B chr 65: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 233
    pop.v.i self.t131
    push.v self.t131
    call.i chr, 1
    push.s "B chr 233: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 8364
    pop.v.i self.t132
    push.v self.t132
    call.i chr, 1
    push.s "B chr 8364: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -1
    pop.v.i self.t134
    push.v self.t134
    call.i chr, 1
    pop.v.v self.t133
    push.v self.t133
    call.i ord, 1
    push.s "B ord chr -1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -200
    pop.v.i self.t136
    push.v self.t136
    call.i chr, 1
    pop.v.v self.t135
    push.v self.t135
    call.i ord, 1
    push.s "B ord chr -200: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 127
    pop.v.i self.t138
    push.v self.t138
    call.i chr, 1
    pop.v.v self.t137
    push.v self.t137
    call.i string_byte_length, 1
    push.s "B bytes chr 127: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 128
    pop.v.i self.t140
    push.v self.t140
    call.i chr, 1
    pop.v.v self.t139
    push.v self.t139
    call.i string_byte_length, 1
    push.s "B bytes chr 128: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2047
    pop.v.i self.t142
    push.v self.t142
    call.i chr, 1
    pop.v.v self.t141
    push.v self.t141
    call.i string_byte_length, 1
    push.s "B bytes chr 2047: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2048
    pop.v.i self.t144
    push.v self.t144
    call.i chr, 1
    pop.v.v self.t143
    push.v self.t143
    call.i string_byte_length, 1
    push.s "B bytes chr 2048: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    pop.v.i self.t146
    push.v self.t146
    call.i chr, 1
    pop.v.v self.t145
    push.v self.t145
    call.i ord, 1
    push.s "B ord chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    pop.v.i self.t148
    push.v self.t148
    call.i chr, 1
    pop.v.v self.t147
    push.v self.t147
    call.i string_byte_length, 1
    push.s "B bytes chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t149
    push.s "abc"
    pop.v.s self.t150
    push.v self.t150
    push.v self.t149
    call.i string_pos, 2
    push.s "B pos empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "b"
    pop.v.s self.t151
    push.s ""
    pop.v.s self.t152
    push.v self.t152
    push.v self.t151
    call.i string_pos, 2
    push.s "B pos in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "l"
    pop.v.s self.t153
    push.s "h\u00E9llo"
    pop.v.s self.t154
    push.v self.t154
    push.v self.t153
    call.i string_pos, 2
    push.s "B pos after multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t155
    push.s "a\u20ACb\u20AC"
    pop.v.s self.t156
    push.v self.t156
    push.v self.t155
    call.i string_pos, 2
    push.s "B pos euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "lo"
    pop.v.s self.t157
    push.s "h\u00E9llo"
    pop.v.s self.t158
    push.v self.t158
    push.v self.t157
    call.i string_pos, 2
    push.s "B pos lo: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "z"
    pop.v.s self.t159
    push.s "abc"
    pop.v.s self.t160
    push.v self.t160
    push.v self.t159
    call.i string_pos, 2
    push.s "B pos none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abcd"
    pop.v.s self.t161
    push.s "abc"
    pop.v.s self.t162
    push.v self.t162
    push.v self.t161
    call.i string_pos, 2
    push.s "B pos longer sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aa"
    pop.v.s self.t163
    push.s "aaaa"
    pop.v.s self.t164
    push.v self.t164
    push.v self.t163
    call.i string_count, 2
    push.s "B count aa: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t165
    push.s "a\u00E9c"
    pop.v.s self.t166
    push.v self.t166
    push.v self.t165
    call.i string_count, 2
    push.s "B count empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a"
    pop.v.s self.t167
    push.s ""
    pop.v.s self.t168
    push.v self.t168
    push.v self.t167
    call.i string_count, 2
    push.s "B count in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s self.t169
    push.s "\u20AC\u20ACa\u20AC"
    pop.v.s self.t170
    push.v self.t170
    push.v self.t169
    call.i string_count, 2
    push.s "B count euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s self.t171
    push.s "h\u00E9ll\u00E9"
    pop.v.s self.t172
    push.v self.t172
    push.v self.t171
    call.i string_count, 2
    push.s "B count e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9\u00E9"
    pop.v.s self.t173
    push.s "\u00E9\u00E9\u00E9"
    pop.v.s self.t174
    push.v self.t174
    push.v self.t173
    call.i string_count, 2
    push.s "B count multi pair: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aaa"
    pop.v.s self.t175
    push.s "a"
    pop.v.s self.t176
    push.s "aa"
    pop.v.s self.t177
    push.v self.t177
    push.v self.t176
    push.v self.t175
    call.i string_replace_all, 3
    push.s "B replace_all grow: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u20ACllo \u20AC"
    pop.v.s self.t178
    push.s "\u20AC"
    pop.v.s self.t179
    push.s "e"
    pop.v.s self.t180
    push.v self.t180
    push.v self.t179
    push.v self.t178
    call.i string_replace_all, 3
    push.s "B replace_all euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.t181
    push.s "a"
    pop.v.s self.t182
    push.s "b"
    pop.v.s self.t183
    push.v self.t183
    push.v self.t182
    push.v self.t181
    call.i string_replace_all, 3
    push.s "B replace_all empty s: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abab"
    pop.v.s self.t184
    push.s "ab"
    pop.v.s self.t185
    push.s "b"
    pop.v.s self.t186
    push.v self.t186
    push.v self.t185
    push.v self.t184
    call.i string_replace_all, 3
    push.s "B replace_all ab: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a.b.c"
    pop.v.s self.t187
    push.s "."
    pop.v.s self.t188
    push.s "\u20AC"
    pop.v.s self.t189
    push.v self.t189
    push.v self.t188
    push.v self.t187
    call.i string_replace_all, 3
    push.s "B replace_all to multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aaaa"
    pop.v.s self.t190
    push.s "aa"
    pop.v.s self.t191
    push.s "b"
    pop.v.s self.t192
    push.v self.t192
    push.v self.t191
    push.v self.t190
    call.i string_replace_all, 3
    push.s "B replace_all overlap: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t193
    push.s "x"
    pop.v.s self.t194
    push.s "y"
    pop.v.s self.t195
    push.v self.t195
    push.v self.t194
    push.v self.t193
    call.i string_replace_all, 3
    push.s "B replace_all none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9a\u00E9"
    pop.v.s self.t196
    push.s "\u00E9"
    pop.v.s self.t197
    push.s "e"
    pop.v.s self.t198
    push.v self.t198
    push.v self.t197
    push.v self.t196
    call.i string_replace, 3
    push.s "B replace first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s self.t199
    push.v self.t199
    call.i string_length, 1
    push.s "B length four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s self.t200
    push.v self.t200
    call.i string_byte_length, 1
    push.s "B bytes four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s self.t201
    push.i 2
    pop.v.i self.t202
    push.v self.t202
    push.v self.t201
    call.i string_ord_at, 2
    push.s "B ord_at four-byte lead: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80bc"
    pop.v.s self.t203
    push.i 3
    pop.v.i self.t204
    push.v self.t204
    push.v self.t203
    call.i string_ord_at, 2
    push.s "B ord_at four-byte tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80bc"
    pop.v.s self.t205
    push.i 4
    pop.v.i self.t206
    push.v self.t206
    push.v self.t205
    call.i string_ord_at, 2
    push.s "B ord_at after four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2\x82"
    pop.v.s self.t207
    push.v self.t207
    call.i string_length, 1
    push.s "B length cut three-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "ab\xC3"
    pop.v.s self.t208
    push.v self.t208
    call.i string_length, 1
    push.s "B length cut two-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a"
    pop.v.s self.t209
    push.s "a\xE2"
    pop.v.s self.t210
    push.v self.t210
    push.v self.t209
    call.i string_count, 2
    push.s "B count in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "z"
    pop.v.s self.t211
    push.s "a\xE2"
    pop.v.s self.t212
    push.v self.t212
    push.v self.t211
    call.i string_pos, 2
    push.s "B pos in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t214
    push.i 1
    pop.v.i self.t215
    push.i 5
    pop.v.i self.t216
    push.v self.t216
    push.v self.t215
    push.v self.t214
    call.i string_copy, 3
    pop.v.v self.t213
    push.v self.t213
    call.i string_byte_length, 1
    push.s "B copy of cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t218
    push.i 1
    pop.v.i self.t219
    push.i 1
    pop.v.i self.t220
    push.v self.t220
    push.v self.t219
    push.v self.t218
    call.i string_delete, 3
    pop.v.v self.t217
    push.v self.t217
    call.i string_byte_length, 1
    push.s "B delete in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t222
    push.s "a"
    pop.v.s self.t223
    push.s "bb"
    pop.v.s self.t224
    push.v self.t224
    push.v self.t223
    push.v self.t222
    call.i string_replace_all, 3
    pop.v.v self.t221
    push.v self.t221
    call.i string_byte_length, 1
    push.s "B replace in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "x"
    pop.v.s self.t226
    push.s "a\xE2"
    pop.v.s self.t227
    push.i 3
    pop.v.i self.t228
    push.v self.t228
    push.v self.t227
    push.v self.t226
    call.i string_insert, 3
    pop.v.v self.t225
    push.v self.t225
    call.i string_byte_length, 1
    push.s "B insert after cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s self.t229
    push.s ""
    pop.v.s self.t230
    push.s "x"
    pop.v.s self.t231
    push.v self.t231
    push.v self.t230
    push.v self.t229
    call.i string_replace, 3
    push.s "B replace empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t232
    push.v local.t232
    call.i string_length, 1
    push.s "C length e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t233
    push.v local.t233
    call.i string_byte_length, 1
    push.s "C bytes e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t234
    push.v local.t234
    call.i string_length, 1
    push.s "C length euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t235
    push.v local.t235
    call.i string_byte_length, 1
    push.s "C bytes euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t236
    push.v local.t236
    call.i string_length, 1
    push.s "C length empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 12345.0
    pop.v.d local.t237
    push.v local.t237
    call.i string_length, 1
    push.s "C length of number: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t238
    push.d 1.0
    pop.v.d local.t239
    push.v local.t239
    push.v local.t238
    call.i string_char_at, 2
    push.s "C char_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t240
    push.d 0.0
    pop.v.d local.t241
    push.v local.t241
    push.v local.t240
    call.i string_char_at, 2
    push.s "C char_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t242
    push.d -5.0
    pop.v.d local.t243
    push.v local.t243
    push.v local.t242
    call.i string_char_at, 2
    push.s "C char_at -5: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t244
    push.d 4.0
    pop.v.d local.t245
    push.v local.t245
    push.v local.t244
    call.i string_char_at, 2
    push.s "C char_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t246
    push.d 2147483647.0
    pop.v.d local.t247
    push.v local.t247
    push.v local.t246
    call.i string_char_at, 2
    push.s "C char_at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9"
    pop.v.s local.t248
    push.d -2147483648.0
    pop.v.d local.t249
    push.v local.t249
    push.v local.t248
    call.i string_char_at, 2
    push.s "C char_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t250
    push.d 2.0
    pop.v.d local.t251
    push.v local.t251
    push.v local.t250
    call.i string_char_at, 2
    push.s "C char_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t252
    push.d 3.0
    pop.v.d local.t253
    push.v local.t253
    push.v local.t252
    call.i string_char_at, 2
    push.s "C char_at 3 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t254
    push.d 1.0
    pop.v.d local.t255
    push.v local.t255
    push.v local.t254
    call.i string_char_at, 2
    push.s "C char_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t256
    push.d 4.0
    pop.v.d local.t257
    push.v local.t257
    push.v local.t256
    call.i string_ord_at, 2
    push.s "C ord_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t258
    push.d 2.0
    pop.v.d local.t259
    push.v local.t259
    push.v local.t258
    call.i string_ord_at, 2
    push.s "C ord_at 2 multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb"
    pop.v.s local.t260
    push.d 2.0
    pop.v.d local.t261
    push.v local.t261
    push.v local.t260
    call.i string_ord_at, 2
    push.s "C ord_at euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb"
    pop.v.s local.t262
    push.d 3.0
    pop.v.d local.t263
    push.v local.t263
    push.v local.t262
    call.i string_ord_at, 2
    push.s "C ord_at after euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t264
    push.d 0.0
    pop.v.d local.t265
    push.d 2.0
    pop.v.d local.t266
    push.v local.t266
    push.v local.t265
    push.v local.t264
    call.i string_copy, 3
    push.s "C copy 0,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t267
    push.d 4.0
    pop.v.d local.t268
    push.d 10.0
    pop.v.d local.t269
    push.v local.t269
    push.v local.t268
    push.v local.t267
    call.i string_copy, 3
    push.s "C copy 4,10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t270
    push.d 2.0
    pop.v.d local.t271
    push.d 2.0
    pop.v.d local.t272
    push.v local.t272
    push.v local.t271
    push.v local.t270
    call.i string_copy, 3
    push.s "C copy multi 2,2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t273
    push.d -3.0
    pop.v.d local.t274
    push.d 1.0
    pop.v.d local.t275
    push.v local.t275
    push.v local.t274
    push.v local.t273
    call.i string_copy, 3
    push.s "C copy -3,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t276
    push.d 6.0
    pop.v.d local.t277
    push.d 1.0
    pop.v.d local.t278
    push.v local.t278
    push.v local.t277
    push.v local.t276
    call.i string_copy, 3
    push.s "C copy past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t279
    push.d 2.0
    pop.v.d local.t280
    push.d -1.0
    pop.v.d local.t281
    push.v local.t281
    push.v local.t280
    push.v local.t279
    call.i string_copy, 3
    push.s "C copy neg count: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t282
    push.d 2.0
    pop.v.d local.t283
    push.d 2147483647.0
    pop.v.d local.t284
    push.v local.t284
    push.v local.t283
    push.v local.t282
    call.i string_copy, 3
    push.s "C copy INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t285
    push.d 2.0
    pop.v.d local.t286
    push.d -2147483648.0
    pop.v.d local.t287
    push.v local.t287
    push.v local.t286
    push.v local.t285
    call.i string_copy, 3
    push.s "C copy INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t288
    push.d 2147483647.0
    pop.v.d local.t289
    push.d 2.0
    pop.v.d local.t290
    push.v local.t290
    push.v local.t289
    push.v local.t288
    call.i string_copy, 3
    push.s "C copy at INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb\u20AC"
    pop.v.s local.t291
    push.d 3.0
    pop.v.d local.t292
    push.d 5.0
    pop.v.d local.t293
    push.v local.t293
    push.v local.t292
    push.v local.t291
    call.i string_copy, 3
    push.s "C copy euro tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t294
    push.d 2.0
    pop.v.d local.t295
    push.d 100.0
    pop.v.d local.t296
    push.v local.t296
    push.v local.t295
    push.v local.t294
    call.i string_delete, 3
    push.s "C delete 2,100: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t297
    push.d 0.0
    pop.v.d local.t298
    push.d 1.0
    pop.v.d local.t299
    push.v local.t299
    push.v local.t298
    push.v local.t297
    call.i string_delete, 3
    push.s "C delete 0,1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t300
    push.d 2.0
    pop.v.d local.t301
    push.d 1.0
    pop.v.d local.t302
    push.v local.t302
    push.v local.t301
    push.v local.t300
    call.i string_delete, 3
    push.s "C delete multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t303
    push.d 6.0
    pop.v.d local.t304
    push.d 1.0
    pop.v.d local.t305
    push.v local.t305
    push.v local.t304
    push.v local.t303
    call.i string_delete, 3
    push.s "C delete past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t306
    push.d 2.0
    pop.v.d local.t307
    push.d 0.0
    pop.v.d local.t308
    push.v local.t308
    push.v local.t307
    push.v local.t306
    call.i string_delete, 3
    push.s "C delete count 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "hello"
    pop.v.s local.t309
    push.d 2.0
    pop.v.d local.t310
    push.d -2147483648.0
    pop.v.d local.t311
    push.v local.t311
    push.v local.t310
    push.v local.t309
    call.i string_delete, 3
    push.s "C delete INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t312
    push.d 2.0
    pop.v.d local.t313
    push.d 2147483647.0
    pop.v.d local.t314
    push.v local.t314
    push.v local.t313
    push.v local.t312
    call.i string_delete, 3
    push.s "C delete INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\u20ACb\u20ACc"
    pop.v.s local.t315
    push.d 2.0
    pop.v.d local.t316
    push.d 3.0
    pop.v.d local.t317
    push.v local.t317
    push.v local.t316
    push.v local.t315
    call.i string_delete, 3
    push.s "C delete euros: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t318
    push.s "abc"
    pop.v.s local.t319
    push.d 10.0
    pop.v.d local.t320
    push.v local.t320
    push.v local.t319
    push.v local.t318
    call.i string_insert, 3
    push.s "C insert 10: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t321
    push.s "abc"
    pop.v.s local.t322
    push.d 0.0
    pop.v.d local.t323
    push.v local.t323
    push.v local.t322
    push.v local.t321
    call.i string_insert, 3
    push.s "C insert 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s local.t324
    push.s "abc"
    pop.v.s local.t325
    push.d 2.0
    pop.v.d local.t326
    push.v local.t326
    push.v local.t325
    push.v local.t324
    call.i string_insert, 3
    push.s "C insert multi sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t327
    push.s "h\u20ACllo"
    pop.v.s local.t328
    push.d 3.0
    pop.v.d local.t329
    push.v local.t329
    push.v local.t328
    push.v local.t327
    call.i string_insert, 3
    push.s "C insert into multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t330
    push.s "h\u20AC"
    pop.v.s local.t331
    push.d 3.0
    pop.v.d local.t332
    push.v local.t332
    push.v local.t331
    push.v local.t330
    call.i string_insert, 3
    push.s "C insert after multi end: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t333
    push.s ""
    pop.v.s local.t334
    push.d 1.0
    pop.v.d local.t335
    push.v local.t335
    push.v local.t334
    push.v local.t333
    call.i string_insert, 3
    push.s "C insert into empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t336
    push.s "abc"
    pop.v.s local.t337
    push.d -2147483648.0
    pop.v.d local.t338
    push.v local.t338
    push.v local.t337
    push.v local.t336
    call.i string_insert, 3
    push.s "C insert INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "X"
    pop.v.s local.t339
    push.s "ab\u00E9"
    pop.v.s local.t340
    push.d 2147483647.0
    pop.v.d local.t341
    push.v local.t341
    push.v local.t340
    push.v local.t339
    call.i string_insert, 3
    push.s "C insert INT_MAX: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t342
    push.d 2.0
    pop.v.d local.t343
    push.v local.t343
    push.v local.t342
    call.i string_byte_at, 2
    push.s "C byte_at 2: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t344
    push.d 3.0
    pop.v.d local.t345
    push.v local.t345
    push.v local.t344
    call.i string_byte_at, 2
    push.s "C byte_at 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u00E9llo"
    pop.v.s local.t346
    push.d 4.0
    pop.v.d local.t347
    push.v local.t347
    push.v local.t346
    call.i string_byte_at, 2
    push.s "C byte_at 4: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t348
    push.d 0.0
    pop.v.d local.t349
    push.v local.t349
    push.v local.t348
    call.i string_byte_at, 2
    push.s "C byte_at 0: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t350
    push.d 99.0
    pop.v.d local.t351
    push.v local.t351
    push.v local.t350
    call.i string_byte_at, 2
    push.s "C byte_at past: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t352
    push.d -2147483648.0
    pop.v.d local.t353
    push.v local.t353
    push.v local.t352
    call.i string_byte_at, 2
    push.s "C byte_at INT_MIN: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t354
    push.d 1.0
    pop.v.d local.t355
    push.v local.t355
    push.v local.t354
    call.i string_byte_at, 2
    push.s "C byte_at empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t356
    push.d 3.0
    pop.v.d local.t357
    push.v local.t357
    push.v local.t356
    call.i string_byte_at, 2
    push.s "C byte_at euro 3: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t358
    push.v local.t358
    call.i ord, 1
    push.s "C ord empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s local.t359
    push.v local.t359
    call.i ord, 1
    push.s "C ord e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20ACx"
    pop.v.s local.t360
    push.v local.t360
    call.i ord, 1
    push.s "C ord euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 65.0
    pop.v.d local.t361
    push.v local.t361
    call.i chr, 1
    push.s "C chr 65: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 233.0
    pop.v.d local.t362
    push.v local.t362
    call.i chr, 1
    push.s "C chr 233: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 8364.0
    pop.v.d local.t363
    push.v local.t363
    call.i chr, 1
    push.s "C chr 8364: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -1
    pop.v.i self.t365
    push.v self.t365
    call.i chr, 1
    pop.v.v local.t364
    push.v local.t364
    call.i ord, 1
    push.s "C ord chr -1: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i -200
    pop.v.i self.t367
    push.v self.t367
    call.i chr, 1
    pop.v.v local.t366
    push.v local.t366
    call.i ord, 1
    push.s "C ord chr -200: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 127
    pop.v.i self.t369
    push.v self.t369
    call.i chr, 1
    pop.v.v local.t368
    push.v local.t368
    call.i string_byte_length, 1
    push.s "C bytes chr 127: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 128
    pop.v.i self.t371
    push.v self.t371
    call.i chr, 1
    pop.v.v local.t370
    push.v local.t370
    call.i string_byte_length, 1
    push.s "C bytes chr 128: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2047
    pop.v.i self.t373
    push.v self.t373
    call.i chr, 1
    pop.v.v local.t372
    push.v local.t372
    call.i string_byte_length, 1
    push.s "C bytes chr 2047: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 2048
    pop.v.i self.t375
    push.v self.t375
    call.i chr, 1
    pop.v.v local.t374
    push.v local.t374
    call.i string_byte_length, 1
    push.s "C bytes chr 2048: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    pop.v.i self.t377
    push.v self.t377
    call.i chr, 1
    pop.v.v local.t376
    push.v local.t376
    call.i ord, 1
    push.s "C ord chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.i 65601
    pop.v.i self.t379
    push.v self.t379
    call.i chr, 1
    pop.v.v local.t378
    push.v local.t378
    call.i string_byte_length, 1
    push.s "C bytes chr 65601: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t380
    push.s "abc"
    pop.v.s local.t381
    push.v local.t381
    push.v local.t380
    call.i string_pos, 2
    push.s "C pos empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "b"
    pop.v.s local.t382
    push.s ""
    pop.v.s local.t383
    push.v local.t383
    push.v local.t382
    call.i string_pos, 2
    push.s "C pos in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "l"
    pop.v.s local.t384
    push.s "h\u00E9llo"
    pop.v.s local.t385
    push.v local.t385
    push.v local.t384
    call.i string_pos, 2
    push.s "C pos after multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t386
    push.s "a\u20ACb\u20AC"
    pop.v.s local.t387
    push.v local.t387
    push.v local.t386
    call.i string_pos, 2
    push.s "C pos euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "lo"
    pop.v.s local.t388
    push.s "h\u00E9llo"
    pop.v.s local.t389
    push.v local.t389
    push.v local.t388
    call.i string_pos, 2
    push.s "C pos lo: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "z"
    pop.v.s local.t390
    push.s "abc"
    pop.v.s local.t391
    push.v local.t391
    push.v local.t390
    call.i string_pos, 2
    push.s "C pos none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abcd"
    pop.v.s local.t392
    push.s "abc"
    pop.v.s local.t393
    push.v local.t393
    push.v local.t392
    call.i string_pos, 2
    push.s "C pos longer sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aa"
    pop.v.s local.t394
    push.s "aaaa"
    pop.v.s local.t395
    push.v local.t395
    push.v local.t394
    call.i string_count, 2
    push.s "C count aa: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t396
    push.s "a\u00E9c"
    pop.v.s local.t397
    push.v local.t397
    push.v local.t396
    call.i string_count, 2
    push.s "C count empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a"
    pop.v.s local.t398
    push.s ""
    pop.v.s local.t399
    push.v local.t399
    push.v local.t398
    call.i string_count, 2
    push.s "C count in empty: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u20AC"
    pop.v.s local.t400
    push.s "\u20AC\u20ACa\u20AC"
    pop.v.s local.t401
    push.v local.t401
    push.v local.t400
    call.i string_count, 2
    push.s "C count euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9"
    pop.v.s local.t402
    push.s "h\u00E9ll\u00E9"
    pop.v.s local.t403
    push.v local.t403
    push.v local.t402
    call.i string_count, 2
    push.s "C count e-acute: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9\u00E9"
    pop.v.s local.t404
    push.s "\u00E9\u00E9\u00E9"
    pop.v.s local.t405
    push.v local.t405
    push.v local.t404
    call.i string_count, 2
    push.s "C count multi pair: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aaa"
    pop.v.s local.t406
    push.s "a"
    pop.v.s local.t407
    push.s "aa"
    pop.v.s local.t408
    push.v local.t408
    push.v local.t407
    push.v local.t406
    call.i string_replace_all, 3
    push.s "C replace_all grow: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "h\u20ACllo \u20AC"
    pop.v.s local.t409
    push.s "\u20AC"
    pop.v.s local.t410
    push.s "e"
    pop.v.s local.t411
    push.v local.t411
    push.v local.t410
    push.v local.t409
    call.i string_replace_all, 3
    push.s "C replace_all euro: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s local.t412
    push.s "a"
    pop.v.s local.t413
    push.s "b"
    pop.v.s local.t414
    push.v local.t414
    push.v local.t413
    push.v local.t412
    call.i string_replace_all, 3
    push.s "C replace_all empty s: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abab"
    pop.v.s local.t415
    push.s "ab"
    pop.v.s local.t416
    push.s "b"
    pop.v.s local.t417
    push.v local.t417
    push.v local.t416
    push.v local.t415
    call.i string_replace_all, 3
    push.s "C replace_all ab: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a.b.c"
    pop.v.s local.t418
    push.s "."
    pop.v.s local.t419
    push.s "\u20AC"
    pop.v.s local.t420
    push.v local.t420
    push.v local.t419
    push.v local.t418
    call.i string_replace_all, 3
    push.s "C replace_all to multi: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "aaaa"
    pop.v.s local.t421
    push.s "aa"
    pop.v.s local.t422
    push.s "b"
    pop.v.s local.t423
    push.v local.t423
    push.v local.t422
    push.v local.t421
    call.i string_replace_all, 3
    push.s "C replace_all overlap: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t424
    push.s "x"
    pop.v.s local.t425
    push.s "y"
    pop.v.s local.t426
    push.v local.t426
    push.v local.t425
    push.v local.t424
    call.i string_replace_all, 3
    push.s "C replace_all none: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "\u00E9a\u00E9"
    pop.v.s local.t427
    push.s "\u00E9"
    pop.v.s local.t428
    push.s "e"
    pop.v.s local.t429
    push.v local.t429
    push.v local.t428
    push.v local.t427
    call.i string_replace, 3
    push.s "C replace first: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s local.t430
    push.v local.t430
    call.i string_length, 1
    push.s "C length four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s local.t431
    push.v local.t431
    call.i string_byte_length, 1
    push.s "C bytes four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80b"
    pop.v.s local.t432
    push.d 2.0
    pop.v.d local.t433
    push.v local.t433
    push.v local.t432
    call.i string_ord_at, 2
    push.s "C ord_at four-byte lead: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80bc"
    pop.v.s local.t434
    push.d 3.0
    pop.v.d local.t435
    push.v local.t435
    push.v local.t434
    call.i string_ord_at, 2
    push.s "C ord_at four-byte tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xF0\x9F\x98\x80bc"
    pop.v.s local.t436
    push.d 4.0
    pop.v.d local.t437
    push.v local.t437
    push.v local.t436
    call.i string_ord_at, 2
    push.s "C ord_at after four-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2\x82"
    pop.v.s local.t438
    push.v local.t438
    call.i string_length, 1
    push.s "C length cut three-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "ab\xC3"
    pop.v.s local.t439
    push.v local.t439
    call.i string_length, 1
    push.s "C length cut two-byte: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a"
    pop.v.s local.t440
    push.s "a\xE2"
    pop.v.s local.t441
    push.v local.t441
    push.v local.t440
    call.i string_count, 2
    push.s "C count in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "z"
    pop.v.s local.t442
    push.s "a\xE2"
    pop.v.s local.t443
    push.v local.t443
    push.v local.t442
    call.i string_pos, 2
    push.s "C pos in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t445
    push.i 1
    pop.v.i self.t446
    push.i 5
    pop.v.i self.t447
    push.v self.t447
    push.v self.t446
    push.v self.t445
    call.i string_copy, 3
    pop.v.v local.t444
    push.v local.t444
    call.i string_byte_length, 1
    push.s "C copy of cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t449
    push.i 1
    pop.v.i self.t450
    push.i 1
    pop.v.i self.t451
    push.v self.t451
    push.v self.t450
    push.v self.t449
    call.i string_delete, 3
    pop.v.v local.t448
    push.v local.t448
    call.i string_byte_length, 1
    push.s "C delete in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "a\xE2"
    pop.v.s self.t453
    push.s "a"
    pop.v.s self.t454
    push.s "bb"
    pop.v.s self.t455
    push.v self.t455
    push.v self.t454
    push.v self.t453
    call.i string_replace_all, 3
    pop.v.v local.t452
    push.v local.t452
    call.i string_byte_length, 1
    push.s "C replace in cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "x"
    pop.v.s self.t457
    push.s "a\xE2"
    pop.v.s self.t458
    push.i 3
    pop.v.i self.t459
    push.v self.t459
    push.v self.t458
    push.v self.t457
    call.i string_insert, 3
    pop.v.v local.t456
    push.v local.t456
    call.i string_byte_length, 1
    push.s "C insert after cut text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "abc"
    pop.v.s local.t460
    push.s ""
    pop.v.s local.t461
    push.s "x"
    pop.v.s local.t462
    push.v local.t462
    push.v local.t461
    push.v local.t460
    call.i string_replace, 3
    push.s "C replace empty sub: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s ""
    pop.v.s self.s
    pushi.e 0
    pop.v.i self.i
grow_top:
    push.v self.i
    pushi.e 5
    cmp.i.v lt
    bf grow_end
    push.v self.s
    push.v self.i
    pushi.e 97
    add.i.v
    call.i chr, 1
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
