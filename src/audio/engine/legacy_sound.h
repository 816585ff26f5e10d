// The legacy sound built-ins: sound_* calls of games that do not use the
// audio engine. Each sound plays on at most four voices at once and fades
// its volume frame by frame.
#pragma once

#include "vm/builtin_registry.h"

BUILTIN_FUNCTION(F_SoundPlay);
BUILTIN_FUNCTION(F_SoundLoop);
BUILTIN_FUNCTION(F_SoundStop);
BUILTIN_FUNCTION(F_SoundStopAll);
BUILTIN_FUNCTION(F_SoundIsPlaying);
BUILTIN_FUNCTION(F_SoundVolume);
BUILTIN_FUNCTION(F_SoundFade);
BUILTIN_FUNCTION(F_SoundPan);
BUILTIN_FUNCTION(F_SoundBackgroundTempo);
BUILTIN_FUNCTION(F_SoundGlobalVolume);
BUILTIN_FUNCTION(F_SoundSetSearchDirectory);
BUILTIN_FUNCTION(F_SoundEffectSet);
BUILTIN_FUNCTION(F_SoundEffectChorus);
BUILTIN_FUNCTION(F_SoundEffectCompressor);
BUILTIN_FUNCTION(F_SoundEffectEcho);
BUILTIN_FUNCTION(F_SoundEffectFlanger);
BUILTIN_FUNCTION(F_SoundEffectGargle);
BUILTIN_FUNCTION(F_SoundEffectEqualizer);
BUILTIN_FUNCTION(F_SoundEffectReverb);
BUILTIN_FUNCTION(F_Sound3DSetSoundPosition);
BUILTIN_FUNCTION(F_Sound3DSetSoundVelocity);
BUILTIN_FUNCTION(F_Sound3DSetSoundDistance);
BUILTIN_FUNCTION(F_Sound3DSetSoundCone);
