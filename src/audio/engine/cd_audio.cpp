// CD audio and MCI commands. This platform has no CD drive and no MCI
// device: the presence test answers "no disc", so every query answers 0,
// cd_init, the door commands and every play, stop, pause and seek do
// nothing, and MCI_command replies with the empty string.
#include "audio/engine/cd_audio.h"

#include "vm/builtin_result.h"

BUILTIN_FUNCTION(F_CDQuery) { SetResultReal(result, 0); }
BUILTIN_FUNCTION(F_CDCommand) {}
BUILTIN_FUNCTION(F_MCICommand) { SetResultString(result, ""); }
