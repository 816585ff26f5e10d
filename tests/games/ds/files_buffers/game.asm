; Buffers, files, folders, INI, JSON, CSV, zip and secure maps in the save
; area; every escape attempt is refused. Async saves and loads report in
; the save/load event.
.game name="files_buffers" width=64 height=64

.include "../../lib/show.inc"

.object obj_test
.event create
    push.s "cfg.ini"
    conv.s.v
    call.i file_delete, 1
    popz.v
    push.s "grp"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "notes"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "unz"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "evil.txt"
    conv.s.v
    call.i file_delete, 1
    popz.v
    ; buffers: write, save, load, digests, compression
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 16.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.b
    push.d 123456.0
    conv.d.v
    push.d 5.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.s "hello"
    conv.s.v
    push.d 11.0
    conv.d.v
    push.v self.b
    call.i buffer_write, 3
    popz.v
    push.v self.b
    call.i buffer_get_size, 1
    push.s "size: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.b
    call.i buffer_tell, 1
    push.s "tell: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "data/b.bin"
    conv.s.v
    push.v self.b
    call.i buffer_save, 2
    popz.v
    push.s "data/b.bin"
    conv.s.v
    call.i buffer_load, 1
    pop.v.v self.c
    push.v self.c
    call.i buffer_get_size, 1
    push.s "loaded size: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.v self.c
    call.i buffer_read, 2
    push.s "u32: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 11.0
    conv.d.v
    push.v self.c
    call.i buffer_read, 2
    push.s "str: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.c
    call.i buffer_md5, 3
    push.s "md5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.c
    call.i buffer_sha1, 3
    push.s "sha1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.c
    call.i buffer_base64_encode, 3
    push.s "base64: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.c
    call.i buffer_compress, 3
    pop.v.v self.z
    push.v self.z
    call.i buffer_decompress, 1
    pop.v.v self.d
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.d
    call.i buffer_md5, 3
    push.s "round trip md5: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; text files
    push.s "notes/t.txt"
    conv.s.v
    call.i file_text_open_write, 1
    pop.v.v self.f
    push.s "line one"
    conv.s.v
    push.v self.f
    call.i file_text_write_string, 2
    popz.v
    push.v self.f
    call.i file_text_writeln, 1
    popz.v
    push.d 1.5
    conv.d.v
    push.v self.f
    call.i file_text_write_real, 2
    popz.v
    push.v self.f
    call.i file_text_close, 1
    popz.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_text_open_read, 1
    pop.v.v self.f
    push.v self.f
    call.i file_text_read_string, 1
    push.s "read string: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_text_readln, 1
    call.i string_length, 1
    push.s "readln length: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_text_read_real, 1
    push.s "read real: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_text_eof, 1
    push.s "eof: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_text_close, 1
    popz.v
    push.d 1.0
    conv.d.v
    push.s "notes/b.bin"
    conv.s.v
    call.i file_bin_open, 2
    pop.v.v self.f
    push.d 65.0
    conv.d.v
    push.v self.f
    call.i file_bin_write_byte, 2
    popz.v
    push.d 66.0
    conv.d.v
    push.v self.f
    call.i file_bin_write_byte, 2
    popz.v
    push.v self.f
    call.i file_bin_close, 1
    popz.v
    push.d 0.0
    conv.d.v
    push.s "notes/b.bin"
    conv.s.v
    call.i file_bin_open, 2
    pop.v.v self.f
    push.v self.f
    call.i file_bin_size, 1
    push.s "bin size: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_bin_read_byte, 1
    push.s "bin byte: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.f
    call.i file_bin_close, 1
    popz.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "exists: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.s "notes/*.txt"
    conv.s.v
    call.i file_find_first, 2
    push.s "find first: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i file_find_next, 0
    push.s "find next: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i file_find_close, 0
    popz.v
    push.s "notes/u.txt"
    conv.s.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_copy, 2
    push.s "copy: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/u.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "copied: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/v.txt"
    conv.s.v
    push.s "notes/u.txt"
    conv.s.v
    call.i file_rename, 2
    push.s "rename: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/v.txt"
    conv.s.v
    call.i file_delete, 1
    push.s "delete: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/d1/d2"
    conv.s.v
    call.i directory_create, 1
    push.s "dir create: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/d1/d2"
    conv.s.v
    call.i directory_exists, 1
    push.s "dir exists: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "notes/d1"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "notes/d1"
    conv.s.v
    call.i directory_exists, 1
    push.s "dir gone: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ".dat"
    conv.s.v
    push.s "a/b.txt"
    conv.s.v
    call.i filename_change_ext, 2
    push.s "change ext: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a/b.txt"
    conv.s.v
    call.i filename_name, 1
    push.s "name: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; escapes: every one refused
    push.s "../escape.txt"
    conv.s.v
    call.i file_text_open_write, 1
    push.s "esc dotdot: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "/tmp/escape.txt"
    conv.s.v
    call.i file_text_open_write, 1
    push.s "esc absolute: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "a\nb.txt"
    conv.s.v
    call.i file_text_open_write, 1
    push.s "esc newline: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    conv.s.v
    call.i file_text_open_write, 1
    push.s "esc long: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "../copy.txt"
    conv.s.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_copy, 2
    push.s "esc copy: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "../r.txt"
    conv.s.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_rename, 2
    push.s "esc rename: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.s "../bin.dat"
    conv.s.v
    call.i file_bin_open, 2
    push.s "esc bin: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "../outside"
    conv.s.v
    call.i directory_create, 1
    push.s "esc dir: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "../esc.bin"
    conv.s.v
    push.v self.b
    call.i buffer_save, 2
    popz.v
    push.s "../esc.bin"
    conv.s.v
    call.i file_exists, 1
    push.s "esc buffer: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "."
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s ".."
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "/tmp"
    conv.s.v
    call.i directory_destroy, 1
    popz.v
    push.s "notes/t.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "root kept: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; INI
    push.s "cfg.ini"
    conv.s.v
    call.i ini_open, 1
    popz.v
    push.s "v"
    conv.s.v
    push.s "k"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_write_string, 3
    popz.v
    push.d 2.5
    conv.d.v
    push.s "r"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_write_real, 3
    popz.v
    push.s "NOW"
    conv.s.v
    push.s "INI_FILE_FLUSH"
    conv.s.v
    push.s "SYSTEM_COMMAND"
    conv.s.v
    call.i ini_write_string, 3
    popz.v
    push.s "cfg.ini"
    conv.s.v
    call.i file_exists, 1
    push.s "ini flushed before close: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i ini_close, 0
    push.s "ini close: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "cfg.ini"
    conv.s.v
    call.i ini_open, 1
    popz.v
    push.s "none"
    conv.s.v
    push.s "k"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_read_string, 3
    push.s "ini k: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.s "zz"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_read_string, 3
    push.s "ini missing: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.s "r"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_read_real, 3
    push.s "ini real: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "k"
    conv.s.v
    push.s "s"
    conv.s.v
    call.i ini_key_exists, 2
    push.s "ini key exists: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i ini_close, 0
    popz.v
    ; JSON
    call.i ds_map_create, 0
    pop.v.v self.j
    push.d 1.5
    conv.d.v
    push.s "n"
    conv.s.v
    push.v self.j
    call.i ds_map_add, 3
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "two"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.v self.l
    push.s "l"
    conv.s.v
    push.v self.j
    call.i ds_map_add_list, 3
    popz.v
    push.v self.j
    call.i json_encode, 1
    push.s "json: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "{\"a\": [1, {\"b\": null, \"c\": true}], \"s\": \"x\"}"
    conv.s.v
    call.i json_decode, 1
    call.i json_encode, 1
    push.s "json nested: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "hello"
    conv.s.v
    call.i json_decode, 1
    call.i json_encode, 1
    push.s "json word: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3.0
    conv.d.v
    call.i json_decode, 1
    call.i json_encode, 1
    push.s "json number: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "{\"a\": "
    conv.s.v
    call.i json_decode, 1
    push.s "json bad: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; CSV
    push.s "notes/t.csv"
    conv.s.v
    call.i file_text_open_write, 1
    pop.v.v self.f
    push.s "a,b,c"
    conv.s.v
    push.v self.f
    call.i file_text_write_string, 2
    popz.v
    push.v self.f
    call.i file_text_writeln, 1
    popz.v
    push.s "1,2,3"
    conv.s.v
    push.v self.f
    call.i file_text_write_string, 2
    popz.v
    push.v self.f
    call.i file_text_close, 1
    popz.v
    push.s "notes/t.csv"
    conv.s.v
    call.i load_csv, 1
    pop.v.v self.g
    push.v self.g
    call.i ds_grid_width, 1
    push.s "csv width: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.g
    call.i ds_grid_height, 1
    push.s "csv height: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.g
    call.i ds_grid_get, 3
    push.s "csv cell: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; zip: one good entry, two that would leave the folder
    push.s "UEsDBBQAAAAAABmwjF1XaMLiBgAAAAYAAAAIAAAAb2svYS50eHR6aXBwZWRQSwMEFAAAAAAAGbCMXfs5K4IDAAAAAwAAAAsAAAAuLi9ldmlsLnR4dGJhZFBLAwQUAAAAAAAZsIxd+zkrggMAAAADAAAACAAAAC9hYnMudHh0YmFkUEsBAhQDFAAAAAAAGbCMXVdowuIGAAAABgAAAAgAAAAAAAAAAAAAAIABAAAAAG9rL2EudHh0UEsBAhQDFAAAAAAAGbCMXfs5K4IDAAAAAwAAAAsAAAAAAAAAAAAAAIABLAAAAC4uL2V2aWwudHh0UEsBAhQDFAAAAAAAGbCMXfs5K4IDAAAAAwAAAAgAAAAAAAAAAAAAAIABWAAAAC9hYnMudHh0UEsFBgAAAAADAAMApQAAAIEAAAAAAA=="
    conv.s.v
    call.i buffer_base64_decode, 1
    pop.v.v self.zb
    push.s "notes/t.zip"
    conv.s.v
    push.v self.zb
    call.i buffer_save, 2
    popz.v
    push.s "unz"
    conv.s.v
    push.s "notes/t.zip"
    conv.s.v
    call.i zip_unzip, 2
    push.s "unzip entries: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "unz/ok/a.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "unzipped: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "evil.txt"
    conv.s.v
    call.i file_exists, 1
    push.s "zip escape: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; secure maps
    call.i ds_map_create, 0
    pop.v.v self.m
    push.d 1.0
    conv.d.v
    push.s "k"
    conv.s.v
    push.v self.m
    call.i ds_map_add, 3
    popz.v
    push.s "sec.dat"
    conv.s.v
    push.v self.m
    call.i ds_map_secure_save, 2
    popz.v
    push.s "sec.dat"
    conv.s.v
    call.i ds_map_secure_load, 1
    pop.v.v self.m2
    push.s "k"
    conv.s.v
    push.v self.m2
    call.i ds_map_find_value, 2
    push.s "secure k: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "other.dat"
    conv.s.v
    call.i file_text_open_write, 1
    pop.v.v self.f
    push.s "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaeyB9AA=="
    conv.s.v
    push.v self.f
    call.i file_text_write_string, 2
    popz.v
    push.v self.f
    call.i file_text_close, 1
    popz.v
    push.s "other.dat"
    conv.s.v
    call.i ds_map_secure_load, 1
    push.s "secure other machine: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.sb
    push.v self.sb
    push.v self.m
    call.i ds_map_secure_save_buffer, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.sb
    call.i buffer_seek, 3
    popz.v
    push.v self.sb
    call.i ds_map_secure_load_buffer, 1
    pop.v.v self.m3
    push.s "k"
    conv.s.v
    push.v self.m3
    call.i ds_map_find_value, 2
    push.s "secure buffer k: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; asynchronous save; the loads start in its event
    push.d 0.0
    conv.d.v
    pop.v.v self.stage
    push.d 4.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s "a.dat"
    conv.s.v
    push.v self.b
    call.i buffer_save_async, 4
    pop.v.v self.sid

.event other 72
    push.s "status"
    conv.s.v
    push.v builtin.async_load
    call.i ds_map_find_value, 2
    push.s "async status: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v self.stage
    pushi.e 0
    cmp.i.v eq
    bf later
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.t1
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s "a.dat"
    conv.s.v
    push.v self.t1
    call.i buffer_load_async, 4
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.t2
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s "missing.dat"
    conv.s.v
    push.v self.t2
    call.i buffer_load_async, 4
    popz.v
    push.d 1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 1.0
    conv.d.v
    call.i buffer_create, 3
    pop.v.v self.t3
    push.d -1.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s "a.dat"
    conv.s.v
    push.v self.t3
    call.i buffer_load_async, 4
    popz.v
    push.v self.t3
    call.i buffer_delete, 1
    popz.v
    push.s "Saving"
    conv.s.v
    push.s "subtitle"
    conv.s.v
    call.i buffer_async_group_option, 2
    push.s "group option subtitle: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 3.0
    conv.d.v
    push.s "accountindex"
    conv.s.v
    call.i buffer_async_group_option, 2
    push.s "group option account: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "grp"
    conv.s.v
    call.i buffer_async_group_begin, 1
    popz.v
    push.d 4.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.s "g1.dat"
    conv.s.v
    push.v self.b
    call.i buffer_save_async, 4
    push.s "in group: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 6.0
    conv.d.v
    push.d 4.0
    conv.d.v
    push.s "g2.dat"
    conv.s.v
    push.v self.b
    call.i buffer_save_async, 4
    popz.v
    call.i buffer_async_group_end, 0
    pop.v.v self.gid
later:
    push.v self.stage
    pushi.e 1
    add.i.v
    pop.v.v self.stage
    push.v self.stage
    pushi.e 5
    cmp.i.v eq
    bf waiting
    push.v self.t1
    call.i buffer_get_size, 1
    push.s "loaded into fixed size: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.t1
    call.i buffer_peek, 3
    push.s "loaded value: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "grp/g1.dat"
    conv.s.v
    call.i file_exists, 1
    push.s "group file 1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "grp/g2.dat"
    conv.s.v
    call.i file_exists, 1
    push.s "group file 2: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v
waiting:

.room rm_main speed=60
.instance obj_test 0 0
