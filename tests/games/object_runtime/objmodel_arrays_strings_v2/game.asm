; Arrays, strings and methods of the object model
; (lib/objmodel_arrays_strings_body.inc) in a game of version 2.
.game name="objmodel_arrays_strings_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/objmodel_arrays_strings_body.inc"
