; The sprite scene of lib/sprite_tint_mix_body.inc in a game of version 1.
.game name="sprite_tint_mix_v1" width=64 height=96
.include "../../lib/sprite_tint_mix_body.inc"
