; Objects made in a loop, keys added in different orders, deleted and added
; again (lib/apart_object_keys_body.inc) in an object-model game of version 2.
.game name="apart_object_keys_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/apart_object_keys_body.inc"
