; With-blocks whose code reads and writes instance variables through ids
; held in locals and arguments, compound assignments in their dup form and
; in their plain form, with-targets pushed as constants and held in a local:
; one, two and three instances, nesting, self, other, all, noone, a missing
; id and object, breaks out of each record form, scripts that use with
; from inside one, recursion and a return from inside a block. The body is
; written by make_body.py.
.game name="vm_with_held_blocks_v1" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_with_held_blocks_body.inc"

.room rm_main width=64 height=64 speed=30
.instance obj_a 8 8 id=100001
.instance obj_a 16 8 id=100002
.instance obj_a 24 8 id=100003
.instance obj_b 8 16 id=100004
.instance obj_b 16 16 id=100005
.instance obj_c 8 24 id=100006
.instance obj_ctl 8 32 id=100007
