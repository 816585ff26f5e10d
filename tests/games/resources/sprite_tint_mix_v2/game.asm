; The sprite scene of lib/sprite_tint_mix_body.inc in a game of version 2.
.game name="sprite_tint_mix_v2" width=64 height=96 major=2
.include "../../lib/sprite_tint_mix_body.inc"
