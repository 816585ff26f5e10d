; What a game leaves of the ds library's state when it ends: an open INI
; file, a file search under way, an open text file, an async buffer group
; begun, a structure and the ds precision changed. Played twice in one
; process, the second run must find none of it and print what the first
; printed.
.game name="ds_run_state_fresh" width=64 height=64

.include "../../lib/show.inc"

.object obj_state
.event create
    push.s "rsf"
    conv.s.v
    call.i directory_create, 1
    popz.v
    ; what is left open from before: nothing
    call.i ini_close, 0
    push.s "open ini: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i file_find_next, 0
    push.s "search: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "rsf/open.txt"
    conv.s.v
    call.i file_text_open_write, 1
    pop.v.v self.f
    push.v self.f
    push.s "text handle: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.v self.l
    push.s "list id: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.25
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_find_index, 2
    push.s "1 found within the precision at: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the group must be free to begin
    push.s "rsf_group"
    conv.s.v
    call.i buffer_async_group_begin, 1
    popz.v
    ; and now leave all of it behind
    push.s "[s]\nk=left\n"
    conv.s.v
    call.i ini_open_from_string, 1
    popz.v
    push.s "rsf/a.txt"
    conv.s.v
    call.i file_text_open_write, 1
    call.i file_text_close, 1
    popz.v
    push.s "rsf/b.txt"
    conv.s.v
    call.i file_text_open_write, 1
    call.i file_text_close, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.s "rsf/*.txt"
    conv.s.v
    call.i file_find_first, 2
    call.i string_length, 1
    push.s "first name found: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.5
    conv.d.v
    call.i ds_set_precision, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_state width=64 height=64 speed=30
.instance obj_state 0 0
