; Arrays, strings and methods of the object model
; (lib/objmodel_arrays_strings_body.inc) in a game of version 1.
.game name="objmodel_arrays_strings_v1" width=64 height=64 objectmodel=1
.include "../../lib/objmodel_arrays_strings_body.inc"
