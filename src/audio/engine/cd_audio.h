// Handlers of the CD built-ins and MCI_command (sound family).
#pragma once

#include "vm/builtin_registry.h"

// cd_present, cd_number, cd_playing, cd_paused, cd_track, cd_length,
// cd_track_length, cd_position, cd_track_position: a drive without a disc.
BUILTIN_FUNCTION(F_CDQuery);
// cd_init, cd_play, cd_stop, cd_pause, cd_resume, cd_set_position,
// cd_set_track_position, cd_open_door, cd_close_door.
BUILTIN_FUNCTION(F_CDCommand);
BUILTIN_FUNCTION(F_MCICommand);
