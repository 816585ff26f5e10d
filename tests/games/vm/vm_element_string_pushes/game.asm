; Strings read from array elements onto the stack, not into a local: passed
; to built-ins, joined with a text, kept in a list, from a local's array
; and from self's, the index a value converted, a remainder converted or a
; constant. Each read is a counted copy: a join leaves the element whole,
; a list keeps its copy when the element is replaced, and 3,000 reads leave
; the elements as they were; a number and an array among the elements read
; as before.
.game name="vm_element_string_pushes" width=64 height=64
.include "../../lib/say.inc"
.include "../../lib/vm_element_string_pushes_body.inc"
