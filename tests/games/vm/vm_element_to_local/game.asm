; Elements of arrays read into a local (k = a[i]): strings, numbers and a
; string over a number and back, from a local's array, from self's and
; from a 2-D one, the index pushed in each form a compiler emits (a value
; converted, a typed remainder, push.l, pushi, push.i, row * 32000 +
; column). A read keeps its string when the element changes, the keys stay
; whole after 3,000 reads into one local, and a read into the local that
; holds the array replaces the array.
.game name="vm_element_to_local" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_element_to_local_body.inc"
