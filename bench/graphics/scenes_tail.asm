.room rm_start width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_start 0 0
.room rm_rotated width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_rotated 0 0
.room rm_text width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_text 0 0
.room rm_tiles width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_tiles 0 0
.layer Tiles tilemap depth=100 tileset=bg_tiles width=100 height=75 tiles="@TILES@"
.room rm_primitives width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_primitives 0 0
.room rm_particles width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_particles 0 0
.room rm_surface width=800 height=600 speed=1000000 colour=0x202020 showcolour=1
.layer Instances instances depth=0
.instance obj_surface 0 0
