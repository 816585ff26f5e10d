; The kept and handed-back ds values of lib/ds_kept_arguments_body.inc in a
; game of version 1. Played with -noerrors: reports go to the output only.
.game name="ds_kept_arguments_v1" width=64 height=48
.include "../../lib/ds_kept_arguments_body.inc"
