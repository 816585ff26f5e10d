// The legacy sound built-ins: sound_* calls of games that do not use the
// audio engine. Each sound plays on at most four sources at once and fades
// its volume frame by frame; music files play through the music player.
#pragma once

#include <cstdint>
#include <string>

#include "vm/builtin_registry.h"

// Cores of the handlers (and of the action built-ins that play sounds):
// music file names go to the music player, everything else to the sample of
// the slot `handle`. Nothing while audio is off.
void Sound_Play(const std::string& fileName, int32_t handle, bool loop);
void Sound_Stop(const std::string& fileName, int32_t handle);
void Sound_StopAll();
bool Sound_IsPlaying(const std::string& fileName, int32_t handle);
// A slot of music kind fades the music volume, any other its sample.
void Sound_SetVolume(int32_t handle, double volume, int32_t milliseconds);
// Forgets the music name.
void LegacySound_Reset();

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
