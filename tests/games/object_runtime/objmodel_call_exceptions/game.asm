; Script exceptions of an object-model game: a throw two script calls deep
; caught by the caller's catch block, Error objects made with new and their
; messages, a finally block that hands the exception on to the catch block
; outside it, a native method that throws, and a script callback that throws
; from inside a native method.
.game name="objmodel_call_exceptions" width=64 height=64 objectmodel=1

; throw arg0
; Top-level code runs once at load (object model): it only jumps over
; the functions it defines.
.script scr_lib
    b lib_end
.func scr_thrower args=1
    push.v arg.0
    call.i "@@throw@@", 1
    popz.v
    push.s "not reached"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; scr_thrower(arg0), one call further down
.func scr_middle args=1
    push.v arg.0
    call.i scr_thrower, 1
    popz.v
    push.s "not reached either"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v

; new (global[arg1])(arg0)
.func scr_new_error args=2
    push.v arg.0
    push.v arg.1
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 2
    ret.v

; new (global[arg0])()
.func scr_new_bare args=1
    push.v arg.0
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@new@@", 1
    ret.v

; show_debug_message(arg0 + String(arg1)) through the object model's "+"
.include "../../lib/show_func.inc"

; arg0.toString()
.func scr_to_string args=1
    push.v arg.0
    push.s "toString"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 0
    ret.v
; arg0.forEach(the function of script arg1)
.func scr_each args=2
    push.v arg.1
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.v arg.0
    push.s "forEach"
    conv.s.v
    push.v arg.0
    push.v keyval.k
    callv.v 1
    ret.v
; a valueOf that throws
.func scr_value_of_throws args=0
    push.s "valueOf threw"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
; try { show "tidy body" } finally { show "tidy finally" }, left on the
; normal path
.func scr_tidy args=0
    push.i @tidy_finally
    conv.i.v
    push.i -1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "tidy body"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
tidy_finally:
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "tidy finally"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i "@@finish_finally@@", 0
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
    ; try { scr_middle("boom") } catch (e) { show("caught ", e) }
    push.i -1
    conv.i.v
    push.i @catch1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "boom"
    conv.s.v
    call.i scr_middle, 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after1
catch1:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "caught "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after1:
    ; try { throw new TypeError("bad thing") } catch (e) { name, message, toString, instanceof }
    push.i -1
    conv.i.v
    push.i @catch2
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "TypeError"
    conv.s.v
    push.s "bad thing"
    conv.s.v
    call.i scr_new_error, 2
    call.i scr_thrower, 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after2
catch2:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "name"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s "name="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "message"
    conv.s.v
    push.v local.e
    push.v keyval.k
    push.s "message="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.e
    call.i scr_to_string, 1
    push.s "toString="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; e instanceof Error, e instanceof RangeError
    push.v local.e
    push.s "Error"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@instanceof@@", 2
    push.s "instanceof Error="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v local.e
    push.s "RangeError"
    conv.s.v
    call.i "@@GlobalScope@@", 0
    push.v keyval.k
    call.i "@@instanceof@@", 2
    push.s "instanceof RangeError="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after2:
    ; try { try { scr_thrower("inner") } finally { show "finally ran" } } catch (e) { ... }
    push.i -1
    conv.i.v
    push.i @outer_catch
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i @inner_finally
    conv.i.v
    push.i -1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "inner"
    conv.s.v
    call.i scr_thrower, 1
    popz.v
inner_finally:
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "finally ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i "@@finish_finally@@", 0
    popz.v
    push.s "not reached after finally"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
outer_catch:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "outer caught "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    ; a native method that throws: an Error's toString called on a plain object
    push.i -1
    conv.i.v
    push.i @catch4
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    call.i "@@NewObject@@", 0
    push.s "toString"
    conv.s.v
    push.s "TypeError"
    conv.s.v
    push.s "t"
    conv.s.v
    call.i scr_new_error, 2
    push.v keyval.k
    callv.v 0
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after4
catch4:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    call.i scr_to_string, 1
    push.s "native threw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after4:
    ; a script callback that throws inside a native method, with a finally
    ; block between: try { try { ["cb"].forEach(scr_thrower) } finally {
    ; show "native finally ran" } } catch (e) { show "caught through native " + e }
    push.i -1
    conv.i.v
    push.i @catch5
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i @finally5
    conv.i.v
    push.i -1
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i scr_thrower
    conv.i.v
    push.s "cb"
    conv.s.v
    call.i "@@NewArray@@", 1
    call.i scr_each, 2
    popz.v
    push.s "forEach went on after the throw"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
finally5:
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    push.s "native finally ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
    call.i "@@finish_finally@@", 0
    popz.v
    push.s "not reached after the native finally"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
catch5:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "caught through native "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    ; an object whose valueOf throws, compared under ==:
    ; try { show({valueOf: scr_value_of_throws} == 5) } catch (e) { show "== threw " + e }
    push.i -1
    conv.i.v
    push.i @catch6
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.i scr_value_of_throws
    conv.i.v
    push.i 100000
    conv.i.v
    add.v.v
    call.i "@@script_ref@@", 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.d 5
    conv.d.v
    cmp.v.v objeq
    conv.b.v
    call.i show_debug_message, 1
    popz.v
    call.i "@@try_unhook@@", 0
    popz.v
    b after6
catch6:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    push.v local.e
    push.s "== threw "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
after6:
    ; a function whose finally block runs on the normal path, called from a
    ; catch block: try { throw "first" } catch (e) { scr_tidy(); show "after tidy " + e }
    push.i -1
    conv.i.v
    push.i @catch7
    conv.i.v
    call.i "@@try_hook@@", 2
    popz.v
    push.s "first"
    conv.s.v
    call.i "@@throw@@", 1
    popz.v
catch7:
    pop.v.v local.e
    call.i "@@try_unhook@@", 0
    popz.v
    call.i scr_tidy, 0
    popz.v
    push.v local.e
    push.s "after tidy "
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i "@@finish_catch@@", 0
    popz.v
    ; the Error family's texts
    push.s "Error"
    conv.s.v
    call.i scr_new_bare, 1
    call.i scr_to_string, 1
    push.s "new Error()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "RangeError"
    conv.s.v
    push.s "too far"
    conv.s.v
    call.i scr_new_error, 2
    call.i scr_to_string, 1
    push.s "new RangeError()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "SyntaxError"
    conv.s.v
    push.d 42
    conv.d.v
    call.i scr_new_error, 2
    call.i scr_to_string, 1
    push.s "new SyntaxError(42)="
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
