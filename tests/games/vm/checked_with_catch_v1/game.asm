; Exceptions and with-blocks on the checked handlers
; (lib/checked_with_catch_body.inc) in an object-model game of version 1.
.game name="checked_with_catch_v1" width=64 height=64 objectmodel=1
.include "../../lib/checked_with_catch_body.inc"
