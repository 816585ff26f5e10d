; The kept and handed-back ds values of lib/ds_kept_arguments_body.inc in a
; game of version 2. Played with -noerrors: reports go to the output only.
.game name="ds_kept_arguments_v2" width=64 height=48 major=2
.include "../../lib/ds_kept_arguments_body.inc"
