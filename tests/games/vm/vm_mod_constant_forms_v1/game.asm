; A local's value mod a constant in each typed form a compiler emits: the
; value made an int32, an int64 or a real and the divisor pushed as pushi.e,
; push.i, push.l or push.d, with positive, negative, 1 and -1 divisors,
; negative and fractional dividends and the least values mod -1; values of
; each kind read from an array mod K pushed as an int or a real (their
; kinds printed); then the same forms summed in loops. The body and model.txt (the lines it must
; print) are written by make_body.py.
.game name="vm_mod_constant_forms_v1" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_mod_constant_forms_body.inc"
