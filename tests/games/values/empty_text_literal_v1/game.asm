; The empty string literal against an empty text made at run time
; (lib/empty_text_literal_body.inc) in a game of version 1.
.game name="empty_text_literal_v1" width=64 height=64
.include "../../lib/empty_text_literal_body.inc"
