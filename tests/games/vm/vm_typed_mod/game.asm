; A local's value mod a constant in each form a compiler emits: the local
; made an int32 or a double by its conversion and the constant pushed as
; an int or a double (mod.i.i, mod.d.d, mod.d.i, mod.i.d), a divisor of -1,
; and the value form beside them. The local runs from -7.5 by 1.25 to 20,
; so negative, fractional and whole values all meet each divisor.
.game name="vm_typed_mod" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_typed_mod_body.inc"
