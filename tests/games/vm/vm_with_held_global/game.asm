; A with-block whose target is held in a local that holds global (-5):
; after a with over self held the same way has run, the pushenv reports
; its fatal error with where it happened. Played with -noerrors, so no
; dialog is shown.
.game name="vm_with_held_global" width=64 height=64
.include "../../lib/say.inc"

.object obj_main
.event step
    push.i self
    conv.i.v
    pop.v.v local.target
    push.v local.target
    conv.v.i
    pushenv self_end
self_start:
    push.v self.id
    push.s "with self held: "
    conv.s.v
    call.i scr_say, 2
    popz.v
self_end:
    popenv self_start
    push.i global
    conv.i.v
    pop.v.v local.target
    push.v local.target
    conv.v.i
    pushenv global_end
global_start:
    push.s "with global ran"
    conv.s.v
    call.i show_debug_message, 1
    popz.v
global_end:
    popenv global_start
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=30
.instance obj_main 0 0
