; Properties of script objects named as built-in variables are. For every
; built-in variable name N (the assembler writes N's reference as the
; built-in's id), o.N = i through the object selector stores a property
; named N: it reads back as i through the object selector and through the
; key form o["N"]; q["N"] = i + 1000 through the key form reads back through
; the object selector. Each name that does not read back prints a line.
.game name="objmodel_builtin_named_properties" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/show_func.inc"
lib_end:
    exit.i

.object obj_main
.event create
    call.i "@@NewObject@@", 0
    pop.v.v self.o
    call.i "@@NewObject@@", 0
    pop.v.v self.q

    push.d 0
    conv.d.v
    push.v self.o
    pop.v.v objval.x
    push.d 1000
    conv.d.v
    push.s "x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 1
    conv.d.v
    push.v self.o
    pop.v.v objval.y
    push.d 1001
    conv.d.v
    push.s "y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 2
    conv.d.v
    push.v self.o
    pop.v.v objval.xprevious
    push.d 1002
    conv.d.v
    push.s "xprevious"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 3
    conv.d.v
    push.v self.o
    pop.v.v objval.yprevious
    push.d 1003
    conv.d.v
    push.s "yprevious"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 4
    conv.d.v
    push.v self.o
    pop.v.v objval.xstart
    push.d 1004
    conv.d.v
    push.s "xstart"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 5
    conv.d.v
    push.v self.o
    pop.v.v objval.ystart
    push.d 1005
    conv.d.v
    push.s "ystart"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 6
    conv.d.v
    push.v self.o
    pop.v.v objval.hspeed
    push.d 1006
    conv.d.v
    push.s "hspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 7
    conv.d.v
    push.v self.o
    pop.v.v objval.vspeed
    push.d 1007
    conv.d.v
    push.s "vspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 8
    conv.d.v
    push.v self.o
    pop.v.v objval.direction
    push.d 1008
    conv.d.v
    push.s "direction"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 9
    conv.d.v
    push.v self.o
    pop.v.v objval.speed
    push.d 1009
    conv.d.v
    push.s "speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 10
    conv.d.v
    push.v self.o
    pop.v.v objval.friction
    push.d 1010
    conv.d.v
    push.s "friction"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 11
    conv.d.v
    push.v self.o
    pop.v.v objval.gravity
    push.d 1011
    conv.d.v
    push.s "gravity"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 12
    conv.d.v
    push.v self.o
    pop.v.v objval.gravity_direction
    push.d 1012
    conv.d.v
    push.s "gravity_direction"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 13
    conv.d.v
    push.v self.o
    pop.v.v objval.in_collision_tree
    push.d 1013
    conv.d.v
    push.s "in_collision_tree"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 14
    conv.d.v
    push.v self.o
    pop.v.v objval.object_index
    push.d 1014
    conv.d.v
    push.s "object_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 15
    conv.d.v
    push.v self.o
    pop.v.v objval.id
    push.d 1015
    conv.d.v
    push.s "id"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 16
    conv.d.v
    push.v self.o
    pop.v.v objval.alarm
    push.d 1016
    conv.d.v
    push.s "alarm"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 17
    conv.d.v
    push.v self.o
    pop.v.v objval.solid
    push.d 1017
    conv.d.v
    push.s "solid"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 18
    conv.d.v
    push.v self.o
    pop.v.v objval.visible
    push.d 1018
    conv.d.v
    push.s "visible"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 19
    conv.d.v
    push.v self.o
    pop.v.v objval.persistent
    push.d 1019
    conv.d.v
    push.s "persistent"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 20
    conv.d.v
    push.v self.o
    pop.v.v objval.depth
    push.d 1020
    conv.d.v
    push.s "depth"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 21
    conv.d.v
    push.v self.o
    pop.v.v objval.bbox_left
    push.d 1021
    conv.d.v
    push.s "bbox_left"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 22
    conv.d.v
    push.v self.o
    pop.v.v objval.bbox_right
    push.d 1022
    conv.d.v
    push.s "bbox_right"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 23
    conv.d.v
    push.v self.o
    pop.v.v objval.bbox_top
    push.d 1023
    conv.d.v
    push.s "bbox_top"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 24
    conv.d.v
    push.v self.o
    pop.v.v objval.bbox_bottom
    push.d 1024
    conv.d.v
    push.s "bbox_bottom"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 25
    conv.d.v
    push.v self.o
    pop.v.v objval.sprite_index
    push.d 1025
    conv.d.v
    push.s "sprite_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 26
    conv.d.v
    push.v self.o
    pop.v.v objval.image_index
    push.d 1026
    conv.d.v
    push.s "image_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 27
    conv.d.v
    push.v self.o
    pop.v.v objval.image_single
    push.d 1027
    conv.d.v
    push.s "image_single"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 28
    conv.d.v
    push.v self.o
    pop.v.v objval.image_number
    push.d 1028
    conv.d.v
    push.s "image_number"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 29
    conv.d.v
    push.v self.o
    pop.v.v objval.sprite_width
    push.d 1029
    conv.d.v
    push.s "sprite_width"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 30
    conv.d.v
    push.v self.o
    pop.v.v objval.sprite_height
    push.d 1030
    conv.d.v
    push.s "sprite_height"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 31
    conv.d.v
    push.v self.o
    pop.v.v objval.sprite_xoffset
    push.d 1031
    conv.d.v
    push.s "sprite_xoffset"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 32
    conv.d.v
    push.v self.o
    pop.v.v objval.sprite_yoffset
    push.d 1032
    conv.d.v
    push.s "sprite_yoffset"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 33
    conv.d.v
    push.v self.o
    pop.v.v objval.image_xscale
    push.d 1033
    conv.d.v
    push.s "image_xscale"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 34
    conv.d.v
    push.v self.o
    pop.v.v objval.image_yscale
    push.d 1034
    conv.d.v
    push.s "image_yscale"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 35
    conv.d.v
    push.v self.o
    pop.v.v objval.image_angle
    push.d 1035
    conv.d.v
    push.s "image_angle"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 36
    conv.d.v
    push.v self.o
    pop.v.v objval.image_alpha
    push.d 1036
    conv.d.v
    push.s "image_alpha"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 37
    conv.d.v
    push.v self.o
    pop.v.v objval.image_blend
    push.d 1037
    conv.d.v
    push.s "image_blend"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 38
    conv.d.v
    push.v self.o
    pop.v.v objval.image_speed
    push.d 1038
    conv.d.v
    push.s "image_speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 39
    conv.d.v
    push.v self.o
    pop.v.v objval.mask_index
    push.d 1039
    conv.d.v
    push.s "mask_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 40
    conv.d.v
    push.v self.o
    pop.v.v objval.path_index
    push.d 1040
    conv.d.v
    push.s "path_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 41
    conv.d.v
    push.v self.o
    pop.v.v objval.path_position
    push.d 1041
    conv.d.v
    push.s "path_position"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 42
    conv.d.v
    push.v self.o
    pop.v.v objval.path_positionprevious
    push.d 1042
    conv.d.v
    push.s "path_positionprevious"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 43
    conv.d.v
    push.v self.o
    pop.v.v objval.path_speed
    push.d 1043
    conv.d.v
    push.s "path_speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 44
    conv.d.v
    push.v self.o
    pop.v.v objval.path_scale
    push.d 1044
    conv.d.v
    push.s "path_scale"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 45
    conv.d.v
    push.v self.o
    pop.v.v objval.path_orientation
    push.d 1045
    conv.d.v
    push.s "path_orientation"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 46
    conv.d.v
    push.v self.o
    pop.v.v objval.path_endaction
    push.d 1046
    conv.d.v
    push.s "path_endaction"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 47
    conv.d.v
    push.v self.o
    pop.v.v objval.timeline_index
    push.d 1047
    conv.d.v
    push.s "timeline_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 48
    conv.d.v
    push.v self.o
    pop.v.v objval.timeline_position
    push.d 1048
    conv.d.v
    push.s "timeline_position"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 49
    conv.d.v
    push.v self.o
    pop.v.v objval.timeline_speed
    push.d 1049
    conv.d.v
    push.s "timeline_speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 50
    conv.d.v
    push.v self.o
    pop.v.v objval.timeline_running
    push.d 1050
    conv.d.v
    push.s "timeline_running"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 51
    conv.d.v
    push.v self.o
    pop.v.v objval.timeline_loop
    push.d 1051
    conv.d.v
    push.s "timeline_loop"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 52
    conv.d.v
    push.v self.o
    pop.v.v objval.async_load
    push.d 1052
    conv.d.v
    push.s "async_load"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 53
    conv.d.v
    push.v self.o
    pop.v.v objval.event_data
    push.d 1053
    conv.d.v
    push.s "event_data"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 54
    conv.d.v
    push.v self.o
    pop.v.v objval.iap_data
    push.d 1054
    conv.d.v
    push.s "iap_data"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 55
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_rotation
    push.d 1055
    conv.d.v
    push.s "phy_rotation"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 56
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_position_x
    push.d 1056
    conv.d.v
    push.s "phy_position_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 57
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_position_y
    push.d 1057
    conv.d.v
    push.s "phy_position_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 58
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_angular_velocity
    push.d 1058
    conv.d.v
    push.s "phy_angular_velocity"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 59
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_linear_velocity_x
    push.d 1059
    conv.d.v
    push.s "phy_linear_velocity_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 60
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_linear_velocity_y
    push.d 1060
    conv.d.v
    push.s "phy_linear_velocity_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 61
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_speed_x
    push.d 1061
    conv.d.v
    push.s "phy_speed_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 62
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_speed_y
    push.d 1062
    conv.d.v
    push.s "phy_speed_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 63
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_angular_damping
    push.d 1063
    conv.d.v
    push.s "phy_angular_damping"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 64
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_linear_damping
    push.d 1064
    conv.d.v
    push.s "phy_linear_damping"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 65
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_bullet
    push.d 1065
    conv.d.v
    push.s "phy_bullet"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 66
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_fixed_rotation
    push.d 1066
    conv.d.v
    push.s "phy_fixed_rotation"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 67
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_active
    push.d 1067
    conv.d.v
    push.s "phy_active"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 68
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_mass
    push.d 1068
    conv.d.v
    push.s "phy_mass"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 69
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_inertia
    push.d 1069
    conv.d.v
    push.s "phy_inertia"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 70
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_com_x
    push.d 1070
    conv.d.v
    push.s "phy_com_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 71
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_com_y
    push.d 1071
    conv.d.v
    push.s "phy_com_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 72
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_speed
    push.d 1072
    conv.d.v
    push.s "phy_speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 73
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_dynamic
    push.d 1073
    conv.d.v
    push.s "phy_dynamic"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 74
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_kinematic
    push.d 1074
    conv.d.v
    push.s "phy_kinematic"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 75
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_sleeping
    push.d 1075
    conv.d.v
    push.s "phy_sleeping"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 76
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_position_xprevious
    push.d 1076
    conv.d.v
    push.s "phy_position_xprevious"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 77
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_position_yprevious
    push.d 1077
    conv.d.v
    push.s "phy_position_yprevious"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 78
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_collision_points
    push.d 1078
    conv.d.v
    push.s "phy_collision_points"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 79
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_collision_x
    push.d 1079
    conv.d.v
    push.s "phy_collision_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 80
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_collision_y
    push.d 1080
    conv.d.v
    push.s "phy_collision_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 81
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_col_normal_x
    push.d 1081
    conv.d.v
    push.s "phy_col_normal_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 82
    conv.d.v
    push.v self.o
    pop.v.v objval.phy_col_normal_y
    push.d 1082
    conv.d.v
    push.s "phy_col_normal_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 83
    conv.d.v
    push.v self.o
    pop.v.v objval.display_aa
    push.d 1083
    conv.d.v
    push.s "display_aa"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 84
    conv.d.v
    push.v self.o
    pop.v.v objval.delta_time
    push.d 1084
    conv.d.v
    push.s "delta_time"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 85
    conv.d.v
    push.v self.o
    pop.v.v objval.webgl_enabled
    push.d 1085
    conv.d.v
    push.s "webgl_enabled"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 86
    conv.d.v
    push.v self.o
    pop.v.v objval.layer
    push.d 1086
    conv.d.v
    push.s "layer"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 87
    conv.d.v
    push.v self.o
    pop.v.v objval.argument_relative
    push.d 1087
    conv.d.v
    push.s "argument_relative"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 88
    conv.d.v
    push.v self.o
    pop.v.v objval.argument
    push.d 1088
    conv.d.v
    push.s "argument"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 89
    conv.d.v
    push.v self.o
    pop.v.v objval.argument0
    push.d 1089
    conv.d.v
    push.s "argument0"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 90
    conv.d.v
    push.v self.o
    pop.v.v objval.argument1
    push.d 1090
    conv.d.v
    push.s "argument1"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 91
    conv.d.v
    push.v self.o
    pop.v.v objval.argument2
    push.d 1091
    conv.d.v
    push.s "argument2"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 92
    conv.d.v
    push.v self.o
    pop.v.v objval.argument3
    push.d 1092
    conv.d.v
    push.s "argument3"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 93
    conv.d.v
    push.v self.o
    pop.v.v objval.argument4
    push.d 1093
    conv.d.v
    push.s "argument4"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 94
    conv.d.v
    push.v self.o
    pop.v.v objval.argument5
    push.d 1094
    conv.d.v
    push.s "argument5"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 95
    conv.d.v
    push.v self.o
    pop.v.v objval.argument6
    push.d 1095
    conv.d.v
    push.s "argument6"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 96
    conv.d.v
    push.v self.o
    pop.v.v objval.argument7
    push.d 1096
    conv.d.v
    push.s "argument7"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 97
    conv.d.v
    push.v self.o
    pop.v.v objval.argument8
    push.d 1097
    conv.d.v
    push.s "argument8"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 98
    conv.d.v
    push.v self.o
    pop.v.v objval.argument9
    push.d 1098
    conv.d.v
    push.s "argument9"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 99
    conv.d.v
    push.v self.o
    pop.v.v objval.argument10
    push.d 1099
    conv.d.v
    push.s "argument10"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 100
    conv.d.v
    push.v self.o
    pop.v.v objval.argument11
    push.d 1100
    conv.d.v
    push.s "argument11"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 101
    conv.d.v
    push.v self.o
    pop.v.v objval.argument12
    push.d 1101
    conv.d.v
    push.s "argument12"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 102
    conv.d.v
    push.v self.o
    pop.v.v objval.argument13
    push.d 1102
    conv.d.v
    push.s "argument13"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 103
    conv.d.v
    push.v self.o
    pop.v.v objval.argument14
    push.d 1103
    conv.d.v
    push.s "argument14"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 104
    conv.d.v
    push.v self.o
    pop.v.v objval.argument15
    push.d 1104
    conv.d.v
    push.s "argument15"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 105
    conv.d.v
    push.v self.o
    pop.v.v objval.argument_count
    push.d 1105
    conv.d.v
    push.s "argument_count"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 106
    conv.d.v
    push.v self.o
    pop.v.v objval.debug_mode
    push.d 1106
    conv.d.v
    push.s "debug_mode"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 107
    conv.d.v
    push.v self.o
    pop.v.v objval.pointer_invalid
    push.d 1107
    conv.d.v
    push.s "pointer_invalid"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 108
    conv.d.v
    push.v self.o
    pop.v.v objval.pointer_null
    push.d 1108
    conv.d.v
    push.s "pointer_null"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 109
    conv.d.v
    push.v self.o
    pop.v.v objval.undefined
    push.d 1109
    conv.d.v
    push.s "undefined"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 110
    conv.d.v
    push.v self.o
    pop.v.v objval.room
    push.d 1110
    conv.d.v
    push.s "room"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 111
    conv.d.v
    push.v self.o
    pop.v.v objval.room_first
    push.d 1111
    conv.d.v
    push.s "room_first"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 112
    conv.d.v
    push.v self.o
    pop.v.v objval.room_last
    push.d 1112
    conv.d.v
    push.s "room_last"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 113
    conv.d.v
    push.v self.o
    pop.v.v objval.transition_kind
    push.d 1113
    conv.d.v
    push.s "transition_kind"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 114
    conv.d.v
    push.v self.o
    pop.v.v objval.transition_steps
    push.d 1114
    conv.d.v
    push.s "transition_steps"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 115
    conv.d.v
    push.v self.o
    pop.v.v objval.score
    push.d 1115
    conv.d.v
    push.s "score"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 116
    conv.d.v
    push.v self.o
    pop.v.v objval.lives
    push.d 1116
    conv.d.v
    push.s "lives"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 117
    conv.d.v
    push.v self.o
    pop.v.v objval.health
    push.d 1117
    conv.d.v
    push.s "health"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 118
    conv.d.v
    push.v self.o
    pop.v.v objval.game_id
    push.d 1118
    conv.d.v
    push.s "game_id"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 119
    conv.d.v
    push.v self.o
    pop.v.v objval.game_guid
    push.d 1119
    conv.d.v
    push.s "game_guid"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 120
    conv.d.v
    push.v self.o
    pop.v.v objval.game_display_name
    push.d 1120
    conv.d.v
    push.s "game_display_name"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 121
    conv.d.v
    push.v self.o
    pop.v.v objval.game_project_name
    push.d 1121
    conv.d.v
    push.s "game_project_name"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 122
    conv.d.v
    push.v self.o
    pop.v.v objval.game_save_id
    push.d 1122
    conv.d.v
    push.s "game_save_id"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 123
    conv.d.v
    push.v self.o
    pop.v.v objval.working_directory
    push.d 1123
    conv.d.v
    push.s "working_directory"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 124
    conv.d.v
    push.v self.o
    pop.v.v objval.temp_directory
    push.d 1124
    conv.d.v
    push.s "temp_directory"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 125
    conv.d.v
    push.v self.o
    pop.v.v objval.program_directory
    push.d 1125
    conv.d.v
    push.s "program_directory"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 126
    conv.d.v
    push.v self.o
    pop.v.v objval.instance_count
    push.d 1126
    conv.d.v
    push.s "instance_count"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 127
    conv.d.v
    push.v self.o
    pop.v.v objval.instance_id
    push.d 1127
    conv.d.v
    push.s "instance_id"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 128
    conv.d.v
    push.v self.o
    pop.v.v objval.room_width
    push.d 1128
    conv.d.v
    push.s "room_width"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 129
    conv.d.v
    push.v self.o
    pop.v.v objval.room_height
    push.d 1129
    conv.d.v
    push.s "room_height"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 130
    conv.d.v
    push.v self.o
    pop.v.v objval.room_caption
    push.d 1130
    conv.d.v
    push.s "room_caption"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 131
    conv.d.v
    push.v self.o
    pop.v.v objval.room_speed
    push.d 1131
    conv.d.v
    push.s "room_speed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 132
    conv.d.v
    push.v self.o
    pop.v.v objval.room_persistent
    push.d 1132
    conv.d.v
    push.s "room_persistent"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 133
    conv.d.v
    push.v self.o
    pop.v.v objval.background_color
    push.d 1133
    conv.d.v
    push.s "background_color"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 134
    conv.d.v
    push.v self.o
    pop.v.v objval.background_showcolor
    push.d 1134
    conv.d.v
    push.s "background_showcolor"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 135
    conv.d.v
    push.v self.o
    pop.v.v objval.background_colour
    push.d 1135
    conv.d.v
    push.s "background_colour"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 136
    conv.d.v
    push.v self.o
    pop.v.v objval.background_showcolour
    push.d 1136
    conv.d.v
    push.s "background_showcolour"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 137
    conv.d.v
    push.v self.o
    pop.v.v objval.background_visible
    push.d 1137
    conv.d.v
    push.s "background_visible"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 138
    conv.d.v
    push.v self.o
    pop.v.v objval.background_foreground
    push.d 1138
    conv.d.v
    push.s "background_foreground"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 139
    conv.d.v
    push.v self.o
    pop.v.v objval.background_index
    push.d 1139
    conv.d.v
    push.s "background_index"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 140
    conv.d.v
    push.v self.o
    pop.v.v objval.background_x
    push.d 1140
    conv.d.v
    push.s "background_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 141
    conv.d.v
    push.v self.o
    pop.v.v objval.background_y
    push.d 1141
    conv.d.v
    push.s "background_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 142
    conv.d.v
    push.v self.o
    pop.v.v objval.background_width
    push.d 1142
    conv.d.v
    push.s "background_width"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 143
    conv.d.v
    push.v self.o
    pop.v.v objval.background_height
    push.d 1143
    conv.d.v
    push.s "background_height"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 144
    conv.d.v
    push.v self.o
    pop.v.v objval.background_htiled
    push.d 1144
    conv.d.v
    push.s "background_htiled"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 145
    conv.d.v
    push.v self.o
    pop.v.v objval.background_vtiled
    push.d 1145
    conv.d.v
    push.s "background_vtiled"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 146
    conv.d.v
    push.v self.o
    pop.v.v objval.background_xscale
    push.d 1146
    conv.d.v
    push.s "background_xscale"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 147
    conv.d.v
    push.v self.o
    pop.v.v objval.background_yscale
    push.d 1147
    conv.d.v
    push.s "background_yscale"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 148
    conv.d.v
    push.v self.o
    pop.v.v objval.background_hspeed
    push.d 1148
    conv.d.v
    push.s "background_hspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 149
    conv.d.v
    push.v self.o
    pop.v.v objval.background_vspeed
    push.d 1149
    conv.d.v
    push.s "background_vspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 150
    conv.d.v
    push.v self.o
    pop.v.v objval.background_blend
    push.d 1150
    conv.d.v
    push.s "background_blend"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 151
    conv.d.v
    push.v self.o
    pop.v.v objval.background_alpha
    push.d 1151
    conv.d.v
    push.s "background_alpha"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 152
    conv.d.v
    push.v self.o
    pop.v.v objval.view_enabled
    push.d 1152
    conv.d.v
    push.s "view_enabled"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 153
    conv.d.v
    push.v self.o
    pop.v.v objval.view_current
    push.d 1153
    conv.d.v
    push.s "view_current"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 154
    conv.d.v
    push.v self.o
    pop.v.v objval.view_visible
    push.d 1154
    conv.d.v
    push.s "view_visible"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 155
    conv.d.v
    push.v self.o
    pop.v.v objval.view_xview
    push.d 1155
    conv.d.v
    push.s "view_xview"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 156
    conv.d.v
    push.v self.o
    pop.v.v objval.view_yview
    push.d 1156
    conv.d.v
    push.s "view_yview"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 157
    conv.d.v
    push.v self.o
    pop.v.v objval.view_wview
    push.d 1157
    conv.d.v
    push.s "view_wview"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 158
    conv.d.v
    push.v self.o
    pop.v.v objval.view_hview
    push.d 1158
    conv.d.v
    push.s "view_hview"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 159
    conv.d.v
    push.v self.o
    pop.v.v objval.view_xport
    push.d 1159
    conv.d.v
    push.s "view_xport"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 160
    conv.d.v
    push.v self.o
    pop.v.v objval.view_yport
    push.d 1160
    conv.d.v
    push.s "view_yport"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 161
    conv.d.v
    push.v self.o
    pop.v.v objval.view_wport
    push.d 1161
    conv.d.v
    push.s "view_wport"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 162
    conv.d.v
    push.v self.o
    pop.v.v objval.view_hport
    push.d 1162
    conv.d.v
    push.s "view_hport"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 163
    conv.d.v
    push.v self.o
    pop.v.v objval.view_angle
    push.d 1163
    conv.d.v
    push.s "view_angle"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 164
    conv.d.v
    push.v self.o
    pop.v.v objval.view_hborder
    push.d 1164
    conv.d.v
    push.s "view_hborder"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 165
    conv.d.v
    push.v self.o
    pop.v.v objval.view_vborder
    push.d 1165
    conv.d.v
    push.s "view_vborder"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 166
    conv.d.v
    push.v self.o
    pop.v.v objval.view_hspeed
    push.d 1166
    conv.d.v
    push.s "view_hspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 167
    conv.d.v
    push.v self.o
    pop.v.v objval.view_vspeed
    push.d 1167
    conv.d.v
    push.s "view_vspeed"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 168
    conv.d.v
    push.v self.o
    pop.v.v objval.view_object
    push.d 1168
    conv.d.v
    push.s "view_object"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 169
    conv.d.v
    push.v self.o
    pop.v.v objval.view_surface_id
    push.d 1169
    conv.d.v
    push.s "view_surface_id"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 170
    conv.d.v
    push.v self.o
    pop.v.v objval.view_camera
    push.d 1170
    conv.d.v
    push.s "view_camera"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 171
    conv.d.v
    push.v self.o
    pop.v.v objval.mouse_x
    push.d 1171
    conv.d.v
    push.s "mouse_x"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 172
    conv.d.v
    push.v self.o
    pop.v.v objval.mouse_y
    push.d 1172
    conv.d.v
    push.s "mouse_y"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 173
    conv.d.v
    push.v self.o
    pop.v.v objval.mouse_button
    push.d 1173
    conv.d.v
    push.s "mouse_button"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 174
    conv.d.v
    push.v self.o
    pop.v.v objval.mouse_lastbutton
    push.d 1174
    conv.d.v
    push.s "mouse_lastbutton"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 175
    conv.d.v
    push.v self.o
    pop.v.v objval.keyboard_key
    push.d 1175
    conv.d.v
    push.s "keyboard_key"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 176
    conv.d.v
    push.v self.o
    pop.v.v objval.keyboard_lastkey
    push.d 1176
    conv.d.v
    push.s "keyboard_lastkey"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 177
    conv.d.v
    push.v self.o
    pop.v.v objval.keyboard_lastchar
    push.d 1177
    conv.d.v
    push.s "keyboard_lastchar"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 178
    conv.d.v
    push.v self.o
    pop.v.v objval.keyboard_string
    push.d 1178
    conv.d.v
    push.s "keyboard_string"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 179
    conv.d.v
    push.v self.o
    pop.v.v objval.cursor_sprite
    push.d 1179
    conv.d.v
    push.s "cursor_sprite"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 180
    conv.d.v
    push.v self.o
    pop.v.v objval.show_score
    push.d 1180
    conv.d.v
    push.s "show_score"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 181
    conv.d.v
    push.v self.o
    pop.v.v objval.show_lives
    push.d 1181
    conv.d.v
    push.s "show_lives"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 182
    conv.d.v
    push.v self.o
    pop.v.v objval.show_health
    push.d 1182
    conv.d.v
    push.s "show_health"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 183
    conv.d.v
    push.v self.o
    pop.v.v objval.caption_score
    push.d 1183
    conv.d.v
    push.s "caption_score"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 184
    conv.d.v
    push.v self.o
    pop.v.v objval.caption_lives
    push.d 1184
    conv.d.v
    push.s "caption_lives"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 185
    conv.d.v
    push.v self.o
    pop.v.v objval.caption_health
    push.d 1185
    conv.d.v
    push.s "caption_health"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 186
    conv.d.v
    push.v self.o
    pop.v.v objval.fps
    push.d 1186
    conv.d.v
    push.s "fps"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 187
    conv.d.v
    push.v self.o
    pop.v.v objval.fps_real
    push.d 1187
    conv.d.v
    push.s "fps_real"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 188
    conv.d.v
    push.v self.o
    pop.v.v objval.current_time
    push.d 1188
    conv.d.v
    push.s "current_time"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 189
    conv.d.v
    push.v self.o
    pop.v.v objval.current_year
    push.d 1189
    conv.d.v
    push.s "current_year"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 190
    conv.d.v
    push.v self.o
    pop.v.v objval.current_month
    push.d 1190
    conv.d.v
    push.s "current_month"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 191
    conv.d.v
    push.v self.o
    pop.v.v objval.current_day
    push.d 1191
    conv.d.v
    push.s "current_day"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 192
    conv.d.v
    push.v self.o
    pop.v.v objval.current_weekday
    push.d 1192
    conv.d.v
    push.s "current_weekday"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 193
    conv.d.v
    push.v self.o
    pop.v.v objval.current_hour
    push.d 1193
    conv.d.v
    push.s "current_hour"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 194
    conv.d.v
    push.v self.o
    pop.v.v objval.current_minute
    push.d 1194
    conv.d.v
    push.s "current_minute"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 195
    conv.d.v
    push.v self.o
    pop.v.v objval.current_second
    push.d 1195
    conv.d.v
    push.s "current_second"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 196
    conv.d.v
    push.v self.o
    pop.v.v objval.event_type
    push.d 1196
    conv.d.v
    push.s "event_type"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 197
    conv.d.v
    push.v self.o
    pop.v.v objval.event_number
    push.d 1197
    conv.d.v
    push.s "event_number"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 198
    conv.d.v
    push.v self.o
    pop.v.v objval.event_object
    push.d 1198
    conv.d.v
    push.s "event_object"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 199
    conv.d.v
    push.v self.o
    pop.v.v objval.event_action
    push.d 1199
    conv.d.v
    push.s "event_action"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 200
    conv.d.v
    push.v self.o
    pop.v.v objval.secure_mode
    push.d 1200
    conv.d.v
    push.s "secure_mode"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 201
    conv.d.v
    push.v self.o
    pop.v.v objval.error_occurred
    push.d 1201
    conv.d.v
    push.s "error_occurred"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 202
    conv.d.v
    push.v self.o
    pop.v.v objval.error_last
    push.d 1202
    conv.d.v
    push.s "error_last"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 203
    conv.d.v
    push.v self.o
    pop.v.v objval.application_surface
    push.d 1203
    conv.d.v
    push.s "application_surface"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 204
    conv.d.v
    push.v self.o
    pop.v.v objval.font_texture_page_size
    push.d 1204
    conv.d.v
    push.s "font_texture_page_size"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 205
    conv.d.v
    push.v self.o
    pop.v.v objval.os_type
    push.d 1205
    conv.d.v
    push.s "os_type"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 206
    conv.d.v
    push.v self.o
    pop.v.v objval.os_device
    push.d 1206
    conv.d.v
    push.s "os_device"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 207
    conv.d.v
    push.v self.o
    pop.v.v objval.os_version
    push.d 1207
    conv.d.v
    push.s "os_version"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 208
    conv.d.v
    push.v self.o
    pop.v.v objval.os_browser
    push.d 1208
    conv.d.v
    push.s "os_browser"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 209
    conv.d.v
    push.v self.o
    pop.v.v objval.browser_width
    push.d 1209
    conv.d.v
    push.s "browser_width"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.d 210
    conv.d.v
    push.v self.o
    pop.v.v objval.browser_height
    push.d 1210
    conv.d.v
    push.s "browser_height"
    conv.s.v
    push.v self.q
    pop.v.v keyval.k
    push.v self.o
    push.v objval.x
    push.d 0
    conv.d.v
    cmp.v.v eq
    bt ok_get_0
    push.v self.o
    push.v objval.x
    push.s "o.x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_0:
    push.s "x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 0
    conv.d.v
    cmp.v.v eq
    bt ok_key_0
    push.s "x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_0:
    push.v self.q
    push.v objval.x
    push.d 1000
    conv.d.v
    cmp.v.v eq
    bt ok_put_0
    push.v self.q
    push.v objval.x
    push.s "q.x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_0:
    push.v self.o
    push.v objval.y
    push.d 1
    conv.d.v
    cmp.v.v eq
    bt ok_get_1
    push.v self.o
    push.v objval.y
    push.s "o.y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_1:
    push.s "y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 1
    conv.d.v
    cmp.v.v eq
    bt ok_key_1
    push.s "y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_1:
    push.v self.q
    push.v objval.y
    push.d 1001
    conv.d.v
    cmp.v.v eq
    bt ok_put_1
    push.v self.q
    push.v objval.y
    push.s "q.y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_1:
    push.v self.o
    push.v objval.xprevious
    push.d 2
    conv.d.v
    cmp.v.v eq
    bt ok_get_2
    push.v self.o
    push.v objval.xprevious
    push.s "o.xprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_2:
    push.s "xprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 2
    conv.d.v
    cmp.v.v eq
    bt ok_key_2
    push.s "xprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"xprevious\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_2:
    push.v self.q
    push.v objval.xprevious
    push.d 1002
    conv.d.v
    cmp.v.v eq
    bt ok_put_2
    push.v self.q
    push.v objval.xprevious
    push.s "q.xprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_2:
    push.v self.o
    push.v objval.yprevious
    push.d 3
    conv.d.v
    cmp.v.v eq
    bt ok_get_3
    push.v self.o
    push.v objval.yprevious
    push.s "o.yprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_3:
    push.s "yprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 3
    conv.d.v
    cmp.v.v eq
    bt ok_key_3
    push.s "yprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"yprevious\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_3:
    push.v self.q
    push.v objval.yprevious
    push.d 1003
    conv.d.v
    cmp.v.v eq
    bt ok_put_3
    push.v self.q
    push.v objval.yprevious
    push.s "q.yprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_3:
    push.v self.o
    push.v objval.xstart
    push.d 4
    conv.d.v
    cmp.v.v eq
    bt ok_get_4
    push.v self.o
    push.v objval.xstart
    push.s "o.xstart reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_4:
    push.s "xstart"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 4
    conv.d.v
    cmp.v.v eq
    bt ok_key_4
    push.s "xstart"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"xstart\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_4:
    push.v self.q
    push.v objval.xstart
    push.d 1004
    conv.d.v
    cmp.v.v eq
    bt ok_put_4
    push.v self.q
    push.v objval.xstart
    push.s "q.xstart reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_4:
    push.v self.o
    push.v objval.ystart
    push.d 5
    conv.d.v
    cmp.v.v eq
    bt ok_get_5
    push.v self.o
    push.v objval.ystart
    push.s "o.ystart reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_5:
    push.s "ystart"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 5
    conv.d.v
    cmp.v.v eq
    bt ok_key_5
    push.s "ystart"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"ystart\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_5:
    push.v self.q
    push.v objval.ystart
    push.d 1005
    conv.d.v
    cmp.v.v eq
    bt ok_put_5
    push.v self.q
    push.v objval.ystart
    push.s "q.ystart reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_5:
    push.v self.o
    push.v objval.hspeed
    push.d 6
    conv.d.v
    cmp.v.v eq
    bt ok_get_6
    push.v self.o
    push.v objval.hspeed
    push.s "o.hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_6:
    push.s "hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 6
    conv.d.v
    cmp.v.v eq
    bt ok_key_6
    push.s "hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"hspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_6:
    push.v self.q
    push.v objval.hspeed
    push.d 1006
    conv.d.v
    cmp.v.v eq
    bt ok_put_6
    push.v self.q
    push.v objval.hspeed
    push.s "q.hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_6:
    push.v self.o
    push.v objval.vspeed
    push.d 7
    conv.d.v
    cmp.v.v eq
    bt ok_get_7
    push.v self.o
    push.v objval.vspeed
    push.s "o.vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_7:
    push.s "vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 7
    conv.d.v
    cmp.v.v eq
    bt ok_key_7
    push.s "vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"vspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_7:
    push.v self.q
    push.v objval.vspeed
    push.d 1007
    conv.d.v
    cmp.v.v eq
    bt ok_put_7
    push.v self.q
    push.v objval.vspeed
    push.s "q.vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_7:
    push.v self.o
    push.v objval.direction
    push.d 8
    conv.d.v
    cmp.v.v eq
    bt ok_get_8
    push.v self.o
    push.v objval.direction
    push.s "o.direction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_8:
    push.s "direction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 8
    conv.d.v
    cmp.v.v eq
    bt ok_key_8
    push.s "direction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"direction\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_8:
    push.v self.q
    push.v objval.direction
    push.d 1008
    conv.d.v
    cmp.v.v eq
    bt ok_put_8
    push.v self.q
    push.v objval.direction
    push.s "q.direction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_8:
    push.v self.o
    push.v objval.speed
    push.d 9
    conv.d.v
    cmp.v.v eq
    bt ok_get_9
    push.v self.o
    push.v objval.speed
    push.s "o.speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_9:
    push.s "speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 9
    conv.d.v
    cmp.v.v eq
    bt ok_key_9
    push.s "speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_9:
    push.v self.q
    push.v objval.speed
    push.d 1009
    conv.d.v
    cmp.v.v eq
    bt ok_put_9
    push.v self.q
    push.v objval.speed
    push.s "q.speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_9:
    push.v self.o
    push.v objval.friction
    push.d 10
    conv.d.v
    cmp.v.v eq
    bt ok_get_10
    push.v self.o
    push.v objval.friction
    push.s "o.friction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_10:
    push.s "friction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 10
    conv.d.v
    cmp.v.v eq
    bt ok_key_10
    push.s "friction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"friction\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_10:
    push.v self.q
    push.v objval.friction
    push.d 1010
    conv.d.v
    cmp.v.v eq
    bt ok_put_10
    push.v self.q
    push.v objval.friction
    push.s "q.friction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_10:
    push.v self.o
    push.v objval.gravity
    push.d 11
    conv.d.v
    cmp.v.v eq
    bt ok_get_11
    push.v self.o
    push.v objval.gravity
    push.s "o.gravity reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_11:
    push.s "gravity"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 11
    conv.d.v
    cmp.v.v eq
    bt ok_key_11
    push.s "gravity"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"gravity\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_11:
    push.v self.q
    push.v objval.gravity
    push.d 1011
    conv.d.v
    cmp.v.v eq
    bt ok_put_11
    push.v self.q
    push.v objval.gravity
    push.s "q.gravity reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_11:
    push.v self.o
    push.v objval.gravity_direction
    push.d 12
    conv.d.v
    cmp.v.v eq
    bt ok_get_12
    push.v self.o
    push.v objval.gravity_direction
    push.s "o.gravity_direction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_12:
    push.s "gravity_direction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 12
    conv.d.v
    cmp.v.v eq
    bt ok_key_12
    push.s "gravity_direction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"gravity_direction\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_12:
    push.v self.q
    push.v objval.gravity_direction
    push.d 1012
    conv.d.v
    cmp.v.v eq
    bt ok_put_12
    push.v self.q
    push.v objval.gravity_direction
    push.s "q.gravity_direction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_12:
    push.v self.o
    push.v objval.in_collision_tree
    push.d 13
    conv.d.v
    cmp.v.v eq
    bt ok_get_13
    push.v self.o
    push.v objval.in_collision_tree
    push.s "o.in_collision_tree reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_13:
    push.s "in_collision_tree"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 13
    conv.d.v
    cmp.v.v eq
    bt ok_key_13
    push.s "in_collision_tree"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"in_collision_tree\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_13:
    push.v self.q
    push.v objval.in_collision_tree
    push.d 1013
    conv.d.v
    cmp.v.v eq
    bt ok_put_13
    push.v self.q
    push.v objval.in_collision_tree
    push.s "q.in_collision_tree reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_13:
    push.v self.o
    push.v objval.object_index
    push.d 14
    conv.d.v
    cmp.v.v eq
    bt ok_get_14
    push.v self.o
    push.v objval.object_index
    push.s "o.object_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_14:
    push.s "object_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 14
    conv.d.v
    cmp.v.v eq
    bt ok_key_14
    push.s "object_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"object_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_14:
    push.v self.q
    push.v objval.object_index
    push.d 1014
    conv.d.v
    cmp.v.v eq
    bt ok_put_14
    push.v self.q
    push.v objval.object_index
    push.s "q.object_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_14:
    push.v self.o
    push.v objval.id
    push.d 15
    conv.d.v
    cmp.v.v eq
    bt ok_get_15
    push.v self.o
    push.v objval.id
    push.s "o.id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_15:
    push.s "id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 15
    conv.d.v
    cmp.v.v eq
    bt ok_key_15
    push.s "id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"id\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_15:
    push.v self.q
    push.v objval.id
    push.d 1015
    conv.d.v
    cmp.v.v eq
    bt ok_put_15
    push.v self.q
    push.v objval.id
    push.s "q.id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_15:
    push.v self.o
    push.v objval.alarm
    push.d 16
    conv.d.v
    cmp.v.v eq
    bt ok_get_16
    push.v self.o
    push.v objval.alarm
    push.s "o.alarm reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_16:
    push.s "alarm"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 16
    conv.d.v
    cmp.v.v eq
    bt ok_key_16
    push.s "alarm"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"alarm\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_16:
    push.v self.q
    push.v objval.alarm
    push.d 1016
    conv.d.v
    cmp.v.v eq
    bt ok_put_16
    push.v self.q
    push.v objval.alarm
    push.s "q.alarm reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_16:
    push.v self.o
    push.v objval.solid
    push.d 17
    conv.d.v
    cmp.v.v eq
    bt ok_get_17
    push.v self.o
    push.v objval.solid
    push.s "o.solid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_17:
    push.s "solid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 17
    conv.d.v
    cmp.v.v eq
    bt ok_key_17
    push.s "solid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"solid\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_17:
    push.v self.q
    push.v objval.solid
    push.d 1017
    conv.d.v
    cmp.v.v eq
    bt ok_put_17
    push.v self.q
    push.v objval.solid
    push.s "q.solid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_17:
    push.v self.o
    push.v objval.visible
    push.d 18
    conv.d.v
    cmp.v.v eq
    bt ok_get_18
    push.v self.o
    push.v objval.visible
    push.s "o.visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_18:
    push.s "visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 18
    conv.d.v
    cmp.v.v eq
    bt ok_key_18
    push.s "visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"visible\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_18:
    push.v self.q
    push.v objval.visible
    push.d 1018
    conv.d.v
    cmp.v.v eq
    bt ok_put_18
    push.v self.q
    push.v objval.visible
    push.s "q.visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_18:
    push.v self.o
    push.v objval.persistent
    push.d 19
    conv.d.v
    cmp.v.v eq
    bt ok_get_19
    push.v self.o
    push.v objval.persistent
    push.s "o.persistent reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_19:
    push.s "persistent"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 19
    conv.d.v
    cmp.v.v eq
    bt ok_key_19
    push.s "persistent"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"persistent\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_19:
    push.v self.q
    push.v objval.persistent
    push.d 1019
    conv.d.v
    cmp.v.v eq
    bt ok_put_19
    push.v self.q
    push.v objval.persistent
    push.s "q.persistent reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_19:
    push.v self.o
    push.v objval.depth
    push.d 20
    conv.d.v
    cmp.v.v eq
    bt ok_get_20
    push.v self.o
    push.v objval.depth
    push.s "o.depth reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_20:
    push.s "depth"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 20
    conv.d.v
    cmp.v.v eq
    bt ok_key_20
    push.s "depth"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"depth\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_20:
    push.v self.q
    push.v objval.depth
    push.d 1020
    conv.d.v
    cmp.v.v eq
    bt ok_put_20
    push.v self.q
    push.v objval.depth
    push.s "q.depth reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_20:
    push.v self.o
    push.v objval.bbox_left
    push.d 21
    conv.d.v
    cmp.v.v eq
    bt ok_get_21
    push.v self.o
    push.v objval.bbox_left
    push.s "o.bbox_left reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_21:
    push.s "bbox_left"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 21
    conv.d.v
    cmp.v.v eq
    bt ok_key_21
    push.s "bbox_left"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"bbox_left\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_21:
    push.v self.q
    push.v objval.bbox_left
    push.d 1021
    conv.d.v
    cmp.v.v eq
    bt ok_put_21
    push.v self.q
    push.v objval.bbox_left
    push.s "q.bbox_left reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_21:
    push.v self.o
    push.v objval.bbox_right
    push.d 22
    conv.d.v
    cmp.v.v eq
    bt ok_get_22
    push.v self.o
    push.v objval.bbox_right
    push.s "o.bbox_right reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_22:
    push.s "bbox_right"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 22
    conv.d.v
    cmp.v.v eq
    bt ok_key_22
    push.s "bbox_right"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"bbox_right\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_22:
    push.v self.q
    push.v objval.bbox_right
    push.d 1022
    conv.d.v
    cmp.v.v eq
    bt ok_put_22
    push.v self.q
    push.v objval.bbox_right
    push.s "q.bbox_right reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_22:
    push.v self.o
    push.v objval.bbox_top
    push.d 23
    conv.d.v
    cmp.v.v eq
    bt ok_get_23
    push.v self.o
    push.v objval.bbox_top
    push.s "o.bbox_top reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_23:
    push.s "bbox_top"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 23
    conv.d.v
    cmp.v.v eq
    bt ok_key_23
    push.s "bbox_top"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"bbox_top\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_23:
    push.v self.q
    push.v objval.bbox_top
    push.d 1023
    conv.d.v
    cmp.v.v eq
    bt ok_put_23
    push.v self.q
    push.v objval.bbox_top
    push.s "q.bbox_top reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_23:
    push.v self.o
    push.v objval.bbox_bottom
    push.d 24
    conv.d.v
    cmp.v.v eq
    bt ok_get_24
    push.v self.o
    push.v objval.bbox_bottom
    push.s "o.bbox_bottom reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_24:
    push.s "bbox_bottom"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 24
    conv.d.v
    cmp.v.v eq
    bt ok_key_24
    push.s "bbox_bottom"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"bbox_bottom\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_24:
    push.v self.q
    push.v objval.bbox_bottom
    push.d 1024
    conv.d.v
    cmp.v.v eq
    bt ok_put_24
    push.v self.q
    push.v objval.bbox_bottom
    push.s "q.bbox_bottom reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_24:
    push.v self.o
    push.v objval.sprite_index
    push.d 25
    conv.d.v
    cmp.v.v eq
    bt ok_get_25
    push.v self.o
    push.v objval.sprite_index
    push.s "o.sprite_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_25:
    push.s "sprite_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 25
    conv.d.v
    cmp.v.v eq
    bt ok_key_25
    push.s "sprite_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"sprite_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_25:
    push.v self.q
    push.v objval.sprite_index
    push.d 1025
    conv.d.v
    cmp.v.v eq
    bt ok_put_25
    push.v self.q
    push.v objval.sprite_index
    push.s "q.sprite_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_25:
    push.v self.o
    push.v objval.image_index
    push.d 26
    conv.d.v
    cmp.v.v eq
    bt ok_get_26
    push.v self.o
    push.v objval.image_index
    push.s "o.image_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_26:
    push.s "image_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 26
    conv.d.v
    cmp.v.v eq
    bt ok_key_26
    push.s "image_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_26:
    push.v self.q
    push.v objval.image_index
    push.d 1026
    conv.d.v
    cmp.v.v eq
    bt ok_put_26
    push.v self.q
    push.v objval.image_index
    push.s "q.image_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_26:
    push.v self.o
    push.v objval.image_single
    push.d 27
    conv.d.v
    cmp.v.v eq
    bt ok_get_27
    push.v self.o
    push.v objval.image_single
    push.s "o.image_single reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_27:
    push.s "image_single"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 27
    conv.d.v
    cmp.v.v eq
    bt ok_key_27
    push.s "image_single"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_single\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_27:
    push.v self.q
    push.v objval.image_single
    push.d 1027
    conv.d.v
    cmp.v.v eq
    bt ok_put_27
    push.v self.q
    push.v objval.image_single
    push.s "q.image_single reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_27:
    push.v self.o
    push.v objval.image_number
    push.d 28
    conv.d.v
    cmp.v.v eq
    bt ok_get_28
    push.v self.o
    push.v objval.image_number
    push.s "o.image_number reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_28:
    push.s "image_number"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 28
    conv.d.v
    cmp.v.v eq
    bt ok_key_28
    push.s "image_number"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_number\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_28:
    push.v self.q
    push.v objval.image_number
    push.d 1028
    conv.d.v
    cmp.v.v eq
    bt ok_put_28
    push.v self.q
    push.v objval.image_number
    push.s "q.image_number reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_28:
    push.v self.o
    push.v objval.sprite_width
    push.d 29
    conv.d.v
    cmp.v.v eq
    bt ok_get_29
    push.v self.o
    push.v objval.sprite_width
    push.s "o.sprite_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_29:
    push.s "sprite_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 29
    conv.d.v
    cmp.v.v eq
    bt ok_key_29
    push.s "sprite_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"sprite_width\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_29:
    push.v self.q
    push.v objval.sprite_width
    push.d 1029
    conv.d.v
    cmp.v.v eq
    bt ok_put_29
    push.v self.q
    push.v objval.sprite_width
    push.s "q.sprite_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_29:
    push.v self.o
    push.v objval.sprite_height
    push.d 30
    conv.d.v
    cmp.v.v eq
    bt ok_get_30
    push.v self.o
    push.v objval.sprite_height
    push.s "o.sprite_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_30:
    push.s "sprite_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 30
    conv.d.v
    cmp.v.v eq
    bt ok_key_30
    push.s "sprite_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"sprite_height\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_30:
    push.v self.q
    push.v objval.sprite_height
    push.d 1030
    conv.d.v
    cmp.v.v eq
    bt ok_put_30
    push.v self.q
    push.v objval.sprite_height
    push.s "q.sprite_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_30:
    push.v self.o
    push.v objval.sprite_xoffset
    push.d 31
    conv.d.v
    cmp.v.v eq
    bt ok_get_31
    push.v self.o
    push.v objval.sprite_xoffset
    push.s "o.sprite_xoffset reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_31:
    push.s "sprite_xoffset"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 31
    conv.d.v
    cmp.v.v eq
    bt ok_key_31
    push.s "sprite_xoffset"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"sprite_xoffset\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_31:
    push.v self.q
    push.v objval.sprite_xoffset
    push.d 1031
    conv.d.v
    cmp.v.v eq
    bt ok_put_31
    push.v self.q
    push.v objval.sprite_xoffset
    push.s "q.sprite_xoffset reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_31:
    push.v self.o
    push.v objval.sprite_yoffset
    push.d 32
    conv.d.v
    cmp.v.v eq
    bt ok_get_32
    push.v self.o
    push.v objval.sprite_yoffset
    push.s "o.sprite_yoffset reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_32:
    push.s "sprite_yoffset"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 32
    conv.d.v
    cmp.v.v eq
    bt ok_key_32
    push.s "sprite_yoffset"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"sprite_yoffset\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_32:
    push.v self.q
    push.v objval.sprite_yoffset
    push.d 1032
    conv.d.v
    cmp.v.v eq
    bt ok_put_32
    push.v self.q
    push.v objval.sprite_yoffset
    push.s "q.sprite_yoffset reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_32:
    push.v self.o
    push.v objval.image_xscale
    push.d 33
    conv.d.v
    cmp.v.v eq
    bt ok_get_33
    push.v self.o
    push.v objval.image_xscale
    push.s "o.image_xscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_33:
    push.s "image_xscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 33
    conv.d.v
    cmp.v.v eq
    bt ok_key_33
    push.s "image_xscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_xscale\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_33:
    push.v self.q
    push.v objval.image_xscale
    push.d 1033
    conv.d.v
    cmp.v.v eq
    bt ok_put_33
    push.v self.q
    push.v objval.image_xscale
    push.s "q.image_xscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_33:
    push.v self.o
    push.v objval.image_yscale
    push.d 34
    conv.d.v
    cmp.v.v eq
    bt ok_get_34
    push.v self.o
    push.v objval.image_yscale
    push.s "o.image_yscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_34:
    push.s "image_yscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 34
    conv.d.v
    cmp.v.v eq
    bt ok_key_34
    push.s "image_yscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_yscale\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_34:
    push.v self.q
    push.v objval.image_yscale
    push.d 1034
    conv.d.v
    cmp.v.v eq
    bt ok_put_34
    push.v self.q
    push.v objval.image_yscale
    push.s "q.image_yscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_34:
    push.v self.o
    push.v objval.image_angle
    push.d 35
    conv.d.v
    cmp.v.v eq
    bt ok_get_35
    push.v self.o
    push.v objval.image_angle
    push.s "o.image_angle reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_35:
    push.s "image_angle"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 35
    conv.d.v
    cmp.v.v eq
    bt ok_key_35
    push.s "image_angle"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_angle\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_35:
    push.v self.q
    push.v objval.image_angle
    push.d 1035
    conv.d.v
    cmp.v.v eq
    bt ok_put_35
    push.v self.q
    push.v objval.image_angle
    push.s "q.image_angle reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_35:
    push.v self.o
    push.v objval.image_alpha
    push.d 36
    conv.d.v
    cmp.v.v eq
    bt ok_get_36
    push.v self.o
    push.v objval.image_alpha
    push.s "o.image_alpha reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_36:
    push.s "image_alpha"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 36
    conv.d.v
    cmp.v.v eq
    bt ok_key_36
    push.s "image_alpha"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_alpha\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_36:
    push.v self.q
    push.v objval.image_alpha
    push.d 1036
    conv.d.v
    cmp.v.v eq
    bt ok_put_36
    push.v self.q
    push.v objval.image_alpha
    push.s "q.image_alpha reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_36:
    push.v self.o
    push.v objval.image_blend
    push.d 37
    conv.d.v
    cmp.v.v eq
    bt ok_get_37
    push.v self.o
    push.v objval.image_blend
    push.s "o.image_blend reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_37:
    push.s "image_blend"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 37
    conv.d.v
    cmp.v.v eq
    bt ok_key_37
    push.s "image_blend"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_blend\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_37:
    push.v self.q
    push.v objval.image_blend
    push.d 1037
    conv.d.v
    cmp.v.v eq
    bt ok_put_37
    push.v self.q
    push.v objval.image_blend
    push.s "q.image_blend reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_37:
    push.v self.o
    push.v objval.image_speed
    push.d 38
    conv.d.v
    cmp.v.v eq
    bt ok_get_38
    push.v self.o
    push.v objval.image_speed
    push.s "o.image_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_38:
    push.s "image_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 38
    conv.d.v
    cmp.v.v eq
    bt ok_key_38
    push.s "image_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"image_speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_38:
    push.v self.q
    push.v objval.image_speed
    push.d 1038
    conv.d.v
    cmp.v.v eq
    bt ok_put_38
    push.v self.q
    push.v objval.image_speed
    push.s "q.image_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_38:
    push.v self.o
    push.v objval.mask_index
    push.d 39
    conv.d.v
    cmp.v.v eq
    bt ok_get_39
    push.v self.o
    push.v objval.mask_index
    push.s "o.mask_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_39:
    push.s "mask_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 39
    conv.d.v
    cmp.v.v eq
    bt ok_key_39
    push.s "mask_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"mask_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_39:
    push.v self.q
    push.v objval.mask_index
    push.d 1039
    conv.d.v
    cmp.v.v eq
    bt ok_put_39
    push.v self.q
    push.v objval.mask_index
    push.s "q.mask_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_39:
    push.v self.o
    push.v objval.path_index
    push.d 40
    conv.d.v
    cmp.v.v eq
    bt ok_get_40
    push.v self.o
    push.v objval.path_index
    push.s "o.path_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_40:
    push.s "path_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 40
    conv.d.v
    cmp.v.v eq
    bt ok_key_40
    push.s "path_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_40:
    push.v self.q
    push.v objval.path_index
    push.d 1040
    conv.d.v
    cmp.v.v eq
    bt ok_put_40
    push.v self.q
    push.v objval.path_index
    push.s "q.path_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_40:
    push.v self.o
    push.v objval.path_position
    push.d 41
    conv.d.v
    cmp.v.v eq
    bt ok_get_41
    push.v self.o
    push.v objval.path_position
    push.s "o.path_position reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_41:
    push.s "path_position"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 41
    conv.d.v
    cmp.v.v eq
    bt ok_key_41
    push.s "path_position"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_position\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_41:
    push.v self.q
    push.v objval.path_position
    push.d 1041
    conv.d.v
    cmp.v.v eq
    bt ok_put_41
    push.v self.q
    push.v objval.path_position
    push.s "q.path_position reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_41:
    push.v self.o
    push.v objval.path_positionprevious
    push.d 42
    conv.d.v
    cmp.v.v eq
    bt ok_get_42
    push.v self.o
    push.v objval.path_positionprevious
    push.s "o.path_positionprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_42:
    push.s "path_positionprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 42
    conv.d.v
    cmp.v.v eq
    bt ok_key_42
    push.s "path_positionprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_positionprevious\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_42:
    push.v self.q
    push.v objval.path_positionprevious
    push.d 1042
    conv.d.v
    cmp.v.v eq
    bt ok_put_42
    push.v self.q
    push.v objval.path_positionprevious
    push.s "q.path_positionprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_42:
    push.v self.o
    push.v objval.path_speed
    push.d 43
    conv.d.v
    cmp.v.v eq
    bt ok_get_43
    push.v self.o
    push.v objval.path_speed
    push.s "o.path_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_43:
    push.s "path_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 43
    conv.d.v
    cmp.v.v eq
    bt ok_key_43
    push.s "path_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_43:
    push.v self.q
    push.v objval.path_speed
    push.d 1043
    conv.d.v
    cmp.v.v eq
    bt ok_put_43
    push.v self.q
    push.v objval.path_speed
    push.s "q.path_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_43:
    push.v self.o
    push.v objval.path_scale
    push.d 44
    conv.d.v
    cmp.v.v eq
    bt ok_get_44
    push.v self.o
    push.v objval.path_scale
    push.s "o.path_scale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_44:
    push.s "path_scale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 44
    conv.d.v
    cmp.v.v eq
    bt ok_key_44
    push.s "path_scale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_scale\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_44:
    push.v self.q
    push.v objval.path_scale
    push.d 1044
    conv.d.v
    cmp.v.v eq
    bt ok_put_44
    push.v self.q
    push.v objval.path_scale
    push.s "q.path_scale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_44:
    push.v self.o
    push.v objval.path_orientation
    push.d 45
    conv.d.v
    cmp.v.v eq
    bt ok_get_45
    push.v self.o
    push.v objval.path_orientation
    push.s "o.path_orientation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_45:
    push.s "path_orientation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 45
    conv.d.v
    cmp.v.v eq
    bt ok_key_45
    push.s "path_orientation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_orientation\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_45:
    push.v self.q
    push.v objval.path_orientation
    push.d 1045
    conv.d.v
    cmp.v.v eq
    bt ok_put_45
    push.v self.q
    push.v objval.path_orientation
    push.s "q.path_orientation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_45:
    push.v self.o
    push.v objval.path_endaction
    push.d 46
    conv.d.v
    cmp.v.v eq
    bt ok_get_46
    push.v self.o
    push.v objval.path_endaction
    push.s "o.path_endaction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_46:
    push.s "path_endaction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 46
    conv.d.v
    cmp.v.v eq
    bt ok_key_46
    push.s "path_endaction"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"path_endaction\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_46:
    push.v self.q
    push.v objval.path_endaction
    push.d 1046
    conv.d.v
    cmp.v.v eq
    bt ok_put_46
    push.v self.q
    push.v objval.path_endaction
    push.s "q.path_endaction reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_46:
    push.v self.o
    push.v objval.timeline_index
    push.d 47
    conv.d.v
    cmp.v.v eq
    bt ok_get_47
    push.v self.o
    push.v objval.timeline_index
    push.s "o.timeline_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_47:
    push.s "timeline_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 47
    conv.d.v
    cmp.v.v eq
    bt ok_key_47
    push.s "timeline_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"timeline_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_47:
    push.v self.q
    push.v objval.timeline_index
    push.d 1047
    conv.d.v
    cmp.v.v eq
    bt ok_put_47
    push.v self.q
    push.v objval.timeline_index
    push.s "q.timeline_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_47:
    push.v self.o
    push.v objval.timeline_position
    push.d 48
    conv.d.v
    cmp.v.v eq
    bt ok_get_48
    push.v self.o
    push.v objval.timeline_position
    push.s "o.timeline_position reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_48:
    push.s "timeline_position"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 48
    conv.d.v
    cmp.v.v eq
    bt ok_key_48
    push.s "timeline_position"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"timeline_position\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_48:
    push.v self.q
    push.v objval.timeline_position
    push.d 1048
    conv.d.v
    cmp.v.v eq
    bt ok_put_48
    push.v self.q
    push.v objval.timeline_position
    push.s "q.timeline_position reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_48:
    push.v self.o
    push.v objval.timeline_speed
    push.d 49
    conv.d.v
    cmp.v.v eq
    bt ok_get_49
    push.v self.o
    push.v objval.timeline_speed
    push.s "o.timeline_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_49:
    push.s "timeline_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 49
    conv.d.v
    cmp.v.v eq
    bt ok_key_49
    push.s "timeline_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"timeline_speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_49:
    push.v self.q
    push.v objval.timeline_speed
    push.d 1049
    conv.d.v
    cmp.v.v eq
    bt ok_put_49
    push.v self.q
    push.v objval.timeline_speed
    push.s "q.timeline_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_49:
    push.v self.o
    push.v objval.timeline_running
    push.d 50
    conv.d.v
    cmp.v.v eq
    bt ok_get_50
    push.v self.o
    push.v objval.timeline_running
    push.s "o.timeline_running reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_50:
    push.s "timeline_running"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 50
    conv.d.v
    cmp.v.v eq
    bt ok_key_50
    push.s "timeline_running"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"timeline_running\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_50:
    push.v self.q
    push.v objval.timeline_running
    push.d 1050
    conv.d.v
    cmp.v.v eq
    bt ok_put_50
    push.v self.q
    push.v objval.timeline_running
    push.s "q.timeline_running reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_50:
    push.v self.o
    push.v objval.timeline_loop
    push.d 51
    conv.d.v
    cmp.v.v eq
    bt ok_get_51
    push.v self.o
    push.v objval.timeline_loop
    push.s "o.timeline_loop reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_51:
    push.s "timeline_loop"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 51
    conv.d.v
    cmp.v.v eq
    bt ok_key_51
    push.s "timeline_loop"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"timeline_loop\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_51:
    push.v self.q
    push.v objval.timeline_loop
    push.d 1051
    conv.d.v
    cmp.v.v eq
    bt ok_put_51
    push.v self.q
    push.v objval.timeline_loop
    push.s "q.timeline_loop reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_51:
    push.v self.o
    push.v objval.async_load
    push.d 52
    conv.d.v
    cmp.v.v eq
    bt ok_get_52
    push.v self.o
    push.v objval.async_load
    push.s "o.async_load reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_52:
    push.s "async_load"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 52
    conv.d.v
    cmp.v.v eq
    bt ok_key_52
    push.s "async_load"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"async_load\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_52:
    push.v self.q
    push.v objval.async_load
    push.d 1052
    conv.d.v
    cmp.v.v eq
    bt ok_put_52
    push.v self.q
    push.v objval.async_load
    push.s "q.async_load reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_52:
    push.v self.o
    push.v objval.event_data
    push.d 53
    conv.d.v
    cmp.v.v eq
    bt ok_get_53
    push.v self.o
    push.v objval.event_data
    push.s "o.event_data reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_53:
    push.s "event_data"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 53
    conv.d.v
    cmp.v.v eq
    bt ok_key_53
    push.s "event_data"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"event_data\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_53:
    push.v self.q
    push.v objval.event_data
    push.d 1053
    conv.d.v
    cmp.v.v eq
    bt ok_put_53
    push.v self.q
    push.v objval.event_data
    push.s "q.event_data reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_53:
    push.v self.o
    push.v objval.iap_data
    push.d 54
    conv.d.v
    cmp.v.v eq
    bt ok_get_54
    push.v self.o
    push.v objval.iap_data
    push.s "o.iap_data reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_54:
    push.s "iap_data"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 54
    conv.d.v
    cmp.v.v eq
    bt ok_key_54
    push.s "iap_data"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"iap_data\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_54:
    push.v self.q
    push.v objval.iap_data
    push.d 1054
    conv.d.v
    cmp.v.v eq
    bt ok_put_54
    push.v self.q
    push.v objval.iap_data
    push.s "q.iap_data reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_54:
    push.v self.o
    push.v objval.phy_rotation
    push.d 55
    conv.d.v
    cmp.v.v eq
    bt ok_get_55
    push.v self.o
    push.v objval.phy_rotation
    push.s "o.phy_rotation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_55:
    push.s "phy_rotation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 55
    conv.d.v
    cmp.v.v eq
    bt ok_key_55
    push.s "phy_rotation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_rotation\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_55:
    push.v self.q
    push.v objval.phy_rotation
    push.d 1055
    conv.d.v
    cmp.v.v eq
    bt ok_put_55
    push.v self.q
    push.v objval.phy_rotation
    push.s "q.phy_rotation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_55:
    push.v self.o
    push.v objval.phy_position_x
    push.d 56
    conv.d.v
    cmp.v.v eq
    bt ok_get_56
    push.v self.o
    push.v objval.phy_position_x
    push.s "o.phy_position_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_56:
    push.s "phy_position_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 56
    conv.d.v
    cmp.v.v eq
    bt ok_key_56
    push.s "phy_position_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_position_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_56:
    push.v self.q
    push.v objval.phy_position_x
    push.d 1056
    conv.d.v
    cmp.v.v eq
    bt ok_put_56
    push.v self.q
    push.v objval.phy_position_x
    push.s "q.phy_position_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_56:
    push.v self.o
    push.v objval.phy_position_y
    push.d 57
    conv.d.v
    cmp.v.v eq
    bt ok_get_57
    push.v self.o
    push.v objval.phy_position_y
    push.s "o.phy_position_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_57:
    push.s "phy_position_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 57
    conv.d.v
    cmp.v.v eq
    bt ok_key_57
    push.s "phy_position_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_position_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_57:
    push.v self.q
    push.v objval.phy_position_y
    push.d 1057
    conv.d.v
    cmp.v.v eq
    bt ok_put_57
    push.v self.q
    push.v objval.phy_position_y
    push.s "q.phy_position_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_57:
    push.v self.o
    push.v objval.phy_angular_velocity
    push.d 58
    conv.d.v
    cmp.v.v eq
    bt ok_get_58
    push.v self.o
    push.v objval.phy_angular_velocity
    push.s "o.phy_angular_velocity reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_58:
    push.s "phy_angular_velocity"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 58
    conv.d.v
    cmp.v.v eq
    bt ok_key_58
    push.s "phy_angular_velocity"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_angular_velocity\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_58:
    push.v self.q
    push.v objval.phy_angular_velocity
    push.d 1058
    conv.d.v
    cmp.v.v eq
    bt ok_put_58
    push.v self.q
    push.v objval.phy_angular_velocity
    push.s "q.phy_angular_velocity reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_58:
    push.v self.o
    push.v objval.phy_linear_velocity_x
    push.d 59
    conv.d.v
    cmp.v.v eq
    bt ok_get_59
    push.v self.o
    push.v objval.phy_linear_velocity_x
    push.s "o.phy_linear_velocity_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_59:
    push.s "phy_linear_velocity_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 59
    conv.d.v
    cmp.v.v eq
    bt ok_key_59
    push.s "phy_linear_velocity_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_linear_velocity_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_59:
    push.v self.q
    push.v objval.phy_linear_velocity_x
    push.d 1059
    conv.d.v
    cmp.v.v eq
    bt ok_put_59
    push.v self.q
    push.v objval.phy_linear_velocity_x
    push.s "q.phy_linear_velocity_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_59:
    push.v self.o
    push.v objval.phy_linear_velocity_y
    push.d 60
    conv.d.v
    cmp.v.v eq
    bt ok_get_60
    push.v self.o
    push.v objval.phy_linear_velocity_y
    push.s "o.phy_linear_velocity_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_60:
    push.s "phy_linear_velocity_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 60
    conv.d.v
    cmp.v.v eq
    bt ok_key_60
    push.s "phy_linear_velocity_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_linear_velocity_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_60:
    push.v self.q
    push.v objval.phy_linear_velocity_y
    push.d 1060
    conv.d.v
    cmp.v.v eq
    bt ok_put_60
    push.v self.q
    push.v objval.phy_linear_velocity_y
    push.s "q.phy_linear_velocity_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_60:
    push.v self.o
    push.v objval.phy_speed_x
    push.d 61
    conv.d.v
    cmp.v.v eq
    bt ok_get_61
    push.v self.o
    push.v objval.phy_speed_x
    push.s "o.phy_speed_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_61:
    push.s "phy_speed_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 61
    conv.d.v
    cmp.v.v eq
    bt ok_key_61
    push.s "phy_speed_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_speed_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_61:
    push.v self.q
    push.v objval.phy_speed_x
    push.d 1061
    conv.d.v
    cmp.v.v eq
    bt ok_put_61
    push.v self.q
    push.v objval.phy_speed_x
    push.s "q.phy_speed_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_61:
    push.v self.o
    push.v objval.phy_speed_y
    push.d 62
    conv.d.v
    cmp.v.v eq
    bt ok_get_62
    push.v self.o
    push.v objval.phy_speed_y
    push.s "o.phy_speed_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_62:
    push.s "phy_speed_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 62
    conv.d.v
    cmp.v.v eq
    bt ok_key_62
    push.s "phy_speed_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_speed_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_62:
    push.v self.q
    push.v objval.phy_speed_y
    push.d 1062
    conv.d.v
    cmp.v.v eq
    bt ok_put_62
    push.v self.q
    push.v objval.phy_speed_y
    push.s "q.phy_speed_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_62:
    push.v self.o
    push.v objval.phy_angular_damping
    push.d 63
    conv.d.v
    cmp.v.v eq
    bt ok_get_63
    push.v self.o
    push.v objval.phy_angular_damping
    push.s "o.phy_angular_damping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_63:
    push.s "phy_angular_damping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 63
    conv.d.v
    cmp.v.v eq
    bt ok_key_63
    push.s "phy_angular_damping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_angular_damping\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_63:
    push.v self.q
    push.v objval.phy_angular_damping
    push.d 1063
    conv.d.v
    cmp.v.v eq
    bt ok_put_63
    push.v self.q
    push.v objval.phy_angular_damping
    push.s "q.phy_angular_damping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_63:
    push.v self.o
    push.v objval.phy_linear_damping
    push.d 64
    conv.d.v
    cmp.v.v eq
    bt ok_get_64
    push.v self.o
    push.v objval.phy_linear_damping
    push.s "o.phy_linear_damping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_64:
    push.s "phy_linear_damping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 64
    conv.d.v
    cmp.v.v eq
    bt ok_key_64
    push.s "phy_linear_damping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_linear_damping\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_64:
    push.v self.q
    push.v objval.phy_linear_damping
    push.d 1064
    conv.d.v
    cmp.v.v eq
    bt ok_put_64
    push.v self.q
    push.v objval.phy_linear_damping
    push.s "q.phy_linear_damping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_64:
    push.v self.o
    push.v objval.phy_bullet
    push.d 65
    conv.d.v
    cmp.v.v eq
    bt ok_get_65
    push.v self.o
    push.v objval.phy_bullet
    push.s "o.phy_bullet reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_65:
    push.s "phy_bullet"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 65
    conv.d.v
    cmp.v.v eq
    bt ok_key_65
    push.s "phy_bullet"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_bullet\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_65:
    push.v self.q
    push.v objval.phy_bullet
    push.d 1065
    conv.d.v
    cmp.v.v eq
    bt ok_put_65
    push.v self.q
    push.v objval.phy_bullet
    push.s "q.phy_bullet reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_65:
    push.v self.o
    push.v objval.phy_fixed_rotation
    push.d 66
    conv.d.v
    cmp.v.v eq
    bt ok_get_66
    push.v self.o
    push.v objval.phy_fixed_rotation
    push.s "o.phy_fixed_rotation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_66:
    push.s "phy_fixed_rotation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 66
    conv.d.v
    cmp.v.v eq
    bt ok_key_66
    push.s "phy_fixed_rotation"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_fixed_rotation\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_66:
    push.v self.q
    push.v objval.phy_fixed_rotation
    push.d 1066
    conv.d.v
    cmp.v.v eq
    bt ok_put_66
    push.v self.q
    push.v objval.phy_fixed_rotation
    push.s "q.phy_fixed_rotation reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_66:
    push.v self.o
    push.v objval.phy_active
    push.d 67
    conv.d.v
    cmp.v.v eq
    bt ok_get_67
    push.v self.o
    push.v objval.phy_active
    push.s "o.phy_active reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_67:
    push.s "phy_active"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 67
    conv.d.v
    cmp.v.v eq
    bt ok_key_67
    push.s "phy_active"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_active\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_67:
    push.v self.q
    push.v objval.phy_active
    push.d 1067
    conv.d.v
    cmp.v.v eq
    bt ok_put_67
    push.v self.q
    push.v objval.phy_active
    push.s "q.phy_active reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_67:
    push.v self.o
    push.v objval.phy_mass
    push.d 68
    conv.d.v
    cmp.v.v eq
    bt ok_get_68
    push.v self.o
    push.v objval.phy_mass
    push.s "o.phy_mass reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_68:
    push.s "phy_mass"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 68
    conv.d.v
    cmp.v.v eq
    bt ok_key_68
    push.s "phy_mass"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_mass\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_68:
    push.v self.q
    push.v objval.phy_mass
    push.d 1068
    conv.d.v
    cmp.v.v eq
    bt ok_put_68
    push.v self.q
    push.v objval.phy_mass
    push.s "q.phy_mass reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_68:
    push.v self.o
    push.v objval.phy_inertia
    push.d 69
    conv.d.v
    cmp.v.v eq
    bt ok_get_69
    push.v self.o
    push.v objval.phy_inertia
    push.s "o.phy_inertia reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_69:
    push.s "phy_inertia"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 69
    conv.d.v
    cmp.v.v eq
    bt ok_key_69
    push.s "phy_inertia"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_inertia\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_69:
    push.v self.q
    push.v objval.phy_inertia
    push.d 1069
    conv.d.v
    cmp.v.v eq
    bt ok_put_69
    push.v self.q
    push.v objval.phy_inertia
    push.s "q.phy_inertia reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_69:
    push.v self.o
    push.v objval.phy_com_x
    push.d 70
    conv.d.v
    cmp.v.v eq
    bt ok_get_70
    push.v self.o
    push.v objval.phy_com_x
    push.s "o.phy_com_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_70:
    push.s "phy_com_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 70
    conv.d.v
    cmp.v.v eq
    bt ok_key_70
    push.s "phy_com_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_com_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_70:
    push.v self.q
    push.v objval.phy_com_x
    push.d 1070
    conv.d.v
    cmp.v.v eq
    bt ok_put_70
    push.v self.q
    push.v objval.phy_com_x
    push.s "q.phy_com_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_70:
    push.v self.o
    push.v objval.phy_com_y
    push.d 71
    conv.d.v
    cmp.v.v eq
    bt ok_get_71
    push.v self.o
    push.v objval.phy_com_y
    push.s "o.phy_com_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_71:
    push.s "phy_com_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 71
    conv.d.v
    cmp.v.v eq
    bt ok_key_71
    push.s "phy_com_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_com_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_71:
    push.v self.q
    push.v objval.phy_com_y
    push.d 1071
    conv.d.v
    cmp.v.v eq
    bt ok_put_71
    push.v self.q
    push.v objval.phy_com_y
    push.s "q.phy_com_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_71:
    push.v self.o
    push.v objval.phy_speed
    push.d 72
    conv.d.v
    cmp.v.v eq
    bt ok_get_72
    push.v self.o
    push.v objval.phy_speed
    push.s "o.phy_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_72:
    push.s "phy_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 72
    conv.d.v
    cmp.v.v eq
    bt ok_key_72
    push.s "phy_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_72:
    push.v self.q
    push.v objval.phy_speed
    push.d 1072
    conv.d.v
    cmp.v.v eq
    bt ok_put_72
    push.v self.q
    push.v objval.phy_speed
    push.s "q.phy_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_72:
    push.v self.o
    push.v objval.phy_dynamic
    push.d 73
    conv.d.v
    cmp.v.v eq
    bt ok_get_73
    push.v self.o
    push.v objval.phy_dynamic
    push.s "o.phy_dynamic reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_73:
    push.s "phy_dynamic"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 73
    conv.d.v
    cmp.v.v eq
    bt ok_key_73
    push.s "phy_dynamic"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_dynamic\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_73:
    push.v self.q
    push.v objval.phy_dynamic
    push.d 1073
    conv.d.v
    cmp.v.v eq
    bt ok_put_73
    push.v self.q
    push.v objval.phy_dynamic
    push.s "q.phy_dynamic reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_73:
    push.v self.o
    push.v objval.phy_kinematic
    push.d 74
    conv.d.v
    cmp.v.v eq
    bt ok_get_74
    push.v self.o
    push.v objval.phy_kinematic
    push.s "o.phy_kinematic reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_74:
    push.s "phy_kinematic"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 74
    conv.d.v
    cmp.v.v eq
    bt ok_key_74
    push.s "phy_kinematic"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_kinematic\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_74:
    push.v self.q
    push.v objval.phy_kinematic
    push.d 1074
    conv.d.v
    cmp.v.v eq
    bt ok_put_74
    push.v self.q
    push.v objval.phy_kinematic
    push.s "q.phy_kinematic reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_74:
    push.v self.o
    push.v objval.phy_sleeping
    push.d 75
    conv.d.v
    cmp.v.v eq
    bt ok_get_75
    push.v self.o
    push.v objval.phy_sleeping
    push.s "o.phy_sleeping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_75:
    push.s "phy_sleeping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 75
    conv.d.v
    cmp.v.v eq
    bt ok_key_75
    push.s "phy_sleeping"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_sleeping\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_75:
    push.v self.q
    push.v objval.phy_sleeping
    push.d 1075
    conv.d.v
    cmp.v.v eq
    bt ok_put_75
    push.v self.q
    push.v objval.phy_sleeping
    push.s "q.phy_sleeping reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_75:
    push.v self.o
    push.v objval.phy_position_xprevious
    push.d 76
    conv.d.v
    cmp.v.v eq
    bt ok_get_76
    push.v self.o
    push.v objval.phy_position_xprevious
    push.s "o.phy_position_xprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_76:
    push.s "phy_position_xprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 76
    conv.d.v
    cmp.v.v eq
    bt ok_key_76
    push.s "phy_position_xprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_position_xprevious\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_76:
    push.v self.q
    push.v objval.phy_position_xprevious
    push.d 1076
    conv.d.v
    cmp.v.v eq
    bt ok_put_76
    push.v self.q
    push.v objval.phy_position_xprevious
    push.s "q.phy_position_xprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_76:
    push.v self.o
    push.v objval.phy_position_yprevious
    push.d 77
    conv.d.v
    cmp.v.v eq
    bt ok_get_77
    push.v self.o
    push.v objval.phy_position_yprevious
    push.s "o.phy_position_yprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_77:
    push.s "phy_position_yprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 77
    conv.d.v
    cmp.v.v eq
    bt ok_key_77
    push.s "phy_position_yprevious"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_position_yprevious\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_77:
    push.v self.q
    push.v objval.phy_position_yprevious
    push.d 1077
    conv.d.v
    cmp.v.v eq
    bt ok_put_77
    push.v self.q
    push.v objval.phy_position_yprevious
    push.s "q.phy_position_yprevious reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_77:
    push.v self.o
    push.v objval.phy_collision_points
    push.d 78
    conv.d.v
    cmp.v.v eq
    bt ok_get_78
    push.v self.o
    push.v objval.phy_collision_points
    push.s "o.phy_collision_points reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_78:
    push.s "phy_collision_points"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 78
    conv.d.v
    cmp.v.v eq
    bt ok_key_78
    push.s "phy_collision_points"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_collision_points\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_78:
    push.v self.q
    push.v objval.phy_collision_points
    push.d 1078
    conv.d.v
    cmp.v.v eq
    bt ok_put_78
    push.v self.q
    push.v objval.phy_collision_points
    push.s "q.phy_collision_points reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_78:
    push.v self.o
    push.v objval.phy_collision_x
    push.d 79
    conv.d.v
    cmp.v.v eq
    bt ok_get_79
    push.v self.o
    push.v objval.phy_collision_x
    push.s "o.phy_collision_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_79:
    push.s "phy_collision_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 79
    conv.d.v
    cmp.v.v eq
    bt ok_key_79
    push.s "phy_collision_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_collision_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_79:
    push.v self.q
    push.v objval.phy_collision_x
    push.d 1079
    conv.d.v
    cmp.v.v eq
    bt ok_put_79
    push.v self.q
    push.v objval.phy_collision_x
    push.s "q.phy_collision_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_79:
    push.v self.o
    push.v objval.phy_collision_y
    push.d 80
    conv.d.v
    cmp.v.v eq
    bt ok_get_80
    push.v self.o
    push.v objval.phy_collision_y
    push.s "o.phy_collision_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_80:
    push.s "phy_collision_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 80
    conv.d.v
    cmp.v.v eq
    bt ok_key_80
    push.s "phy_collision_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_collision_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_80:
    push.v self.q
    push.v objval.phy_collision_y
    push.d 1080
    conv.d.v
    cmp.v.v eq
    bt ok_put_80
    push.v self.q
    push.v objval.phy_collision_y
    push.s "q.phy_collision_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_80:
    push.v self.o
    push.v objval.phy_col_normal_x
    push.d 81
    conv.d.v
    cmp.v.v eq
    bt ok_get_81
    push.v self.o
    push.v objval.phy_col_normal_x
    push.s "o.phy_col_normal_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_81:
    push.s "phy_col_normal_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 81
    conv.d.v
    cmp.v.v eq
    bt ok_key_81
    push.s "phy_col_normal_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_col_normal_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_81:
    push.v self.q
    push.v objval.phy_col_normal_x
    push.d 1081
    conv.d.v
    cmp.v.v eq
    bt ok_put_81
    push.v self.q
    push.v objval.phy_col_normal_x
    push.s "q.phy_col_normal_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_81:
    push.v self.o
    push.v objval.phy_col_normal_y
    push.d 82
    conv.d.v
    cmp.v.v eq
    bt ok_get_82
    push.v self.o
    push.v objval.phy_col_normal_y
    push.s "o.phy_col_normal_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_82:
    push.s "phy_col_normal_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 82
    conv.d.v
    cmp.v.v eq
    bt ok_key_82
    push.s "phy_col_normal_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"phy_col_normal_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_82:
    push.v self.q
    push.v objval.phy_col_normal_y
    push.d 1082
    conv.d.v
    cmp.v.v eq
    bt ok_put_82
    push.v self.q
    push.v objval.phy_col_normal_y
    push.s "q.phy_col_normal_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_82:
    push.v self.o
    push.v objval.display_aa
    push.d 83
    conv.d.v
    cmp.v.v eq
    bt ok_get_83
    push.v self.o
    push.v objval.display_aa
    push.s "o.display_aa reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_83:
    push.s "display_aa"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 83
    conv.d.v
    cmp.v.v eq
    bt ok_key_83
    push.s "display_aa"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"display_aa\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_83:
    push.v self.q
    push.v objval.display_aa
    push.d 1083
    conv.d.v
    cmp.v.v eq
    bt ok_put_83
    push.v self.q
    push.v objval.display_aa
    push.s "q.display_aa reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_83:
    push.v self.o
    push.v objval.delta_time
    push.d 84
    conv.d.v
    cmp.v.v eq
    bt ok_get_84
    push.v self.o
    push.v objval.delta_time
    push.s "o.delta_time reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_84:
    push.s "delta_time"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 84
    conv.d.v
    cmp.v.v eq
    bt ok_key_84
    push.s "delta_time"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"delta_time\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_84:
    push.v self.q
    push.v objval.delta_time
    push.d 1084
    conv.d.v
    cmp.v.v eq
    bt ok_put_84
    push.v self.q
    push.v objval.delta_time
    push.s "q.delta_time reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_84:
    push.v self.o
    push.v objval.webgl_enabled
    push.d 85
    conv.d.v
    cmp.v.v eq
    bt ok_get_85
    push.v self.o
    push.v objval.webgl_enabled
    push.s "o.webgl_enabled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_85:
    push.s "webgl_enabled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 85
    conv.d.v
    cmp.v.v eq
    bt ok_key_85
    push.s "webgl_enabled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"webgl_enabled\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_85:
    push.v self.q
    push.v objval.webgl_enabled
    push.d 1085
    conv.d.v
    cmp.v.v eq
    bt ok_put_85
    push.v self.q
    push.v objval.webgl_enabled
    push.s "q.webgl_enabled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_85:
    push.v self.o
    push.v objval.layer
    push.d 86
    conv.d.v
    cmp.v.v eq
    bt ok_get_86
    push.v self.o
    push.v objval.layer
    push.s "o.layer reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_86:
    push.s "layer"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 86
    conv.d.v
    cmp.v.v eq
    bt ok_key_86
    push.s "layer"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"layer\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_86:
    push.v self.q
    push.v objval.layer
    push.d 1086
    conv.d.v
    cmp.v.v eq
    bt ok_put_86
    push.v self.q
    push.v objval.layer
    push.s "q.layer reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_86:
    push.v self.o
    push.v objval.argument_relative
    push.d 87
    conv.d.v
    cmp.v.v eq
    bt ok_get_87
    push.v self.o
    push.v objval.argument_relative
    push.s "o.argument_relative reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_87:
    push.s "argument_relative"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 87
    conv.d.v
    cmp.v.v eq
    bt ok_key_87
    push.s "argument_relative"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument_relative\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_87:
    push.v self.q
    push.v objval.argument_relative
    push.d 1087
    conv.d.v
    cmp.v.v eq
    bt ok_put_87
    push.v self.q
    push.v objval.argument_relative
    push.s "q.argument_relative reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_87:
    push.v self.o
    push.v objval.argument
    push.d 88
    conv.d.v
    cmp.v.v eq
    bt ok_get_88
    push.v self.o
    push.v objval.argument
    push.s "o.argument reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_88:
    push.s "argument"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 88
    conv.d.v
    cmp.v.v eq
    bt ok_key_88
    push.s "argument"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_88:
    push.v self.q
    push.v objval.argument
    push.d 1088
    conv.d.v
    cmp.v.v eq
    bt ok_put_88
    push.v self.q
    push.v objval.argument
    push.s "q.argument reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_88:
    push.v self.o
    push.v objval.argument0
    push.d 89
    conv.d.v
    cmp.v.v eq
    bt ok_get_89
    push.v self.o
    push.v objval.argument0
    push.s "o.argument0 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_89:
    push.s "argument0"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 89
    conv.d.v
    cmp.v.v eq
    bt ok_key_89
    push.s "argument0"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument0\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_89:
    push.v self.q
    push.v objval.argument0
    push.d 1089
    conv.d.v
    cmp.v.v eq
    bt ok_put_89
    push.v self.q
    push.v objval.argument0
    push.s "q.argument0 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_89:
    push.v self.o
    push.v objval.argument1
    push.d 90
    conv.d.v
    cmp.v.v eq
    bt ok_get_90
    push.v self.o
    push.v objval.argument1
    push.s "o.argument1 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_90:
    push.s "argument1"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 90
    conv.d.v
    cmp.v.v eq
    bt ok_key_90
    push.s "argument1"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument1\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_90:
    push.v self.q
    push.v objval.argument1
    push.d 1090
    conv.d.v
    cmp.v.v eq
    bt ok_put_90
    push.v self.q
    push.v objval.argument1
    push.s "q.argument1 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_90:
    push.v self.o
    push.v objval.argument2
    push.d 91
    conv.d.v
    cmp.v.v eq
    bt ok_get_91
    push.v self.o
    push.v objval.argument2
    push.s "o.argument2 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_91:
    push.s "argument2"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 91
    conv.d.v
    cmp.v.v eq
    bt ok_key_91
    push.s "argument2"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument2\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_91:
    push.v self.q
    push.v objval.argument2
    push.d 1091
    conv.d.v
    cmp.v.v eq
    bt ok_put_91
    push.v self.q
    push.v objval.argument2
    push.s "q.argument2 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_91:
    push.v self.o
    push.v objval.argument3
    push.d 92
    conv.d.v
    cmp.v.v eq
    bt ok_get_92
    push.v self.o
    push.v objval.argument3
    push.s "o.argument3 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_92:
    push.s "argument3"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 92
    conv.d.v
    cmp.v.v eq
    bt ok_key_92
    push.s "argument3"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument3\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_92:
    push.v self.q
    push.v objval.argument3
    push.d 1092
    conv.d.v
    cmp.v.v eq
    bt ok_put_92
    push.v self.q
    push.v objval.argument3
    push.s "q.argument3 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_92:
    push.v self.o
    push.v objval.argument4
    push.d 93
    conv.d.v
    cmp.v.v eq
    bt ok_get_93
    push.v self.o
    push.v objval.argument4
    push.s "o.argument4 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_93:
    push.s "argument4"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 93
    conv.d.v
    cmp.v.v eq
    bt ok_key_93
    push.s "argument4"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument4\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_93:
    push.v self.q
    push.v objval.argument4
    push.d 1093
    conv.d.v
    cmp.v.v eq
    bt ok_put_93
    push.v self.q
    push.v objval.argument4
    push.s "q.argument4 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_93:
    push.v self.o
    push.v objval.argument5
    push.d 94
    conv.d.v
    cmp.v.v eq
    bt ok_get_94
    push.v self.o
    push.v objval.argument5
    push.s "o.argument5 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_94:
    push.s "argument5"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 94
    conv.d.v
    cmp.v.v eq
    bt ok_key_94
    push.s "argument5"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument5\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_94:
    push.v self.q
    push.v objval.argument5
    push.d 1094
    conv.d.v
    cmp.v.v eq
    bt ok_put_94
    push.v self.q
    push.v objval.argument5
    push.s "q.argument5 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_94:
    push.v self.o
    push.v objval.argument6
    push.d 95
    conv.d.v
    cmp.v.v eq
    bt ok_get_95
    push.v self.o
    push.v objval.argument6
    push.s "o.argument6 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_95:
    push.s "argument6"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 95
    conv.d.v
    cmp.v.v eq
    bt ok_key_95
    push.s "argument6"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument6\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_95:
    push.v self.q
    push.v objval.argument6
    push.d 1095
    conv.d.v
    cmp.v.v eq
    bt ok_put_95
    push.v self.q
    push.v objval.argument6
    push.s "q.argument6 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_95:
    push.v self.o
    push.v objval.argument7
    push.d 96
    conv.d.v
    cmp.v.v eq
    bt ok_get_96
    push.v self.o
    push.v objval.argument7
    push.s "o.argument7 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_96:
    push.s "argument7"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 96
    conv.d.v
    cmp.v.v eq
    bt ok_key_96
    push.s "argument7"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument7\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_96:
    push.v self.q
    push.v objval.argument7
    push.d 1096
    conv.d.v
    cmp.v.v eq
    bt ok_put_96
    push.v self.q
    push.v objval.argument7
    push.s "q.argument7 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_96:
    push.v self.o
    push.v objval.argument8
    push.d 97
    conv.d.v
    cmp.v.v eq
    bt ok_get_97
    push.v self.o
    push.v objval.argument8
    push.s "o.argument8 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_97:
    push.s "argument8"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 97
    conv.d.v
    cmp.v.v eq
    bt ok_key_97
    push.s "argument8"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument8\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_97:
    push.v self.q
    push.v objval.argument8
    push.d 1097
    conv.d.v
    cmp.v.v eq
    bt ok_put_97
    push.v self.q
    push.v objval.argument8
    push.s "q.argument8 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_97:
    push.v self.o
    push.v objval.argument9
    push.d 98
    conv.d.v
    cmp.v.v eq
    bt ok_get_98
    push.v self.o
    push.v objval.argument9
    push.s "o.argument9 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_98:
    push.s "argument9"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 98
    conv.d.v
    cmp.v.v eq
    bt ok_key_98
    push.s "argument9"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument9\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_98:
    push.v self.q
    push.v objval.argument9
    push.d 1098
    conv.d.v
    cmp.v.v eq
    bt ok_put_98
    push.v self.q
    push.v objval.argument9
    push.s "q.argument9 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_98:
    push.v self.o
    push.v objval.argument10
    push.d 99
    conv.d.v
    cmp.v.v eq
    bt ok_get_99
    push.v self.o
    push.v objval.argument10
    push.s "o.argument10 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_99:
    push.s "argument10"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 99
    conv.d.v
    cmp.v.v eq
    bt ok_key_99
    push.s "argument10"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument10\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_99:
    push.v self.q
    push.v objval.argument10
    push.d 1099
    conv.d.v
    cmp.v.v eq
    bt ok_put_99
    push.v self.q
    push.v objval.argument10
    push.s "q.argument10 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_99:
    push.v self.o
    push.v objval.argument11
    push.d 100
    conv.d.v
    cmp.v.v eq
    bt ok_get_100
    push.v self.o
    push.v objval.argument11
    push.s "o.argument11 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_100:
    push.s "argument11"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 100
    conv.d.v
    cmp.v.v eq
    bt ok_key_100
    push.s "argument11"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument11\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_100:
    push.v self.q
    push.v objval.argument11
    push.d 1100
    conv.d.v
    cmp.v.v eq
    bt ok_put_100
    push.v self.q
    push.v objval.argument11
    push.s "q.argument11 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_100:
    push.v self.o
    push.v objval.argument12
    push.d 101
    conv.d.v
    cmp.v.v eq
    bt ok_get_101
    push.v self.o
    push.v objval.argument12
    push.s "o.argument12 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_101:
    push.s "argument12"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 101
    conv.d.v
    cmp.v.v eq
    bt ok_key_101
    push.s "argument12"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument12\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_101:
    push.v self.q
    push.v objval.argument12
    push.d 1101
    conv.d.v
    cmp.v.v eq
    bt ok_put_101
    push.v self.q
    push.v objval.argument12
    push.s "q.argument12 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_101:
    push.v self.o
    push.v objval.argument13
    push.d 102
    conv.d.v
    cmp.v.v eq
    bt ok_get_102
    push.v self.o
    push.v objval.argument13
    push.s "o.argument13 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_102:
    push.s "argument13"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 102
    conv.d.v
    cmp.v.v eq
    bt ok_key_102
    push.s "argument13"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument13\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_102:
    push.v self.q
    push.v objval.argument13
    push.d 1102
    conv.d.v
    cmp.v.v eq
    bt ok_put_102
    push.v self.q
    push.v objval.argument13
    push.s "q.argument13 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_102:
    push.v self.o
    push.v objval.argument14
    push.d 103
    conv.d.v
    cmp.v.v eq
    bt ok_get_103
    push.v self.o
    push.v objval.argument14
    push.s "o.argument14 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_103:
    push.s "argument14"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 103
    conv.d.v
    cmp.v.v eq
    bt ok_key_103
    push.s "argument14"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument14\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_103:
    push.v self.q
    push.v objval.argument14
    push.d 1103
    conv.d.v
    cmp.v.v eq
    bt ok_put_103
    push.v self.q
    push.v objval.argument14
    push.s "q.argument14 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_103:
    push.v self.o
    push.v objval.argument15
    push.d 104
    conv.d.v
    cmp.v.v eq
    bt ok_get_104
    push.v self.o
    push.v objval.argument15
    push.s "o.argument15 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_104:
    push.s "argument15"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 104
    conv.d.v
    cmp.v.v eq
    bt ok_key_104
    push.s "argument15"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument15\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_104:
    push.v self.q
    push.v objval.argument15
    push.d 1104
    conv.d.v
    cmp.v.v eq
    bt ok_put_104
    push.v self.q
    push.v objval.argument15
    push.s "q.argument15 reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_104:
    push.v self.o
    push.v objval.argument_count
    push.d 105
    conv.d.v
    cmp.v.v eq
    bt ok_get_105
    push.v self.o
    push.v objval.argument_count
    push.s "o.argument_count reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_105:
    push.s "argument_count"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 105
    conv.d.v
    cmp.v.v eq
    bt ok_key_105
    push.s "argument_count"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"argument_count\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_105:
    push.v self.q
    push.v objval.argument_count
    push.d 1105
    conv.d.v
    cmp.v.v eq
    bt ok_put_105
    push.v self.q
    push.v objval.argument_count
    push.s "q.argument_count reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_105:
    push.v self.o
    push.v objval.debug_mode
    push.d 106
    conv.d.v
    cmp.v.v eq
    bt ok_get_106
    push.v self.o
    push.v objval.debug_mode
    push.s "o.debug_mode reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_106:
    push.s "debug_mode"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 106
    conv.d.v
    cmp.v.v eq
    bt ok_key_106
    push.s "debug_mode"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"debug_mode\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_106:
    push.v self.q
    push.v objval.debug_mode
    push.d 1106
    conv.d.v
    cmp.v.v eq
    bt ok_put_106
    push.v self.q
    push.v objval.debug_mode
    push.s "q.debug_mode reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_106:
    push.v self.o
    push.v objval.pointer_invalid
    push.d 107
    conv.d.v
    cmp.v.v eq
    bt ok_get_107
    push.v self.o
    push.v objval.pointer_invalid
    push.s "o.pointer_invalid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_107:
    push.s "pointer_invalid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 107
    conv.d.v
    cmp.v.v eq
    bt ok_key_107
    push.s "pointer_invalid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"pointer_invalid\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_107:
    push.v self.q
    push.v objval.pointer_invalid
    push.d 1107
    conv.d.v
    cmp.v.v eq
    bt ok_put_107
    push.v self.q
    push.v objval.pointer_invalid
    push.s "q.pointer_invalid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_107:
    push.v self.o
    push.v objval.pointer_null
    push.d 108
    conv.d.v
    cmp.v.v eq
    bt ok_get_108
    push.v self.o
    push.v objval.pointer_null
    push.s "o.pointer_null reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_108:
    push.s "pointer_null"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 108
    conv.d.v
    cmp.v.v eq
    bt ok_key_108
    push.s "pointer_null"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"pointer_null\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_108:
    push.v self.q
    push.v objval.pointer_null
    push.d 1108
    conv.d.v
    cmp.v.v eq
    bt ok_put_108
    push.v self.q
    push.v objval.pointer_null
    push.s "q.pointer_null reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_108:
    push.v self.o
    push.v objval.undefined
    push.d 109
    conv.d.v
    cmp.v.v eq
    bt ok_get_109
    push.v self.o
    push.v objval.undefined
    push.s "o.undefined reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_109:
    push.s "undefined"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 109
    conv.d.v
    cmp.v.v eq
    bt ok_key_109
    push.s "undefined"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"undefined\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_109:
    push.v self.q
    push.v objval.undefined
    push.d 1109
    conv.d.v
    cmp.v.v eq
    bt ok_put_109
    push.v self.q
    push.v objval.undefined
    push.s "q.undefined reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_109:
    push.v self.o
    push.v objval.room
    push.d 110
    conv.d.v
    cmp.v.v eq
    bt ok_get_110
    push.v self.o
    push.v objval.room
    push.s "o.room reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_110:
    push.s "room"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 110
    conv.d.v
    cmp.v.v eq
    bt ok_key_110
    push.s "room"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_110:
    push.v self.q
    push.v objval.room
    push.d 1110
    conv.d.v
    cmp.v.v eq
    bt ok_put_110
    push.v self.q
    push.v objval.room
    push.s "q.room reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_110:
    push.v self.o
    push.v objval.room_first
    push.d 111
    conv.d.v
    cmp.v.v eq
    bt ok_get_111
    push.v self.o
    push.v objval.room_first
    push.s "o.room_first reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_111:
    push.s "room_first"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 111
    conv.d.v
    cmp.v.v eq
    bt ok_key_111
    push.s "room_first"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_first\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_111:
    push.v self.q
    push.v objval.room_first
    push.d 1111
    conv.d.v
    cmp.v.v eq
    bt ok_put_111
    push.v self.q
    push.v objval.room_first
    push.s "q.room_first reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_111:
    push.v self.o
    push.v objval.room_last
    push.d 112
    conv.d.v
    cmp.v.v eq
    bt ok_get_112
    push.v self.o
    push.v objval.room_last
    push.s "o.room_last reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_112:
    push.s "room_last"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 112
    conv.d.v
    cmp.v.v eq
    bt ok_key_112
    push.s "room_last"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_last\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_112:
    push.v self.q
    push.v objval.room_last
    push.d 1112
    conv.d.v
    cmp.v.v eq
    bt ok_put_112
    push.v self.q
    push.v objval.room_last
    push.s "q.room_last reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_112:
    push.v self.o
    push.v objval.transition_kind
    push.d 113
    conv.d.v
    cmp.v.v eq
    bt ok_get_113
    push.v self.o
    push.v objval.transition_kind
    push.s "o.transition_kind reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_113:
    push.s "transition_kind"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 113
    conv.d.v
    cmp.v.v eq
    bt ok_key_113
    push.s "transition_kind"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"transition_kind\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_113:
    push.v self.q
    push.v objval.transition_kind
    push.d 1113
    conv.d.v
    cmp.v.v eq
    bt ok_put_113
    push.v self.q
    push.v objval.transition_kind
    push.s "q.transition_kind reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_113:
    push.v self.o
    push.v objval.transition_steps
    push.d 114
    conv.d.v
    cmp.v.v eq
    bt ok_get_114
    push.v self.o
    push.v objval.transition_steps
    push.s "o.transition_steps reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_114:
    push.s "transition_steps"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 114
    conv.d.v
    cmp.v.v eq
    bt ok_key_114
    push.s "transition_steps"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"transition_steps\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_114:
    push.v self.q
    push.v objval.transition_steps
    push.d 1114
    conv.d.v
    cmp.v.v eq
    bt ok_put_114
    push.v self.q
    push.v objval.transition_steps
    push.s "q.transition_steps reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_114:
    push.v self.o
    push.v objval.score
    push.d 115
    conv.d.v
    cmp.v.v eq
    bt ok_get_115
    push.v self.o
    push.v objval.score
    push.s "o.score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_115:
    push.s "score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 115
    conv.d.v
    cmp.v.v eq
    bt ok_key_115
    push.s "score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"score\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_115:
    push.v self.q
    push.v objval.score
    push.d 1115
    conv.d.v
    cmp.v.v eq
    bt ok_put_115
    push.v self.q
    push.v objval.score
    push.s "q.score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_115:
    push.v self.o
    push.v objval.lives
    push.d 116
    conv.d.v
    cmp.v.v eq
    bt ok_get_116
    push.v self.o
    push.v objval.lives
    push.s "o.lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_116:
    push.s "lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 116
    conv.d.v
    cmp.v.v eq
    bt ok_key_116
    push.s "lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"lives\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_116:
    push.v self.q
    push.v objval.lives
    push.d 1116
    conv.d.v
    cmp.v.v eq
    bt ok_put_116
    push.v self.q
    push.v objval.lives
    push.s "q.lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_116:
    push.v self.o
    push.v objval.health
    push.d 117
    conv.d.v
    cmp.v.v eq
    bt ok_get_117
    push.v self.o
    push.v objval.health
    push.s "o.health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_117:
    push.s "health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 117
    conv.d.v
    cmp.v.v eq
    bt ok_key_117
    push.s "health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"health\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_117:
    push.v self.q
    push.v objval.health
    push.d 1117
    conv.d.v
    cmp.v.v eq
    bt ok_put_117
    push.v self.q
    push.v objval.health
    push.s "q.health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_117:
    push.v self.o
    push.v objval.game_id
    push.d 118
    conv.d.v
    cmp.v.v eq
    bt ok_get_118
    push.v self.o
    push.v objval.game_id
    push.s "o.game_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_118:
    push.s "game_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 118
    conv.d.v
    cmp.v.v eq
    bt ok_key_118
    push.s "game_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"game_id\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_118:
    push.v self.q
    push.v objval.game_id
    push.d 1118
    conv.d.v
    cmp.v.v eq
    bt ok_put_118
    push.v self.q
    push.v objval.game_id
    push.s "q.game_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_118:
    push.v self.o
    push.v objval.game_guid
    push.d 119
    conv.d.v
    cmp.v.v eq
    bt ok_get_119
    push.v self.o
    push.v objval.game_guid
    push.s "o.game_guid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_119:
    push.s "game_guid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 119
    conv.d.v
    cmp.v.v eq
    bt ok_key_119
    push.s "game_guid"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"game_guid\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_119:
    push.v self.q
    push.v objval.game_guid
    push.d 1119
    conv.d.v
    cmp.v.v eq
    bt ok_put_119
    push.v self.q
    push.v objval.game_guid
    push.s "q.game_guid reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_119:
    push.v self.o
    push.v objval.game_display_name
    push.d 120
    conv.d.v
    cmp.v.v eq
    bt ok_get_120
    push.v self.o
    push.v objval.game_display_name
    push.s "o.game_display_name reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_120:
    push.s "game_display_name"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 120
    conv.d.v
    cmp.v.v eq
    bt ok_key_120
    push.s "game_display_name"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"game_display_name\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_120:
    push.v self.q
    push.v objval.game_display_name
    push.d 1120
    conv.d.v
    cmp.v.v eq
    bt ok_put_120
    push.v self.q
    push.v objval.game_display_name
    push.s "q.game_display_name reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_120:
    push.v self.o
    push.v objval.game_project_name
    push.d 121
    conv.d.v
    cmp.v.v eq
    bt ok_get_121
    push.v self.o
    push.v objval.game_project_name
    push.s "o.game_project_name reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_121:
    push.s "game_project_name"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 121
    conv.d.v
    cmp.v.v eq
    bt ok_key_121
    push.s "game_project_name"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"game_project_name\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_121:
    push.v self.q
    push.v objval.game_project_name
    push.d 1121
    conv.d.v
    cmp.v.v eq
    bt ok_put_121
    push.v self.q
    push.v objval.game_project_name
    push.s "q.game_project_name reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_121:
    push.v self.o
    push.v objval.game_save_id
    push.d 122
    conv.d.v
    cmp.v.v eq
    bt ok_get_122
    push.v self.o
    push.v objval.game_save_id
    push.s "o.game_save_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_122:
    push.s "game_save_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 122
    conv.d.v
    cmp.v.v eq
    bt ok_key_122
    push.s "game_save_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"game_save_id\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_122:
    push.v self.q
    push.v objval.game_save_id
    push.d 1122
    conv.d.v
    cmp.v.v eq
    bt ok_put_122
    push.v self.q
    push.v objval.game_save_id
    push.s "q.game_save_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_122:
    push.v self.o
    push.v objval.working_directory
    push.d 123
    conv.d.v
    cmp.v.v eq
    bt ok_get_123
    push.v self.o
    push.v objval.working_directory
    push.s "o.working_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_123:
    push.s "working_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 123
    conv.d.v
    cmp.v.v eq
    bt ok_key_123
    push.s "working_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"working_directory\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_123:
    push.v self.q
    push.v objval.working_directory
    push.d 1123
    conv.d.v
    cmp.v.v eq
    bt ok_put_123
    push.v self.q
    push.v objval.working_directory
    push.s "q.working_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_123:
    push.v self.o
    push.v objval.temp_directory
    push.d 124
    conv.d.v
    cmp.v.v eq
    bt ok_get_124
    push.v self.o
    push.v objval.temp_directory
    push.s "o.temp_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_124:
    push.s "temp_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 124
    conv.d.v
    cmp.v.v eq
    bt ok_key_124
    push.s "temp_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"temp_directory\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_124:
    push.v self.q
    push.v objval.temp_directory
    push.d 1124
    conv.d.v
    cmp.v.v eq
    bt ok_put_124
    push.v self.q
    push.v objval.temp_directory
    push.s "q.temp_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_124:
    push.v self.o
    push.v objval.program_directory
    push.d 125
    conv.d.v
    cmp.v.v eq
    bt ok_get_125
    push.v self.o
    push.v objval.program_directory
    push.s "o.program_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_125:
    push.s "program_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 125
    conv.d.v
    cmp.v.v eq
    bt ok_key_125
    push.s "program_directory"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"program_directory\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_125:
    push.v self.q
    push.v objval.program_directory
    push.d 1125
    conv.d.v
    cmp.v.v eq
    bt ok_put_125
    push.v self.q
    push.v objval.program_directory
    push.s "q.program_directory reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_125:
    push.v self.o
    push.v objval.instance_count
    push.d 126
    conv.d.v
    cmp.v.v eq
    bt ok_get_126
    push.v self.o
    push.v objval.instance_count
    push.s "o.instance_count reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_126:
    push.s "instance_count"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 126
    conv.d.v
    cmp.v.v eq
    bt ok_key_126
    push.s "instance_count"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"instance_count\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_126:
    push.v self.q
    push.v objval.instance_count
    push.d 1126
    conv.d.v
    cmp.v.v eq
    bt ok_put_126
    push.v self.q
    push.v objval.instance_count
    push.s "q.instance_count reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_126:
    push.v self.o
    push.v objval.instance_id
    push.d 127
    conv.d.v
    cmp.v.v eq
    bt ok_get_127
    push.v self.o
    push.v objval.instance_id
    push.s "o.instance_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_127:
    push.s "instance_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 127
    conv.d.v
    cmp.v.v eq
    bt ok_key_127
    push.s "instance_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"instance_id\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_127:
    push.v self.q
    push.v objval.instance_id
    push.d 1127
    conv.d.v
    cmp.v.v eq
    bt ok_put_127
    push.v self.q
    push.v objval.instance_id
    push.s "q.instance_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_127:
    push.v self.o
    push.v objval.room_width
    push.d 128
    conv.d.v
    cmp.v.v eq
    bt ok_get_128
    push.v self.o
    push.v objval.room_width
    push.s "o.room_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_128:
    push.s "room_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 128
    conv.d.v
    cmp.v.v eq
    bt ok_key_128
    push.s "room_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_width\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_128:
    push.v self.q
    push.v objval.room_width
    push.d 1128
    conv.d.v
    cmp.v.v eq
    bt ok_put_128
    push.v self.q
    push.v objval.room_width
    push.s "q.room_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_128:
    push.v self.o
    push.v objval.room_height
    push.d 129
    conv.d.v
    cmp.v.v eq
    bt ok_get_129
    push.v self.o
    push.v objval.room_height
    push.s "o.room_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_129:
    push.s "room_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 129
    conv.d.v
    cmp.v.v eq
    bt ok_key_129
    push.s "room_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_height\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_129:
    push.v self.q
    push.v objval.room_height
    push.d 1129
    conv.d.v
    cmp.v.v eq
    bt ok_put_129
    push.v self.q
    push.v objval.room_height
    push.s "q.room_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_129:
    push.v self.o
    push.v objval.room_caption
    push.d 130
    conv.d.v
    cmp.v.v eq
    bt ok_get_130
    push.v self.o
    push.v objval.room_caption
    push.s "o.room_caption reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_130:
    push.s "room_caption"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 130
    conv.d.v
    cmp.v.v eq
    bt ok_key_130
    push.s "room_caption"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_caption\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_130:
    push.v self.q
    push.v objval.room_caption
    push.d 1130
    conv.d.v
    cmp.v.v eq
    bt ok_put_130
    push.v self.q
    push.v objval.room_caption
    push.s "q.room_caption reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_130:
    push.v self.o
    push.v objval.room_speed
    push.d 131
    conv.d.v
    cmp.v.v eq
    bt ok_get_131
    push.v self.o
    push.v objval.room_speed
    push.s "o.room_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_131:
    push.s "room_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 131
    conv.d.v
    cmp.v.v eq
    bt ok_key_131
    push.s "room_speed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_speed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_131:
    push.v self.q
    push.v objval.room_speed
    push.d 1131
    conv.d.v
    cmp.v.v eq
    bt ok_put_131
    push.v self.q
    push.v objval.room_speed
    push.s "q.room_speed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_131:
    push.v self.o
    push.v objval.room_persistent
    push.d 132
    conv.d.v
    cmp.v.v eq
    bt ok_get_132
    push.v self.o
    push.v objval.room_persistent
    push.s "o.room_persistent reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_132:
    push.s "room_persistent"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 132
    conv.d.v
    cmp.v.v eq
    bt ok_key_132
    push.s "room_persistent"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"room_persistent\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_132:
    push.v self.q
    push.v objval.room_persistent
    push.d 1132
    conv.d.v
    cmp.v.v eq
    bt ok_put_132
    push.v self.q
    push.v objval.room_persistent
    push.s "q.room_persistent reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_132:
    push.v self.o
    push.v objval.background_color
    push.d 133
    conv.d.v
    cmp.v.v eq
    bt ok_get_133
    push.v self.o
    push.v objval.background_color
    push.s "o.background_color reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_133:
    push.s "background_color"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 133
    conv.d.v
    cmp.v.v eq
    bt ok_key_133
    push.s "background_color"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_color\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_133:
    push.v self.q
    push.v objval.background_color
    push.d 1133
    conv.d.v
    cmp.v.v eq
    bt ok_put_133
    push.v self.q
    push.v objval.background_color
    push.s "q.background_color reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_133:
    push.v self.o
    push.v objval.background_showcolor
    push.d 134
    conv.d.v
    cmp.v.v eq
    bt ok_get_134
    push.v self.o
    push.v objval.background_showcolor
    push.s "o.background_showcolor reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_134:
    push.s "background_showcolor"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 134
    conv.d.v
    cmp.v.v eq
    bt ok_key_134
    push.s "background_showcolor"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_showcolor\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_134:
    push.v self.q
    push.v objval.background_showcolor
    push.d 1134
    conv.d.v
    cmp.v.v eq
    bt ok_put_134
    push.v self.q
    push.v objval.background_showcolor
    push.s "q.background_showcolor reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_134:
    push.v self.o
    push.v objval.background_colour
    push.d 135
    conv.d.v
    cmp.v.v eq
    bt ok_get_135
    push.v self.o
    push.v objval.background_colour
    push.s "o.background_colour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_135:
    push.s "background_colour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 135
    conv.d.v
    cmp.v.v eq
    bt ok_key_135
    push.s "background_colour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_colour\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_135:
    push.v self.q
    push.v objval.background_colour
    push.d 1135
    conv.d.v
    cmp.v.v eq
    bt ok_put_135
    push.v self.q
    push.v objval.background_colour
    push.s "q.background_colour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_135:
    push.v self.o
    push.v objval.background_showcolour
    push.d 136
    conv.d.v
    cmp.v.v eq
    bt ok_get_136
    push.v self.o
    push.v objval.background_showcolour
    push.s "o.background_showcolour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_136:
    push.s "background_showcolour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 136
    conv.d.v
    cmp.v.v eq
    bt ok_key_136
    push.s "background_showcolour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_showcolour\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_136:
    push.v self.q
    push.v objval.background_showcolour
    push.d 1136
    conv.d.v
    cmp.v.v eq
    bt ok_put_136
    push.v self.q
    push.v objval.background_showcolour
    push.s "q.background_showcolour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_136:
    push.v self.o
    push.v objval.background_visible
    push.d 137
    conv.d.v
    cmp.v.v eq
    bt ok_get_137
    push.v self.o
    push.v objval.background_visible
    push.s "o.background_visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_137:
    push.s "background_visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 137
    conv.d.v
    cmp.v.v eq
    bt ok_key_137
    push.s "background_visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_visible\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_137:
    push.v self.q
    push.v objval.background_visible
    push.d 1137
    conv.d.v
    cmp.v.v eq
    bt ok_put_137
    push.v self.q
    push.v objval.background_visible
    push.s "q.background_visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_137:
    push.v self.o
    push.v objval.background_foreground
    push.d 138
    conv.d.v
    cmp.v.v eq
    bt ok_get_138
    push.v self.o
    push.v objval.background_foreground
    push.s "o.background_foreground reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_138:
    push.s "background_foreground"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 138
    conv.d.v
    cmp.v.v eq
    bt ok_key_138
    push.s "background_foreground"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_foreground\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_138:
    push.v self.q
    push.v objval.background_foreground
    push.d 1138
    conv.d.v
    cmp.v.v eq
    bt ok_put_138
    push.v self.q
    push.v objval.background_foreground
    push.s "q.background_foreground reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_138:
    push.v self.o
    push.v objval.background_index
    push.d 139
    conv.d.v
    cmp.v.v eq
    bt ok_get_139
    push.v self.o
    push.v objval.background_index
    push.s "o.background_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_139:
    push.s "background_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 139
    conv.d.v
    cmp.v.v eq
    bt ok_key_139
    push.s "background_index"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_index\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_139:
    push.v self.q
    push.v objval.background_index
    push.d 1139
    conv.d.v
    cmp.v.v eq
    bt ok_put_139
    push.v self.q
    push.v objval.background_index
    push.s "q.background_index reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_139:
    push.v self.o
    push.v objval.background_x
    push.d 140
    conv.d.v
    cmp.v.v eq
    bt ok_get_140
    push.v self.o
    push.v objval.background_x
    push.s "o.background_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_140:
    push.s "background_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 140
    conv.d.v
    cmp.v.v eq
    bt ok_key_140
    push.s "background_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_140:
    push.v self.q
    push.v objval.background_x
    push.d 1140
    conv.d.v
    cmp.v.v eq
    bt ok_put_140
    push.v self.q
    push.v objval.background_x
    push.s "q.background_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_140:
    push.v self.o
    push.v objval.background_y
    push.d 141
    conv.d.v
    cmp.v.v eq
    bt ok_get_141
    push.v self.o
    push.v objval.background_y
    push.s "o.background_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_141:
    push.s "background_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 141
    conv.d.v
    cmp.v.v eq
    bt ok_key_141
    push.s "background_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_141:
    push.v self.q
    push.v objval.background_y
    push.d 1141
    conv.d.v
    cmp.v.v eq
    bt ok_put_141
    push.v self.q
    push.v objval.background_y
    push.s "q.background_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_141:
    push.v self.o
    push.v objval.background_width
    push.d 142
    conv.d.v
    cmp.v.v eq
    bt ok_get_142
    push.v self.o
    push.v objval.background_width
    push.s "o.background_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_142:
    push.s "background_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 142
    conv.d.v
    cmp.v.v eq
    bt ok_key_142
    push.s "background_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_width\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_142:
    push.v self.q
    push.v objval.background_width
    push.d 1142
    conv.d.v
    cmp.v.v eq
    bt ok_put_142
    push.v self.q
    push.v objval.background_width
    push.s "q.background_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_142:
    push.v self.o
    push.v objval.background_height
    push.d 143
    conv.d.v
    cmp.v.v eq
    bt ok_get_143
    push.v self.o
    push.v objval.background_height
    push.s "o.background_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_143:
    push.s "background_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 143
    conv.d.v
    cmp.v.v eq
    bt ok_key_143
    push.s "background_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_height\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_143:
    push.v self.q
    push.v objval.background_height
    push.d 1143
    conv.d.v
    cmp.v.v eq
    bt ok_put_143
    push.v self.q
    push.v objval.background_height
    push.s "q.background_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_143:
    push.v self.o
    push.v objval.background_htiled
    push.d 144
    conv.d.v
    cmp.v.v eq
    bt ok_get_144
    push.v self.o
    push.v objval.background_htiled
    push.s "o.background_htiled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_144:
    push.s "background_htiled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 144
    conv.d.v
    cmp.v.v eq
    bt ok_key_144
    push.s "background_htiled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_htiled\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_144:
    push.v self.q
    push.v objval.background_htiled
    push.d 1144
    conv.d.v
    cmp.v.v eq
    bt ok_put_144
    push.v self.q
    push.v objval.background_htiled
    push.s "q.background_htiled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_144:
    push.v self.o
    push.v objval.background_vtiled
    push.d 145
    conv.d.v
    cmp.v.v eq
    bt ok_get_145
    push.v self.o
    push.v objval.background_vtiled
    push.s "o.background_vtiled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_145:
    push.s "background_vtiled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 145
    conv.d.v
    cmp.v.v eq
    bt ok_key_145
    push.s "background_vtiled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_vtiled\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_145:
    push.v self.q
    push.v objval.background_vtiled
    push.d 1145
    conv.d.v
    cmp.v.v eq
    bt ok_put_145
    push.v self.q
    push.v objval.background_vtiled
    push.s "q.background_vtiled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_145:
    push.v self.o
    push.v objval.background_xscale
    push.d 146
    conv.d.v
    cmp.v.v eq
    bt ok_get_146
    push.v self.o
    push.v objval.background_xscale
    push.s "o.background_xscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_146:
    push.s "background_xscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 146
    conv.d.v
    cmp.v.v eq
    bt ok_key_146
    push.s "background_xscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_xscale\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_146:
    push.v self.q
    push.v objval.background_xscale
    push.d 1146
    conv.d.v
    cmp.v.v eq
    bt ok_put_146
    push.v self.q
    push.v objval.background_xscale
    push.s "q.background_xscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_146:
    push.v self.o
    push.v objval.background_yscale
    push.d 147
    conv.d.v
    cmp.v.v eq
    bt ok_get_147
    push.v self.o
    push.v objval.background_yscale
    push.s "o.background_yscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_147:
    push.s "background_yscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 147
    conv.d.v
    cmp.v.v eq
    bt ok_key_147
    push.s "background_yscale"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_yscale\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_147:
    push.v self.q
    push.v objval.background_yscale
    push.d 1147
    conv.d.v
    cmp.v.v eq
    bt ok_put_147
    push.v self.q
    push.v objval.background_yscale
    push.s "q.background_yscale reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_147:
    push.v self.o
    push.v objval.background_hspeed
    push.d 148
    conv.d.v
    cmp.v.v eq
    bt ok_get_148
    push.v self.o
    push.v objval.background_hspeed
    push.s "o.background_hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_148:
    push.s "background_hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 148
    conv.d.v
    cmp.v.v eq
    bt ok_key_148
    push.s "background_hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_hspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_148:
    push.v self.q
    push.v objval.background_hspeed
    push.d 1148
    conv.d.v
    cmp.v.v eq
    bt ok_put_148
    push.v self.q
    push.v objval.background_hspeed
    push.s "q.background_hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_148:
    push.v self.o
    push.v objval.background_vspeed
    push.d 149
    conv.d.v
    cmp.v.v eq
    bt ok_get_149
    push.v self.o
    push.v objval.background_vspeed
    push.s "o.background_vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_149:
    push.s "background_vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 149
    conv.d.v
    cmp.v.v eq
    bt ok_key_149
    push.s "background_vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_vspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_149:
    push.v self.q
    push.v objval.background_vspeed
    push.d 1149
    conv.d.v
    cmp.v.v eq
    bt ok_put_149
    push.v self.q
    push.v objval.background_vspeed
    push.s "q.background_vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_149:
    push.v self.o
    push.v objval.background_blend
    push.d 150
    conv.d.v
    cmp.v.v eq
    bt ok_get_150
    push.v self.o
    push.v objval.background_blend
    push.s "o.background_blend reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_150:
    push.s "background_blend"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 150
    conv.d.v
    cmp.v.v eq
    bt ok_key_150
    push.s "background_blend"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_blend\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_150:
    push.v self.q
    push.v objval.background_blend
    push.d 1150
    conv.d.v
    cmp.v.v eq
    bt ok_put_150
    push.v self.q
    push.v objval.background_blend
    push.s "q.background_blend reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_150:
    push.v self.o
    push.v objval.background_alpha
    push.d 151
    conv.d.v
    cmp.v.v eq
    bt ok_get_151
    push.v self.o
    push.v objval.background_alpha
    push.s "o.background_alpha reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_151:
    push.s "background_alpha"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 151
    conv.d.v
    cmp.v.v eq
    bt ok_key_151
    push.s "background_alpha"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"background_alpha\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_151:
    push.v self.q
    push.v objval.background_alpha
    push.d 1151
    conv.d.v
    cmp.v.v eq
    bt ok_put_151
    push.v self.q
    push.v objval.background_alpha
    push.s "q.background_alpha reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_151:
    push.v self.o
    push.v objval.view_enabled
    push.d 152
    conv.d.v
    cmp.v.v eq
    bt ok_get_152
    push.v self.o
    push.v objval.view_enabled
    push.s "o.view_enabled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_152:
    push.s "view_enabled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 152
    conv.d.v
    cmp.v.v eq
    bt ok_key_152
    push.s "view_enabled"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_enabled\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_152:
    push.v self.q
    push.v objval.view_enabled
    push.d 1152
    conv.d.v
    cmp.v.v eq
    bt ok_put_152
    push.v self.q
    push.v objval.view_enabled
    push.s "q.view_enabled reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_152:
    push.v self.o
    push.v objval.view_current
    push.d 153
    conv.d.v
    cmp.v.v eq
    bt ok_get_153
    push.v self.o
    push.v objval.view_current
    push.s "o.view_current reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_153:
    push.s "view_current"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 153
    conv.d.v
    cmp.v.v eq
    bt ok_key_153
    push.s "view_current"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_current\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_153:
    push.v self.q
    push.v objval.view_current
    push.d 1153
    conv.d.v
    cmp.v.v eq
    bt ok_put_153
    push.v self.q
    push.v objval.view_current
    push.s "q.view_current reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_153:
    push.v self.o
    push.v objval.view_visible
    push.d 154
    conv.d.v
    cmp.v.v eq
    bt ok_get_154
    push.v self.o
    push.v objval.view_visible
    push.s "o.view_visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_154:
    push.s "view_visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 154
    conv.d.v
    cmp.v.v eq
    bt ok_key_154
    push.s "view_visible"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_visible\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_154:
    push.v self.q
    push.v objval.view_visible
    push.d 1154
    conv.d.v
    cmp.v.v eq
    bt ok_put_154
    push.v self.q
    push.v objval.view_visible
    push.s "q.view_visible reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_154:
    push.v self.o
    push.v objval.view_xview
    push.d 155
    conv.d.v
    cmp.v.v eq
    bt ok_get_155
    push.v self.o
    push.v objval.view_xview
    push.s "o.view_xview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_155:
    push.s "view_xview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 155
    conv.d.v
    cmp.v.v eq
    bt ok_key_155
    push.s "view_xview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_xview\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_155:
    push.v self.q
    push.v objval.view_xview
    push.d 1155
    conv.d.v
    cmp.v.v eq
    bt ok_put_155
    push.v self.q
    push.v objval.view_xview
    push.s "q.view_xview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_155:
    push.v self.o
    push.v objval.view_yview
    push.d 156
    conv.d.v
    cmp.v.v eq
    bt ok_get_156
    push.v self.o
    push.v objval.view_yview
    push.s "o.view_yview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_156:
    push.s "view_yview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 156
    conv.d.v
    cmp.v.v eq
    bt ok_key_156
    push.s "view_yview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_yview\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_156:
    push.v self.q
    push.v objval.view_yview
    push.d 1156
    conv.d.v
    cmp.v.v eq
    bt ok_put_156
    push.v self.q
    push.v objval.view_yview
    push.s "q.view_yview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_156:
    push.v self.o
    push.v objval.view_wview
    push.d 157
    conv.d.v
    cmp.v.v eq
    bt ok_get_157
    push.v self.o
    push.v objval.view_wview
    push.s "o.view_wview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_157:
    push.s "view_wview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 157
    conv.d.v
    cmp.v.v eq
    bt ok_key_157
    push.s "view_wview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_wview\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_157:
    push.v self.q
    push.v objval.view_wview
    push.d 1157
    conv.d.v
    cmp.v.v eq
    bt ok_put_157
    push.v self.q
    push.v objval.view_wview
    push.s "q.view_wview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_157:
    push.v self.o
    push.v objval.view_hview
    push.d 158
    conv.d.v
    cmp.v.v eq
    bt ok_get_158
    push.v self.o
    push.v objval.view_hview
    push.s "o.view_hview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_158:
    push.s "view_hview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 158
    conv.d.v
    cmp.v.v eq
    bt ok_key_158
    push.s "view_hview"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_hview\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_158:
    push.v self.q
    push.v objval.view_hview
    push.d 1158
    conv.d.v
    cmp.v.v eq
    bt ok_put_158
    push.v self.q
    push.v objval.view_hview
    push.s "q.view_hview reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_158:
    push.v self.o
    push.v objval.view_xport
    push.d 159
    conv.d.v
    cmp.v.v eq
    bt ok_get_159
    push.v self.o
    push.v objval.view_xport
    push.s "o.view_xport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_159:
    push.s "view_xport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 159
    conv.d.v
    cmp.v.v eq
    bt ok_key_159
    push.s "view_xport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_xport\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_159:
    push.v self.q
    push.v objval.view_xport
    push.d 1159
    conv.d.v
    cmp.v.v eq
    bt ok_put_159
    push.v self.q
    push.v objval.view_xport
    push.s "q.view_xport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_159:
    push.v self.o
    push.v objval.view_yport
    push.d 160
    conv.d.v
    cmp.v.v eq
    bt ok_get_160
    push.v self.o
    push.v objval.view_yport
    push.s "o.view_yport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_160:
    push.s "view_yport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 160
    conv.d.v
    cmp.v.v eq
    bt ok_key_160
    push.s "view_yport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_yport\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_160:
    push.v self.q
    push.v objval.view_yport
    push.d 1160
    conv.d.v
    cmp.v.v eq
    bt ok_put_160
    push.v self.q
    push.v objval.view_yport
    push.s "q.view_yport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_160:
    push.v self.o
    push.v objval.view_wport
    push.d 161
    conv.d.v
    cmp.v.v eq
    bt ok_get_161
    push.v self.o
    push.v objval.view_wport
    push.s "o.view_wport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_161:
    push.s "view_wport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 161
    conv.d.v
    cmp.v.v eq
    bt ok_key_161
    push.s "view_wport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_wport\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_161:
    push.v self.q
    push.v objval.view_wport
    push.d 1161
    conv.d.v
    cmp.v.v eq
    bt ok_put_161
    push.v self.q
    push.v objval.view_wport
    push.s "q.view_wport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_161:
    push.v self.o
    push.v objval.view_hport
    push.d 162
    conv.d.v
    cmp.v.v eq
    bt ok_get_162
    push.v self.o
    push.v objval.view_hport
    push.s "o.view_hport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_162:
    push.s "view_hport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 162
    conv.d.v
    cmp.v.v eq
    bt ok_key_162
    push.s "view_hport"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_hport\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_162:
    push.v self.q
    push.v objval.view_hport
    push.d 1162
    conv.d.v
    cmp.v.v eq
    bt ok_put_162
    push.v self.q
    push.v objval.view_hport
    push.s "q.view_hport reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_162:
    push.v self.o
    push.v objval.view_angle
    push.d 163
    conv.d.v
    cmp.v.v eq
    bt ok_get_163
    push.v self.o
    push.v objval.view_angle
    push.s "o.view_angle reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_163:
    push.s "view_angle"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 163
    conv.d.v
    cmp.v.v eq
    bt ok_key_163
    push.s "view_angle"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_angle\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_163:
    push.v self.q
    push.v objval.view_angle
    push.d 1163
    conv.d.v
    cmp.v.v eq
    bt ok_put_163
    push.v self.q
    push.v objval.view_angle
    push.s "q.view_angle reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_163:
    push.v self.o
    push.v objval.view_hborder
    push.d 164
    conv.d.v
    cmp.v.v eq
    bt ok_get_164
    push.v self.o
    push.v objval.view_hborder
    push.s "o.view_hborder reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_164:
    push.s "view_hborder"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 164
    conv.d.v
    cmp.v.v eq
    bt ok_key_164
    push.s "view_hborder"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_hborder\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_164:
    push.v self.q
    push.v objval.view_hborder
    push.d 1164
    conv.d.v
    cmp.v.v eq
    bt ok_put_164
    push.v self.q
    push.v objval.view_hborder
    push.s "q.view_hborder reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_164:
    push.v self.o
    push.v objval.view_vborder
    push.d 165
    conv.d.v
    cmp.v.v eq
    bt ok_get_165
    push.v self.o
    push.v objval.view_vborder
    push.s "o.view_vborder reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_165:
    push.s "view_vborder"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 165
    conv.d.v
    cmp.v.v eq
    bt ok_key_165
    push.s "view_vborder"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_vborder\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_165:
    push.v self.q
    push.v objval.view_vborder
    push.d 1165
    conv.d.v
    cmp.v.v eq
    bt ok_put_165
    push.v self.q
    push.v objval.view_vborder
    push.s "q.view_vborder reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_165:
    push.v self.o
    push.v objval.view_hspeed
    push.d 166
    conv.d.v
    cmp.v.v eq
    bt ok_get_166
    push.v self.o
    push.v objval.view_hspeed
    push.s "o.view_hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_166:
    push.s "view_hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 166
    conv.d.v
    cmp.v.v eq
    bt ok_key_166
    push.s "view_hspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_hspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_166:
    push.v self.q
    push.v objval.view_hspeed
    push.d 1166
    conv.d.v
    cmp.v.v eq
    bt ok_put_166
    push.v self.q
    push.v objval.view_hspeed
    push.s "q.view_hspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_166:
    push.v self.o
    push.v objval.view_vspeed
    push.d 167
    conv.d.v
    cmp.v.v eq
    bt ok_get_167
    push.v self.o
    push.v objval.view_vspeed
    push.s "o.view_vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_167:
    push.s "view_vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 167
    conv.d.v
    cmp.v.v eq
    bt ok_key_167
    push.s "view_vspeed"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_vspeed\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_167:
    push.v self.q
    push.v objval.view_vspeed
    push.d 1167
    conv.d.v
    cmp.v.v eq
    bt ok_put_167
    push.v self.q
    push.v objval.view_vspeed
    push.s "q.view_vspeed reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_167:
    push.v self.o
    push.v objval.view_object
    push.d 168
    conv.d.v
    cmp.v.v eq
    bt ok_get_168
    push.v self.o
    push.v objval.view_object
    push.s "o.view_object reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_168:
    push.s "view_object"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 168
    conv.d.v
    cmp.v.v eq
    bt ok_key_168
    push.s "view_object"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_object\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_168:
    push.v self.q
    push.v objval.view_object
    push.d 1168
    conv.d.v
    cmp.v.v eq
    bt ok_put_168
    push.v self.q
    push.v objval.view_object
    push.s "q.view_object reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_168:
    push.v self.o
    push.v objval.view_surface_id
    push.d 169
    conv.d.v
    cmp.v.v eq
    bt ok_get_169
    push.v self.o
    push.v objval.view_surface_id
    push.s "o.view_surface_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_169:
    push.s "view_surface_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 169
    conv.d.v
    cmp.v.v eq
    bt ok_key_169
    push.s "view_surface_id"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_surface_id\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_169:
    push.v self.q
    push.v objval.view_surface_id
    push.d 1169
    conv.d.v
    cmp.v.v eq
    bt ok_put_169
    push.v self.q
    push.v objval.view_surface_id
    push.s "q.view_surface_id reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_169:
    push.v self.o
    push.v objval.view_camera
    push.d 170
    conv.d.v
    cmp.v.v eq
    bt ok_get_170
    push.v self.o
    push.v objval.view_camera
    push.s "o.view_camera reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_170:
    push.s "view_camera"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 170
    conv.d.v
    cmp.v.v eq
    bt ok_key_170
    push.s "view_camera"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"view_camera\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_170:
    push.v self.q
    push.v objval.view_camera
    push.d 1170
    conv.d.v
    cmp.v.v eq
    bt ok_put_170
    push.v self.q
    push.v objval.view_camera
    push.s "q.view_camera reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_170:
    push.v self.o
    push.v objval.mouse_x
    push.d 171
    conv.d.v
    cmp.v.v eq
    bt ok_get_171
    push.v self.o
    push.v objval.mouse_x
    push.s "o.mouse_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_171:
    push.s "mouse_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 171
    conv.d.v
    cmp.v.v eq
    bt ok_key_171
    push.s "mouse_x"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"mouse_x\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_171:
    push.v self.q
    push.v objval.mouse_x
    push.d 1171
    conv.d.v
    cmp.v.v eq
    bt ok_put_171
    push.v self.q
    push.v objval.mouse_x
    push.s "q.mouse_x reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_171:
    push.v self.o
    push.v objval.mouse_y
    push.d 172
    conv.d.v
    cmp.v.v eq
    bt ok_get_172
    push.v self.o
    push.v objval.mouse_y
    push.s "o.mouse_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_172:
    push.s "mouse_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 172
    conv.d.v
    cmp.v.v eq
    bt ok_key_172
    push.s "mouse_y"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"mouse_y\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_172:
    push.v self.q
    push.v objval.mouse_y
    push.d 1172
    conv.d.v
    cmp.v.v eq
    bt ok_put_172
    push.v self.q
    push.v objval.mouse_y
    push.s "q.mouse_y reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_172:
    push.v self.o
    push.v objval.mouse_button
    push.d 173
    conv.d.v
    cmp.v.v eq
    bt ok_get_173
    push.v self.o
    push.v objval.mouse_button
    push.s "o.mouse_button reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_173:
    push.s "mouse_button"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 173
    conv.d.v
    cmp.v.v eq
    bt ok_key_173
    push.s "mouse_button"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"mouse_button\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_173:
    push.v self.q
    push.v objval.mouse_button
    push.d 1173
    conv.d.v
    cmp.v.v eq
    bt ok_put_173
    push.v self.q
    push.v objval.mouse_button
    push.s "q.mouse_button reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_173:
    push.v self.o
    push.v objval.mouse_lastbutton
    push.d 174
    conv.d.v
    cmp.v.v eq
    bt ok_get_174
    push.v self.o
    push.v objval.mouse_lastbutton
    push.s "o.mouse_lastbutton reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_174:
    push.s "mouse_lastbutton"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 174
    conv.d.v
    cmp.v.v eq
    bt ok_key_174
    push.s "mouse_lastbutton"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"mouse_lastbutton\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_174:
    push.v self.q
    push.v objval.mouse_lastbutton
    push.d 1174
    conv.d.v
    cmp.v.v eq
    bt ok_put_174
    push.v self.q
    push.v objval.mouse_lastbutton
    push.s "q.mouse_lastbutton reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_174:
    push.v self.o
    push.v objval.keyboard_key
    push.d 175
    conv.d.v
    cmp.v.v eq
    bt ok_get_175
    push.v self.o
    push.v objval.keyboard_key
    push.s "o.keyboard_key reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_175:
    push.s "keyboard_key"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 175
    conv.d.v
    cmp.v.v eq
    bt ok_key_175
    push.s "keyboard_key"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"keyboard_key\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_175:
    push.v self.q
    push.v objval.keyboard_key
    push.d 1175
    conv.d.v
    cmp.v.v eq
    bt ok_put_175
    push.v self.q
    push.v objval.keyboard_key
    push.s "q.keyboard_key reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_175:
    push.v self.o
    push.v objval.keyboard_lastkey
    push.d 176
    conv.d.v
    cmp.v.v eq
    bt ok_get_176
    push.v self.o
    push.v objval.keyboard_lastkey
    push.s "o.keyboard_lastkey reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_176:
    push.s "keyboard_lastkey"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 176
    conv.d.v
    cmp.v.v eq
    bt ok_key_176
    push.s "keyboard_lastkey"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"keyboard_lastkey\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_176:
    push.v self.q
    push.v objval.keyboard_lastkey
    push.d 1176
    conv.d.v
    cmp.v.v eq
    bt ok_put_176
    push.v self.q
    push.v objval.keyboard_lastkey
    push.s "q.keyboard_lastkey reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_176:
    push.v self.o
    push.v objval.keyboard_lastchar
    push.d 177
    conv.d.v
    cmp.v.v eq
    bt ok_get_177
    push.v self.o
    push.v objval.keyboard_lastchar
    push.s "o.keyboard_lastchar reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_177:
    push.s "keyboard_lastchar"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 177
    conv.d.v
    cmp.v.v eq
    bt ok_key_177
    push.s "keyboard_lastchar"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"keyboard_lastchar\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_177:
    push.v self.q
    push.v objval.keyboard_lastchar
    push.d 1177
    conv.d.v
    cmp.v.v eq
    bt ok_put_177
    push.v self.q
    push.v objval.keyboard_lastchar
    push.s "q.keyboard_lastchar reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_177:
    push.v self.o
    push.v objval.keyboard_string
    push.d 178
    conv.d.v
    cmp.v.v eq
    bt ok_get_178
    push.v self.o
    push.v objval.keyboard_string
    push.s "o.keyboard_string reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_178:
    push.s "keyboard_string"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 178
    conv.d.v
    cmp.v.v eq
    bt ok_key_178
    push.s "keyboard_string"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"keyboard_string\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_178:
    push.v self.q
    push.v objval.keyboard_string
    push.d 1178
    conv.d.v
    cmp.v.v eq
    bt ok_put_178
    push.v self.q
    push.v objval.keyboard_string
    push.s "q.keyboard_string reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_178:
    push.v self.o
    push.v objval.cursor_sprite
    push.d 179
    conv.d.v
    cmp.v.v eq
    bt ok_get_179
    push.v self.o
    push.v objval.cursor_sprite
    push.s "o.cursor_sprite reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_179:
    push.s "cursor_sprite"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 179
    conv.d.v
    cmp.v.v eq
    bt ok_key_179
    push.s "cursor_sprite"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"cursor_sprite\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_179:
    push.v self.q
    push.v objval.cursor_sprite
    push.d 1179
    conv.d.v
    cmp.v.v eq
    bt ok_put_179
    push.v self.q
    push.v objval.cursor_sprite
    push.s "q.cursor_sprite reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_179:
    push.v self.o
    push.v objval.show_score
    push.d 180
    conv.d.v
    cmp.v.v eq
    bt ok_get_180
    push.v self.o
    push.v objval.show_score
    push.s "o.show_score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_180:
    push.s "show_score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 180
    conv.d.v
    cmp.v.v eq
    bt ok_key_180
    push.s "show_score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"show_score\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_180:
    push.v self.q
    push.v objval.show_score
    push.d 1180
    conv.d.v
    cmp.v.v eq
    bt ok_put_180
    push.v self.q
    push.v objval.show_score
    push.s "q.show_score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_180:
    push.v self.o
    push.v objval.show_lives
    push.d 181
    conv.d.v
    cmp.v.v eq
    bt ok_get_181
    push.v self.o
    push.v objval.show_lives
    push.s "o.show_lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_181:
    push.s "show_lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 181
    conv.d.v
    cmp.v.v eq
    bt ok_key_181
    push.s "show_lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"show_lives\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_181:
    push.v self.q
    push.v objval.show_lives
    push.d 1181
    conv.d.v
    cmp.v.v eq
    bt ok_put_181
    push.v self.q
    push.v objval.show_lives
    push.s "q.show_lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_181:
    push.v self.o
    push.v objval.show_health
    push.d 182
    conv.d.v
    cmp.v.v eq
    bt ok_get_182
    push.v self.o
    push.v objval.show_health
    push.s "o.show_health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_182:
    push.s "show_health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 182
    conv.d.v
    cmp.v.v eq
    bt ok_key_182
    push.s "show_health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"show_health\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_182:
    push.v self.q
    push.v objval.show_health
    push.d 1182
    conv.d.v
    cmp.v.v eq
    bt ok_put_182
    push.v self.q
    push.v objval.show_health
    push.s "q.show_health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_182:
    push.v self.o
    push.v objval.caption_score
    push.d 183
    conv.d.v
    cmp.v.v eq
    bt ok_get_183
    push.v self.o
    push.v objval.caption_score
    push.s "o.caption_score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_183:
    push.s "caption_score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 183
    conv.d.v
    cmp.v.v eq
    bt ok_key_183
    push.s "caption_score"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"caption_score\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_183:
    push.v self.q
    push.v objval.caption_score
    push.d 1183
    conv.d.v
    cmp.v.v eq
    bt ok_put_183
    push.v self.q
    push.v objval.caption_score
    push.s "q.caption_score reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_183:
    push.v self.o
    push.v objval.caption_lives
    push.d 184
    conv.d.v
    cmp.v.v eq
    bt ok_get_184
    push.v self.o
    push.v objval.caption_lives
    push.s "o.caption_lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_184:
    push.s "caption_lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 184
    conv.d.v
    cmp.v.v eq
    bt ok_key_184
    push.s "caption_lives"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"caption_lives\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_184:
    push.v self.q
    push.v objval.caption_lives
    push.d 1184
    conv.d.v
    cmp.v.v eq
    bt ok_put_184
    push.v self.q
    push.v objval.caption_lives
    push.s "q.caption_lives reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_184:
    push.v self.o
    push.v objval.caption_health
    push.d 185
    conv.d.v
    cmp.v.v eq
    bt ok_get_185
    push.v self.o
    push.v objval.caption_health
    push.s "o.caption_health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_185:
    push.s "caption_health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 185
    conv.d.v
    cmp.v.v eq
    bt ok_key_185
    push.s "caption_health"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"caption_health\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_185:
    push.v self.q
    push.v objval.caption_health
    push.d 1185
    conv.d.v
    cmp.v.v eq
    bt ok_put_185
    push.v self.q
    push.v objval.caption_health
    push.s "q.caption_health reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_185:
    push.v self.o
    push.v objval.fps
    push.d 186
    conv.d.v
    cmp.v.v eq
    bt ok_get_186
    push.v self.o
    push.v objval.fps
    push.s "o.fps reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_186:
    push.s "fps"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 186
    conv.d.v
    cmp.v.v eq
    bt ok_key_186
    push.s "fps"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"fps\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_186:
    push.v self.q
    push.v objval.fps
    push.d 1186
    conv.d.v
    cmp.v.v eq
    bt ok_put_186
    push.v self.q
    push.v objval.fps
    push.s "q.fps reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_186:
    push.v self.o
    push.v objval.fps_real
    push.d 187
    conv.d.v
    cmp.v.v eq
    bt ok_get_187
    push.v self.o
    push.v objval.fps_real
    push.s "o.fps_real reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_187:
    push.s "fps_real"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 187
    conv.d.v
    cmp.v.v eq
    bt ok_key_187
    push.s "fps_real"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"fps_real\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_187:
    push.v self.q
    push.v objval.fps_real
    push.d 1187
    conv.d.v
    cmp.v.v eq
    bt ok_put_187
    push.v self.q
    push.v objval.fps_real
    push.s "q.fps_real reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_187:
    push.v self.o
    push.v objval.current_time
    push.d 188
    conv.d.v
    cmp.v.v eq
    bt ok_get_188
    push.v self.o
    push.v objval.current_time
    push.s "o.current_time reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_188:
    push.s "current_time"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 188
    conv.d.v
    cmp.v.v eq
    bt ok_key_188
    push.s "current_time"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_time\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_188:
    push.v self.q
    push.v objval.current_time
    push.d 1188
    conv.d.v
    cmp.v.v eq
    bt ok_put_188
    push.v self.q
    push.v objval.current_time
    push.s "q.current_time reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_188:
    push.v self.o
    push.v objval.current_year
    push.d 189
    conv.d.v
    cmp.v.v eq
    bt ok_get_189
    push.v self.o
    push.v objval.current_year
    push.s "o.current_year reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_189:
    push.s "current_year"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 189
    conv.d.v
    cmp.v.v eq
    bt ok_key_189
    push.s "current_year"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_year\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_189:
    push.v self.q
    push.v objval.current_year
    push.d 1189
    conv.d.v
    cmp.v.v eq
    bt ok_put_189
    push.v self.q
    push.v objval.current_year
    push.s "q.current_year reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_189:
    push.v self.o
    push.v objval.current_month
    push.d 190
    conv.d.v
    cmp.v.v eq
    bt ok_get_190
    push.v self.o
    push.v objval.current_month
    push.s "o.current_month reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_190:
    push.s "current_month"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 190
    conv.d.v
    cmp.v.v eq
    bt ok_key_190
    push.s "current_month"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_month\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_190:
    push.v self.q
    push.v objval.current_month
    push.d 1190
    conv.d.v
    cmp.v.v eq
    bt ok_put_190
    push.v self.q
    push.v objval.current_month
    push.s "q.current_month reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_190:
    push.v self.o
    push.v objval.current_day
    push.d 191
    conv.d.v
    cmp.v.v eq
    bt ok_get_191
    push.v self.o
    push.v objval.current_day
    push.s "o.current_day reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_191:
    push.s "current_day"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 191
    conv.d.v
    cmp.v.v eq
    bt ok_key_191
    push.s "current_day"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_day\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_191:
    push.v self.q
    push.v objval.current_day
    push.d 1191
    conv.d.v
    cmp.v.v eq
    bt ok_put_191
    push.v self.q
    push.v objval.current_day
    push.s "q.current_day reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_191:
    push.v self.o
    push.v objval.current_weekday
    push.d 192
    conv.d.v
    cmp.v.v eq
    bt ok_get_192
    push.v self.o
    push.v objval.current_weekday
    push.s "o.current_weekday reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_192:
    push.s "current_weekday"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 192
    conv.d.v
    cmp.v.v eq
    bt ok_key_192
    push.s "current_weekday"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_weekday\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_192:
    push.v self.q
    push.v objval.current_weekday
    push.d 1192
    conv.d.v
    cmp.v.v eq
    bt ok_put_192
    push.v self.q
    push.v objval.current_weekday
    push.s "q.current_weekday reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_192:
    push.v self.o
    push.v objval.current_hour
    push.d 193
    conv.d.v
    cmp.v.v eq
    bt ok_get_193
    push.v self.o
    push.v objval.current_hour
    push.s "o.current_hour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_193:
    push.s "current_hour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 193
    conv.d.v
    cmp.v.v eq
    bt ok_key_193
    push.s "current_hour"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_hour\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_193:
    push.v self.q
    push.v objval.current_hour
    push.d 1193
    conv.d.v
    cmp.v.v eq
    bt ok_put_193
    push.v self.q
    push.v objval.current_hour
    push.s "q.current_hour reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_193:
    push.v self.o
    push.v objval.current_minute
    push.d 194
    conv.d.v
    cmp.v.v eq
    bt ok_get_194
    push.v self.o
    push.v objval.current_minute
    push.s "o.current_minute reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_194:
    push.s "current_minute"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 194
    conv.d.v
    cmp.v.v eq
    bt ok_key_194
    push.s "current_minute"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_minute\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_194:
    push.v self.q
    push.v objval.current_minute
    push.d 1194
    conv.d.v
    cmp.v.v eq
    bt ok_put_194
    push.v self.q
    push.v objval.current_minute
    push.s "q.current_minute reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_194:
    push.v self.o
    push.v objval.current_second
    push.d 195
    conv.d.v
    cmp.v.v eq
    bt ok_get_195
    push.v self.o
    push.v objval.current_second
    push.s "o.current_second reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_195:
    push.s "current_second"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 195
    conv.d.v
    cmp.v.v eq
    bt ok_key_195
    push.s "current_second"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"current_second\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_195:
    push.v self.q
    push.v objval.current_second
    push.d 1195
    conv.d.v
    cmp.v.v eq
    bt ok_put_195
    push.v self.q
    push.v objval.current_second
    push.s "q.current_second reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_195:
    push.v self.o
    push.v objval.event_type
    push.d 196
    conv.d.v
    cmp.v.v eq
    bt ok_get_196
    push.v self.o
    push.v objval.event_type
    push.s "o.event_type reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_196:
    push.s "event_type"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 196
    conv.d.v
    cmp.v.v eq
    bt ok_key_196
    push.s "event_type"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"event_type\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_196:
    push.v self.q
    push.v objval.event_type
    push.d 1196
    conv.d.v
    cmp.v.v eq
    bt ok_put_196
    push.v self.q
    push.v objval.event_type
    push.s "q.event_type reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_196:
    push.v self.o
    push.v objval.event_number
    push.d 197
    conv.d.v
    cmp.v.v eq
    bt ok_get_197
    push.v self.o
    push.v objval.event_number
    push.s "o.event_number reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_197:
    push.s "event_number"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 197
    conv.d.v
    cmp.v.v eq
    bt ok_key_197
    push.s "event_number"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"event_number\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_197:
    push.v self.q
    push.v objval.event_number
    push.d 1197
    conv.d.v
    cmp.v.v eq
    bt ok_put_197
    push.v self.q
    push.v objval.event_number
    push.s "q.event_number reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_197:
    push.v self.o
    push.v objval.event_object
    push.d 198
    conv.d.v
    cmp.v.v eq
    bt ok_get_198
    push.v self.o
    push.v objval.event_object
    push.s "o.event_object reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_198:
    push.s "event_object"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 198
    conv.d.v
    cmp.v.v eq
    bt ok_key_198
    push.s "event_object"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"event_object\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_198:
    push.v self.q
    push.v objval.event_object
    push.d 1198
    conv.d.v
    cmp.v.v eq
    bt ok_put_198
    push.v self.q
    push.v objval.event_object
    push.s "q.event_object reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_198:
    push.v self.o
    push.v objval.event_action
    push.d 199
    conv.d.v
    cmp.v.v eq
    bt ok_get_199
    push.v self.o
    push.v objval.event_action
    push.s "o.event_action reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_199:
    push.s "event_action"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 199
    conv.d.v
    cmp.v.v eq
    bt ok_key_199
    push.s "event_action"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"event_action\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_199:
    push.v self.q
    push.v objval.event_action
    push.d 1199
    conv.d.v
    cmp.v.v eq
    bt ok_put_199
    push.v self.q
    push.v objval.event_action
    push.s "q.event_action reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_199:
    push.v self.o
    push.v objval.secure_mode
    push.d 200
    conv.d.v
    cmp.v.v eq
    bt ok_get_200
    push.v self.o
    push.v objval.secure_mode
    push.s "o.secure_mode reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_200:
    push.s "secure_mode"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 200
    conv.d.v
    cmp.v.v eq
    bt ok_key_200
    push.s "secure_mode"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"secure_mode\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_200:
    push.v self.q
    push.v objval.secure_mode
    push.d 1200
    conv.d.v
    cmp.v.v eq
    bt ok_put_200
    push.v self.q
    push.v objval.secure_mode
    push.s "q.secure_mode reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_200:
    push.v self.o
    push.v objval.error_occurred
    push.d 201
    conv.d.v
    cmp.v.v eq
    bt ok_get_201
    push.v self.o
    push.v objval.error_occurred
    push.s "o.error_occurred reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_201:
    push.s "error_occurred"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 201
    conv.d.v
    cmp.v.v eq
    bt ok_key_201
    push.s "error_occurred"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"error_occurred\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_201:
    push.v self.q
    push.v objval.error_occurred
    push.d 1201
    conv.d.v
    cmp.v.v eq
    bt ok_put_201
    push.v self.q
    push.v objval.error_occurred
    push.s "q.error_occurred reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_201:
    push.v self.o
    push.v objval.error_last
    push.d 202
    conv.d.v
    cmp.v.v eq
    bt ok_get_202
    push.v self.o
    push.v objval.error_last
    push.s "o.error_last reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_202:
    push.s "error_last"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 202
    conv.d.v
    cmp.v.v eq
    bt ok_key_202
    push.s "error_last"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"error_last\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_202:
    push.v self.q
    push.v objval.error_last
    push.d 1202
    conv.d.v
    cmp.v.v eq
    bt ok_put_202
    push.v self.q
    push.v objval.error_last
    push.s "q.error_last reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_202:
    push.v self.o
    push.v objval.application_surface
    push.d 203
    conv.d.v
    cmp.v.v eq
    bt ok_get_203
    push.v self.o
    push.v objval.application_surface
    push.s "o.application_surface reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_203:
    push.s "application_surface"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 203
    conv.d.v
    cmp.v.v eq
    bt ok_key_203
    push.s "application_surface"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"application_surface\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_203:
    push.v self.q
    push.v objval.application_surface
    push.d 1203
    conv.d.v
    cmp.v.v eq
    bt ok_put_203
    push.v self.q
    push.v objval.application_surface
    push.s "q.application_surface reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_203:
    push.v self.o
    push.v objval.font_texture_page_size
    push.d 204
    conv.d.v
    cmp.v.v eq
    bt ok_get_204
    push.v self.o
    push.v objval.font_texture_page_size
    push.s "o.font_texture_page_size reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_204:
    push.s "font_texture_page_size"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 204
    conv.d.v
    cmp.v.v eq
    bt ok_key_204
    push.s "font_texture_page_size"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"font_texture_page_size\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_204:
    push.v self.q
    push.v objval.font_texture_page_size
    push.d 1204
    conv.d.v
    cmp.v.v eq
    bt ok_put_204
    push.v self.q
    push.v objval.font_texture_page_size
    push.s "q.font_texture_page_size reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_204:
    push.v self.o
    push.v objval.os_type
    push.d 205
    conv.d.v
    cmp.v.v eq
    bt ok_get_205
    push.v self.o
    push.v objval.os_type
    push.s "o.os_type reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_205:
    push.s "os_type"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 205
    conv.d.v
    cmp.v.v eq
    bt ok_key_205
    push.s "os_type"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"os_type\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_205:
    push.v self.q
    push.v objval.os_type
    push.d 1205
    conv.d.v
    cmp.v.v eq
    bt ok_put_205
    push.v self.q
    push.v objval.os_type
    push.s "q.os_type reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_205:
    push.v self.o
    push.v objval.os_device
    push.d 206
    conv.d.v
    cmp.v.v eq
    bt ok_get_206
    push.v self.o
    push.v objval.os_device
    push.s "o.os_device reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_206:
    push.s "os_device"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 206
    conv.d.v
    cmp.v.v eq
    bt ok_key_206
    push.s "os_device"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"os_device\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_206:
    push.v self.q
    push.v objval.os_device
    push.d 1206
    conv.d.v
    cmp.v.v eq
    bt ok_put_206
    push.v self.q
    push.v objval.os_device
    push.s "q.os_device reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_206:
    push.v self.o
    push.v objval.os_version
    push.d 207
    conv.d.v
    cmp.v.v eq
    bt ok_get_207
    push.v self.o
    push.v objval.os_version
    push.s "o.os_version reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_207:
    push.s "os_version"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 207
    conv.d.v
    cmp.v.v eq
    bt ok_key_207
    push.s "os_version"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"os_version\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_207:
    push.v self.q
    push.v objval.os_version
    push.d 1207
    conv.d.v
    cmp.v.v eq
    bt ok_put_207
    push.v self.q
    push.v objval.os_version
    push.s "q.os_version reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_207:
    push.v self.o
    push.v objval.os_browser
    push.d 208
    conv.d.v
    cmp.v.v eq
    bt ok_get_208
    push.v self.o
    push.v objval.os_browser
    push.s "o.os_browser reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_208:
    push.s "os_browser"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 208
    conv.d.v
    cmp.v.v eq
    bt ok_key_208
    push.s "os_browser"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"os_browser\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_208:
    push.v self.q
    push.v objval.os_browser
    push.d 1208
    conv.d.v
    cmp.v.v eq
    bt ok_put_208
    push.v self.q
    push.v objval.os_browser
    push.s "q.os_browser reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_208:
    push.v self.o
    push.v objval.browser_width
    push.d 209
    conv.d.v
    cmp.v.v eq
    bt ok_get_209
    push.v self.o
    push.v objval.browser_width
    push.s "o.browser_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_209:
    push.s "browser_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 209
    conv.d.v
    cmp.v.v eq
    bt ok_key_209
    push.s "browser_width"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"browser_width\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_209:
    push.v self.q
    push.v objval.browser_width
    push.d 1209
    conv.d.v
    cmp.v.v eq
    bt ok_put_209
    push.v self.q
    push.v objval.browser_width
    push.s "q.browser_width reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_209:
    push.v self.o
    push.v objval.browser_height
    push.d 210
    conv.d.v
    cmp.v.v eq
    bt ok_get_210
    push.v self.o
    push.v objval.browser_height
    push.s "o.browser_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_get_210:
    push.s "browser_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.d 210
    conv.d.v
    cmp.v.v eq
    bt ok_key_210
    push.s "browser_height"
    conv.s.v
    push.v self.o
    push.v keyval.k
    push.s "o[\"browser_height\"] reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_key_210:
    push.v self.q
    push.v objval.browser_height
    push.d 1210
    conv.d.v
    cmp.v.v eq
    bt ok_put_210
    push.v self.q
    push.v objval.browser_height
    push.s "q.browser_height reads back "
    conv.s.v
    call.i scr_show, 2
    popz.v
ok_put_210:
    push.s "built-in names checked: "
    conv.s.v
    push.d 211
    conv.d.v
    call.i string, 1
    add.v.v
    call.i show_debug_message, 1
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64
.instance obj_main 0 0
