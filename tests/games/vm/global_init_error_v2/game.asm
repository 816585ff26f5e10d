; As global_init_error_v1, in a game with layers.
.game name="global_init_error_v2" major=2
.include "../global_init_error_v1/body.inc"
.room rm_main speed=30
.layer Inst instances depth=0
.instance obj_main 0 0
