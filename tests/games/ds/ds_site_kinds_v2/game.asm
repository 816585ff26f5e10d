; The ds built-in call sites of lib/ds_site_kinds_body.inc in a game of
; version 2. Played with -noerrors: reports go to the output only.
.game name="ds_site_kinds_v2" width=64 height=48 major=2
.include "../../lib/ds_site_kinds_body.inc"
