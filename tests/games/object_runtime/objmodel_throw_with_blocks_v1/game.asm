; Exceptions around and inside with-blocks (lib/throw_with_blocks_body.inc)
; in an object-model game of version 1.
.game name="objmodel_throw_with_blocks_v1" width=64 height=64 objectmodel=1
.include "../../lib/throw_with_blocks_body.inc"
