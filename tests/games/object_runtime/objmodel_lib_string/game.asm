; String and RegExp in an object-model game: UTF-16 positions over UTF-8
; text, fromCharCode pairing, trim, slice and substring, String objects,
; split with text and pattern separators, exec with "lastIndex", test,
; match with empty matches, replace with "$" patterns and a replacer
; function, search by byte offset, and the errors of RegExp construction.
.game name="objmodel_lib_string" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over
; the functions it defines.
.script scr_lib
    b lib_end
; show_debug_message(arg0 + String(arg1))
.include "../../lib/show_func.inc"

; "[" + the elements of the array arg0 joined by "|" + "]", or "null"
.func scr_join args=1
.local out i
    push.v arg.0
    call.i "@@Null@@", 0
    cmp.v.v objseq
    bf join_start
    push.s "null"
    conv.s.v
    ret.v
join_start:
    push.s "["
    conv.s.v
    pop.v.v local.out
    pushi.e 0
    conv.i.v
    pop.v.v local.i
join_loop:
    push.v local.i
    push.s "length"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    cmp.v.v lt
    bf join_done
    push.v local.i
    pushi.e 0
    conv.i.v
    cmp.v.v gt
    bf join_item
    push.v local.out
    push.s "|"
    conv.s.v
    add.v.v mode=1
    pop.v.v local.out
join_item:
    push.v local.out
    push.v local.i
    push.v arg.0
    push.v keyval.k
    add.v.v mode=1
    pop.v.v local.out
    push.v local.i
    pushi.e 1
    conv.i.v
    add.v.v mode=1
    pop.v.v local.i
    b join_loop
join_done:
    push.v local.out
    push.s "]"
    conv.s.v
    add.v.v mode=1
    ret.v

; the replacer of replace (a pattern without groups): match.toUpperCase() + "@" + position
.func scr_replacer args=3
    push.s "toUpperCase"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    pop.v.v local.f
    push.v arg.0
    push.v local.f
    callv.v 0
    push.s "@"
    conv.s.v
    add.v.v mode=1
    push.v arg.1
    add.v.v mode=1
    ret.v

; the function value of script index arg0
.func scr_ref args=1
    push.v arg.0
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    ret.v

; new RegExp(arg0, arg1), or "caught " + the error text
.func scr_try_regexp args=2
    push.i -1
    conv.i.v
    push.i @try_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.v arg.1
    push.v arg.0
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "no error"
    conv.s.v
    ret.v
try_catch:
    pop.v.v local.err
    call.i "@@try_unhook@@", 0
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    push.s "caught "
    conv.s.v
    push.s "name"
    conv.s.v
    push.v local.err
    push.v keyval.k
    add.v.v mode=1
    push.s ": "
    conv.s.v
    add.v.v mode=1
    push.s "message"
    conv.s.v
    push.v local.err
    push.v keyval.k
    add.v.v mode=1
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; UTF-16 positions over the UTF-8 text
    push.s "length"
    conv.s.v
    push.s "héllo"
    conv.s.v
    push.v keyval.k
    push.s "\"héllo\".length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"abc\".charAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charCodeAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"abc\".charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 5
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "charCodeAt"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"abc\".charCodeAt(5)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 56832
    conv.d.v
    push.d 55357
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.s "fromCharCode"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 2
    pop.v.v local.grin
    push.v local.grin
    push.s "fromCharCode(0xD83D, 0xDE00)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "length"
    conv.s.v
    push.v local.grin
    push.v keyval.k
    push.s "its length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.v local.grin
    push.s "charCodeAt"
    conv.s.v
    push.v local.grin
    push.v keyval.k
    callv.v 1
    push.s "its charCodeAt(1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 66
    conv.d.v
    push.d 0
    conv.d.v
    push.d 65
    conv.d.v
    call.i "@@GlobalScope@@", 0
    push.s "fromCharCode"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    push.v keyval.k
    callv.v 3
    push.s "fromCharCode(65, 0, 66)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "y"
    conv.s.v
    push.s "x😀y"
    conv.s.v
    push.s "indexOf"
    conv.s.v
    push.s "x😀y"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "indexOf after a pair="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.s "abab"
    conv.s.v
    push.s "lastIndexOf"
    conv.s.v
    push.s "abab"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"abab\".lastIndexOf(\"ab\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10
    conv.d.v
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "indexOf"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abc\".indexOf(\"\", 10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; trim, slice, substring, case, concat, localeCompare
    push.s " \t pad \n"
    conv.s.v
    push.s "trim"
    conv.s.v
    push.s " \t pad \n"
    conv.s.v
    push.v keyval.k
    callv.v 0
    pop.v.v local.t
    push.s "["
    conv.s.v
    push.v local.t
    add.v.v mode=1
    push.s "]"
    conv.s.v
    add.v.v mode=1
    push.s "trim="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d -2
    conv.d.v
    push.s "abcdef"
    conv.s.v
    push.s "slice"
    conv.s.v
    push.s "abcdef"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"abcdef\".slice(-2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 10000000000.0
    conv.d.v
    push.d 0
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "slice"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abc\".slice(0, 1e10)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 1
    conv.d.v
    push.d 4
    conv.d.v
    push.s "abcdef"
    conv.s.v
    push.s "substring"
    conv.s.v
    push.s "abcdef"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abcdef\".substring(4, 1)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "déjà vu"
    conv.s.v
    push.s "toUpperCase"
    conv.s.v
    push.s "déjà vu"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "toUpperCase="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "HeLLo"
    conv.s.v
    push.s "toLowerCase"
    conv.s.v
    push.s "HeLLo"
    conv.s.v
    push.v keyval.k
    callv.v 0
    push.s "toLowerCase="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "x"
    conv.s.v
    push.d 1
    conv.d.v
    push.s "abc"
    conv.s.v
    push.s "concat"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abc\".concat(1, \"x\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "b"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "localeCompare"
    conv.s.v
    push.s "a"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"a\".localeCompare(\"b\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; String objects
    push.s "ab"
    conv.s.v
    push.s "String"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.so
    push.s "length"
    conv.s.v
    push.v local.so
    push.v keyval.k
    push.s "new String(\"ab\").length="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "1"
    conv.s.v
    push.v local.so
    push.v keyval.k
    push.s "its [1]="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.so
    push.s "toString"
    conv.s.v
    push.v local.so
    push.v keyval.k
    callv.v 0
    push.s "its toString()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.so
    call.i "@@typeof@@", 1
    push.s "typeof="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; split
    push.s ","
    conv.s.v
    push.s "a,b,,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,,c"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"a,b,,c\".split(\",\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 2
    conv.d.v
    push.s ","
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a,b,c"
    conv.s.v
    push.v keyval.k
    callv.v 2
    call.i scr_join, 1
    push.s "\"a,b,c\".split(\",\", 2)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"abc\".split(\"\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "(\\d)"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.digit
    push.v local.digit
    push.s "a1b2c"
    conv.s.v
    push.s "split"
    conv.s.v
    push.s "a1b2c"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"a1b2c\".split(/(\\d)/)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; RegExp: exec writes lastIndex, test does not
    push.s "g"
    conv.s.v
    push.s "(a)b"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.re
    push.s "xab"
    conv.s.v
    push.v local.re
    push.s "exec"
    conv.s.v
    push.v local.re
    push.v keyval.k
    callv.v 1
    pop.v.v local.m
    push.v local.m
    call.i scr_join, 1
    push.s "/(a)b/g.exec(\"xab\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "index"
    conv.s.v
    push.v local.m
    push.v keyval.k
    push.s "index="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "input"
    conv.s.v
    push.v local.m
    push.v keyval.k
    push.s "input="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "lastIndex"
    conv.s.v
    push.v local.re
    push.v keyval.k
    push.s "lastIndex="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "xab"
    conv.s.v
    push.v local.re
    push.s "exec"
    conv.s.v
    push.v local.re
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "exec again="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "lastIndex"
    conv.s.v
    push.v local.re
    push.v keyval.k
    push.s "lastIndex="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "g"
    conv.s.v
    push.s "a"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.ra
    push.s "a"
    conv.s.v
    push.v local.ra
    push.s "test"
    conv.s.v
    push.v local.ra
    push.v keyval.k
    callv.v 1
    push.s "/a/g.test(\"a\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "lastIndex"
    conv.s.v
    push.v local.ra
    push.v keyval.k
    push.s "lastIndex="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "gi"
    conv.s.v
    push.s "A+"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.ri
    push.v local.ri
    push.s "toString"
    conv.s.v
    push.v local.ri
    push.v keyval.k
    callv.v 0
    push.s "toString="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "source"
    conv.s.v
    push.v local.ri
    push.v keyval.k
    push.s "source="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; match, search, replace
    push.s "g"
    conv.s.v
    push.s "a*?"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.lazy
    push.v local.lazy
    push.s "aaa"
    conv.s.v
    push.s "match"
    conv.s.v
    push.s "aaa"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"aaa\".match(/a*?/g)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "g"
    conv.s.v
    push.s "\\d+"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.num
    push.v local.num
    push.s "a1b22c333"
    conv.s.v
    push.s "match"
    conv.s.v
    push.s "a1b22c333"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"a1b22c333\".match(/\\d+/g)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "z"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "match"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 1
    call.i scr_join, 1
    push.s "\"abc\".match(\"z\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "l"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    pop.v.v local.l
    push.v local.l
    push.s "héllo"
    conv.s.v
    push.s "search"
    conv.s.v
    push.s "héllo"
    conv.s.v
    push.v keyval.k
    callv.v 1
    push.s "\"héllo\".search(/l/)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "[$&$`$']"
    conv.s.v
    push.s "b"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "replace"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abc\".replace(\"b\", \"[$&$`$']\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "g"
    conv.s.v
    push.s "(\\w)-(\\d+)"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.pair
    push.s "$2=$1"
    conv.s.v
    push.v local.pair
    push.s "x-1 y-22"
    conv.s.v
    push.s "replace"
    conv.s.v
    push.s "x-1 y-22"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "replace with $2=$1: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.i scr_replacer
    conv.i.v
    call.i scr_ref, 1
    pop.v.v local.fn
    push.s "g"
    conv.s.v
    push.s "[aeiou]"
    conv.s.v
    push.s "RegExp"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 3
    pop.v.v local.vowel
    push.v local.fn
    push.v local.vowel
    push.s "banana"
    conv.s.v
    push.s "replace"
    conv.s.v
    push.s "banana"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "replace with a function: "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "y"
    conv.s.v
    push.s "x"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "replace"
    conv.s.v
    push.s "abc"
    conv.s.v
    push.v keyval.k
    callv.v 2
    push.s "\"abc\".replace(\"x\", \"y\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; errors
    push.s "g"
    conv.s.v
    push.s "("
    conv.s.v
    call.i scr_try_regexp, 2
    push.s "new RegExp(\"(\", \"g\"): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "gg"
    conv.s.v
    push.s "a"
    conv.s.v
    call.i scr_try_regexp, 2
    push.s "new RegExp(\"a\", \"gg\"): "
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "done"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
