; zip_unzip skips the entries of size 0 (a folder entry, an empty file) and
; writes the others, creating the folders they need.
.game name="unzip_zero_size" width=64 height=64

; say(text, value): prints text followed by string(value)
.script say args=2
    push.v arg.0
    push.v arg.1
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

.object obj_ctrl
.event create
    push.s "uz"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    ; entries "emptydir/" (a folder), "empty.txt" (0 bytes), "sub/b.txt" ("hi")
    push.s "UEsDBBQAAAAAAAAAIQAAAAAAAAAAAAAAAAAJAAAAZW1wdHlkaXIvUEsDBBQAAAAAAAAAIQAAAAAAAAAAAAAAAAAJAAAAZW1wdHkudHh0UEsDBBQAAAAAAAAAIQCsKpPYAgAAAAIAAAAJAAAAc3ViL2IudHh0aGlQSwECFAMUAAAAAAAAACEAAAAAAAAAAAAAAAAACQAAAAAAAAAAAAAAgAEAAAAAZW1wdHlkaXIvUEsBAhQDFAAAAAAAAAAhAAAAAAAAAAAAAAAAAAkAAAAAAAAAAAAAAIABJwAAAGVtcHR5LnR4dFBLAQIUAxQAAAAAAAAAIQCsKpPYAgAAAAIAAAAJAAAAAAAAAAAAAACAAU4AAABzdWIvYi50eHRQSwUGAAAAAAMAAwClAAAAdwAAAAAA"
    conv.s.v
    call.i buffer_base64_decode, 1
    pop.v.v self.zb
    push.s "z.zip"
    conv.s.v
    push.v self.zb
    call.i buffer_save, 2
    popz.v
    push.s "uz"
    conv.s.v
    push.s "z.zip"
    conv.s.v
    call.i zip_unzip, 2
    push.s "entries: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "uz/sub/b.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "sub/b.txt written: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "uz/empty.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "empty.txt written: "
    conv.s.v
    call.i say, 2
    popz.v
    push.s "uz/emptydir"
    conv.s.v
    call.i directory_exists, 1
    push.s "emptydir made: "
    conv.s.v
    call.i say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_ctrl 0 0
