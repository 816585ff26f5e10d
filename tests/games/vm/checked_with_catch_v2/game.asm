; Exceptions and with-blocks on the checked handlers
; (lib/checked_with_catch_body.inc) in an object-model game of version 2.
.game name="checked_with_catch_v2" width=64 height=64 objectmodel=1 major=2
.include "../../lib/checked_with_catch_body.inc"
