; The ds built-in call sites of lib/ds_site_kinds_body.inc in a game of
; version 1. Played with -noerrors: reports go to the output only.
.game name="ds_site_kinds_v1" width=64 height=48
.include "../../lib/ds_site_kinds_body.inc"
