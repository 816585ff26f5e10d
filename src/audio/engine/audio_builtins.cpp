// The sound family of built-in functions: the audio engine's handlers and
// their registration in the family's fixed order.
#include "audio/audio.h"
#include "audio/engine/audio_engine.h"
#include "audio/engine/cd_audio.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/legacy_sound.h"
#include "audio/engine/sync_group.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

namespace {

// Reads argument i, counted from zero, as a 32-bit integer; the handlers use it for ids, loop
// values, masks and times.
int32_t I(const KXValue* args, int i) { return KXGI32(args, i); }
// Reads through KXGR and narrows the value to float, while F below asks KXGF for a float directly.
// The two getters are separate code, so compare them before exchanging R and F in a handler.
float R(const KXValue* args, int i) { return static_cast<float>(KXGR(args, i)); }
float F(const KXValue* args, int i) { return KXGF(args, i); }

}  // namespace

// Handlers that do nothing and leave the preset real 0 under "-noaudio".
#define AUDIO_BUILTIN(name)                     \
    static void name##Body(KXValue*, KXValue*); \
    BUILTIN_FUNCTION(name) {                    \
        if (Audio_NoAudio()) return;            \
        name##Body(result, args);               \
    }                                           \
    static void name##Body([[maybe_unused]] KXValue* result, [[maybe_unused]] KXValue* args)

// The macro tests no-audio before this body runs and passes it only result and args, so a body
// cannot see argc. The listener is fixed to 0 here: audio_listener_position(10, 20, 0) makes the
// same engine call as audio_listener_set_position(0, 10, 20, 0).
AUDIO_BUILTIN(F_AudioListenerPosition) { Audio_ListenerPosition(0, R(args, 0), R(args, 1), R(args, 2)); }
AUDIO_BUILTIN(F_AudioListenerVelocity) { Audio_ListenerVelocity(0, R(args, 0), R(args, 1), R(args, 2)); }
// Arguments 0 to 2 fill lx, ly and lz, and arguments 3 to 5 fill ux, uy and uz, again for listener
// 0.
AUDIO_BUILTIN(F_AudioListenerOrientation) {
    Audio_ListenerOrientation(0, R(args, 0), R(args, 1), R(args, 2), R(args, 3), R(args, 4), R(args, 5));
}
// The emitter index takes the first place, so the coordinates are arguments 1 to 3.
AUDIO_BUILTIN(F_AudioEmitterPosition) { Audio_EmitterPosition(I(args, 0), R(args, 1), R(args, 2), R(args, 3)); }
AUDIO_BUILTIN(F_AudioEmitterVelocity) { Audio_EmitterVelocity(I(args, 0), R(args, 1), R(args, 2), R(args, 3)); }
// Tells whether the engine is active. Under no-audio the preset 0 stays, whereas
// audio_system_is_available still answers 1.
AUDIO_BUILTIN(F_AudioSystem) { SetResultReal(result, Audio_IsActive() ? 1 : 0); }
// The returned index is what the emitter handlers expect as their emitter argument.
AUDIO_BUILTIN(F_AudioEmitterCreate) { SetResultReal(result, Audio_CreateEmitter()); }
AUDIO_BUILTIN(F_AudioEmitterFree) { Audio_FreeEmitter(I(args, 0)); }
// The priority comes before the loop value here and stays as KXGR gives it, without narrowing to
// float. The result names this one playing instance, so a script keeps it to stop or change that
// voice alone.
AUDIO_BUILTIN(F_AudioPlaySound) { SetResultReal(result, Audio_PlaySound(I(args, 0), KXGR(args, 1), I(args, 2))); }
// The emitter comes first, and the loop value comes before the priority, the reverse of
// audio_play_sound. Sound 5 with priority 10 and no loop is audio_play_sound(5, 10, 0), but on
// emitter 2 it is audio_play_sound_on(2, 5, 0, 10).
AUDIO_BUILTIN(F_AudioPlaySoundOn) {
    SetResultReal(result, Audio_PlaySoundOn(I(args, 0), I(args, 1), I(args, 2), KXGR(args, 3)));
}
// The nine arguments are the sound, x, y, z, the falloff's ref, max and factor, the loop value and
// the priority. Only the sound and the loop value, at indices 0 and 7, are read as integers.
AUDIO_BUILTIN(F_AudioPlaySoundAt) {
    SetResultReal(result, Audio_PlaySoundAt(I(args, 0), KXGR(args, 1), KXGR(args, 2), KXGR(args, 3), KXGR(args, 4),
                                            KXGR(args, 5), KXGR(args, 6), I(args, 7), KXGR(args, 8)));
}
AUDIO_BUILTIN(F_AudioFalloffSetModel) { Audio_SetFalloffModel(I(args, 0)); }
// The id goes to the engine as it is, and its range tells what it names: 7 is a sound, 400001 is a
// single voice. The same holds for the pause and resume handlers below.
AUDIO_BUILTIN(F_AudioStopSound) { Audio_StopSound(I(args, 0)); }
AUDIO_BUILTIN(F_AudioPauseSound) { Audio_PauseSound(I(args, 0)); }
AUDIO_BUILTIN(F_AudioResumeSound) { Audio_ResumeSound(I(args, 0)); }
AUDIO_BUILTIN(F_AudioPauseAll) { Audio_PauseAll(); }
AUDIO_BUILTIN(F_AudioResumeAll) { Audio_ResumeAll(); }
// Yes-or-no answers go back as the real 1 or 0, so the preset 0 under no-audio reads as not
// playing.
AUDIO_BUILTIN(F_AudioIsPlaying) { SetResultReal(result, Audio_IsPlaying(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioIsPaused) { SetResultReal(result, Audio_IsPaused(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioExists) { SetResultReal(result, Audio_Exists(I(args, 0)) ? 1 : 0); }
// Uses the plain macro on purpose of its result: the answer is 1 under no-audio too, which
// AUDIO_BUILTIN would turn into 0.
BUILTIN_FUNCTION(F_AudioSystemIsAvailable) { SetResultReal(result, 1); }
// Makes the same test as audio_exists but without the no-audio guard, so the engine is asked in
// both modes.
BUILTIN_FUNCTION(F_AudioSoundIsPlayable) { SetResultReal(result, Audio_Exists(I(args, 0)) ? 1 : 0); }
// Sets the gain of listener 0 from argument 0. In audio_set_master_gain the listener is argument 0
// and the gain moves to argument 1.
AUDIO_BUILTIN(F_AudioMasterGain) { Audio_SetMasterGain(0, R(args, 0)); }
AUDIO_BUILTIN(F_AudioEmitterExists) { SetResultReal(result, Audio_EmitterExists(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioGetType) { SetResultReal(result, Audio_GetType(I(args, 0))); }
AUDIO_BUILTIN(F_AudioEmitterGain) { Audio_EmitterGain(I(args, 0), R(args, 1)); }
AUDIO_BUILTIN(F_AudioEmitterPitch) { Audio_EmitterPitch(I(args, 0), R(args, 1)); }
AUDIO_BUILTIN(F_AudioEmitterFalloff) { Audio_EmitterFalloff(I(args, 0), R(args, 1), R(args, 2), R(args, 3)); }
AUDIO_BUILTIN(F_AudioChannelNum) { Audio_SetChannelCount(I(args, 0)); }
// The music calls with this message start nothing: they write a log line and leave their arguments
// unread. Their rows in the table keep the names known to a game that still calls them.
AUDIO_BUILTIN(F_AudioPlayMusic) { Audio_Log("audio_play_music :: deprecated function\n"); }
AUDIO_BUILTIN(F_AudioStopMusic) { Audio_Log("audio_stop_music :: deprecated function\n"); }
AUDIO_BUILTIN(F_AudioPauseMusic) { Audio_Log("audio_pause_music :: deprecated function\n"); }
AUDIO_BUILTIN(F_AudioResumeMusic) { Audio_Log("audio_resume_music :: deprecated function\n"); }
// The explicit 0 equals the preset result, so a script is told that no music plays whether audio
// is on or off.
AUDIO_BUILTIN(F_AudioMusicIsPlaying) {
    Audio_Log("audio_music_is_playing :: deprecated function\n");
    SetResultReal(result, 0);
}
AUDIO_BUILTIN(F_AudioMusicGain) { Audio_Log("audio_music_gain :: deprecated function\n"); }
// The last argument is a time in milliseconds: audio_sound_gain(id, 0.5, 1000) passes a gain of
// 0.5 and a length of 1000.
AUDIO_BUILTIN(F_AudioSoundGain) { Audio_SoundGain(I(args, 0), F(args, 1), I(args, 2)); }
AUDIO_BUILTIN(F_AudioSoundPitch) { Audio_SetPitch(I(args, 0), F(args, 1)); }
// The false is the engine's immediate parameter, so a script cannot ask for the immediate form
// through this call.
AUDIO_BUILTIN(F_AudioStopAll) { Audio_StopAll(false); }
AUDIO_BUILTIN(F_AudioSoundLength) { SetResultReal(result, Audio_GetLength(I(args, 0))); }
AUDIO_BUILTIN(F_AudioEmitterGetGain) { SetResultReal(result, Audio_EmitterGetGain(I(args, 0))); }
AUDIO_BUILTIN(F_AudioEmitterGetPitch) { SetResultReal(result, Audio_EmitterGetPitch(I(args, 0))); }

namespace {

// Serves the six single-value getters below. Velocity chooses which triple is fetched and Axis
// which element of it is returned: F_AudioEmitterGetVy uses <1, true> and so returns v[1] of the
// velocity. Axis must stay within 0 to 2, the size of v.
template <int Axis, bool Velocity>
void EmitterAxis(KXValue* result, KXValue* args) {
    float v[3];
    // This is an ordinary if on a template constant, so both branches are compiled in each
    // instance and both calls must stay valid for either value.
    if (Velocity)
        Audio_EmitterGetVelocity(I(args, 0), v);
    else
        Audio_EmitterGetPosition(I(args, 0), v);
    SetResultReal(result, v[Axis]);
}

}  // namespace

// EmitterAxis has no no-audio test of its own and relies on the macro around these wrappers, which
// returns before it is reached.
AUDIO_BUILTIN(F_AudioEmitterGetX) { EmitterAxis<0, false>(result, args); }
AUDIO_BUILTIN(F_AudioEmitterGetY) { EmitterAxis<1, false>(result, args); }
AUDIO_BUILTIN(F_AudioEmitterGetZ) { EmitterAxis<2, false>(result, args); }
AUDIO_BUILTIN(F_AudioEmitterGetVx) { EmitterAxis<0, true>(result, args); }
AUDIO_BUILTIN(F_AudioEmitterGetVy) { EmitterAxis<1, true>(result, args); }
AUDIO_BUILTIN(F_AudioEmitterGetVz) { EmitterAxis<2, true>(result, args); }
// Here the script names the listener, which moves the coordinates one place up compared with
// audio_listener_position.
AUDIO_BUILTIN(F_AudioListenerSetPosition) { Audio_ListenerPosition(I(args, 0), R(args, 1), R(args, 2), R(args, 3)); }
AUDIO_BUILTIN(F_AudioListenerSetVelocity) { Audio_ListenerVelocity(I(args, 0), R(args, 1), R(args, 2), R(args, 3)); }
// With the listener in front, the six direction values are arguments 1 to 6, which makes seven in
// all.
AUDIO_BUILTIN(F_AudioListenerSetOrientation) {
    Audio_ListenerOrientation(I(args, 0), R(args, 1), R(args, 2), R(args, 3), R(args, 4), R(args, 5), R(args, 6));
}
AUDIO_BUILTIN(F_AudioListenerGetData) { SetResultReal(result, Audio_GetListenerData(I(args, 0))); }
AUDIO_BUILTIN(F_AudioSetMasterGain) { Audio_SetMasterGain(I(args, 0), R(args, 1)); }
AUDIO_BUILTIN(F_AudioGetMasterGain) { SetResultReal(result, Audio_GetMasterGain(I(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundGetGain) { SetResultReal(result, Audio_GetGain(I(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundGetPitch) { SetResultReal(result, Audio_GetPitch(I(args, 0))); }
// The name arrives as a temporary std::string that ends with this statement, so no pointer into it
// may be kept.
AUDIO_BUILTIN(F_AudioGetName) { SetResultString(result, Audio_GetName(I(args, 0))); }
// The position is given in seconds, so 1.5 means one and a half seconds into the sound.
AUDIO_BUILTIN(F_AudioSoundSetTrackPosition) { Audio_SetTrackPos(I(args, 0), F(args, 1)); }
AUDIO_BUILTIN(F_AudioSoundGetTrackPosition) { SetResultReal(result, Audio_GetTrackPos(I(args, 0))); }
// The 1 or 0 is the engine's answer to the request itself; audio_group_is_loaded and
// audio_group_load_progress ask for the state afterwards.
AUDIO_BUILTIN(F_AudioGroupLoad) { SetResultReal(result, AudioGroup_LoadGroup(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioGroupUnload) { SetResultReal(result, AudioGroup_Unload(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioGroupIsLoaded) { SetResultReal(result, AudioGroup_IsLoaded(I(args, 0)) ? 1 : 0); }
// The progress goes back as the number the engine gives, not reduced to 1 or 0 as in the handlers
// around it.
AUDIO_BUILTIN(F_AudioGroupLoadProgress) { SetResultReal(result, AudioGroup_LoadProgress(I(args, 0))); }
AUDIO_BUILTIN(F_AudioGroupName) { SetResultString(result, AudioGroup_GetName(I(args, 0))); }
AUDIO_BUILTIN(F_AudioGroupStopAll) { AudioGroup_StopAll(I(args, 0)); }
// Has the same shape as audio_sound_gain, but argument 0 is a group number and not a sound or
// voice id.
AUDIO_BUILTIN(F_AudioGroupSetGain) { AudioGroup_SetGain(I(args, 0), F(args, 1), I(args, 2)); }
// The order is buffer, type, rate, offset, length, channels. The channels come last, after the
// byte range, so the format values do not stand side by side as they do in
// audio_create_play_queue.
AUDIO_BUILTIN(F_AudioCreateBufferSound) {
    SetResultReal(result,
                  Audio_CreateBufferSound(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5)));
}
AUDIO_BUILTIN(F_AudioFreeBufferSound) { SetResultReal(result, Audio_FreeBufferSound(I(args, 0))); }
// Takes only the format: type, rate and channels. The sound data follows later through
// audio_queue_sound.
AUDIO_BUILTIN(F_AudioCreatePlayQueue) {
    SetResultReal(result, Audio_CreatePlayQueue(I(args, 0), I(args, 1), I(args, 2)));
}
// Passes the queue, the buffer, the offset and the length. There is no format argument, because
// that was given when the queue was made.
AUDIO_BUILTIN(F_AudioQueueSound) {
    SetResultReal(result, Audio_QueueSound(I(args, 0), I(args, 1), I(args, 2), I(args, 3)));
}
// Registered without arguments, yet reads the queue id from the first one
// when the call gives it.
BUILTIN_FUNCTION(F_AudioFreePlayQueue) {
    // The guard is written out here because a body made by AUDIO_BUILTIN does not receive argc,
    // which the next line needs.
    if (Audio_NoAudio()) return;
    // argc must be tested before args is read, since a call may come without arguments. Such a
    // call passes -1, while audio_free_play_queue(3) passes 3.
    SetResultReal(result, Audio_FreePlayQueue(argc > 0 ? I(args, 0) : -1));
}
AUDIO_BUILTIN(F_AudioStartRecording) { SetResultReal(result, Audio_StartRecording(I(args, 0))); }
// Has no no-audio guard, unlike audio_start_recording, so the engine is called with audio off too
// and its answer replaces the preset 0.
BUILTIN_FUNCTION(F_AudioStopRecording) { SetResultReal(result, Audio_StopRecording(I(args, 0))); }
AUDIO_BUILTIN(F_AudioGetRecorderCount) { SetResultReal(result, Audio_GetRecorderCount()); }
AUDIO_BUILTIN(F_AudioGetRecorderInfo) { SetResultReal(result, Audio_GetRecorderInfo(I(args, 0))); }
AUDIO_BUILTIN(F_AudioSoundGetListenerMask) { SetResultReal(result, Audio_GetVoiceListenerMask(I(args, 0))); }
// The mask is read as a signed integer and then converted to unsigned, which keeps the bit
// pattern: -1 becomes 0xFFFFFFFF, all 32 bits set. The getter above returns an unsigned value, so
// a full mask reads back as a positive number and not as -1.
AUDIO_BUILTIN(F_AudioSoundSetListenerMask) {
    Audio_SetVoiceListenerMask(I(args, 0), static_cast<uint32_t>(I(args, 1)));
}
AUDIO_BUILTIN(F_AudioEmitterGetListenerMask) { SetResultReal(result, Audio_EmitterGetListenerMask(I(args, 0))); }
// Converts the mask in the same way, but argument 0 is an emitter index here and not a voice id.
AUDIO_BUILTIN(F_AudioEmitterSetListenerMask) {
    Audio_EmitterSetListenerMask(I(args, 0), static_cast<uint32_t>(I(args, 1)));
}
AUDIO_BUILTIN(F_AudioGetListenerMask) { SetResultReal(result, Audio_GetDefaultListenerMask()); }
// Works on the engine's default mask, so no id is needed and the mask is argument 0.
AUDIO_BUILTIN(F_AudioSetListenerMask) { Audio_SetDefaultListenerMask(static_cast<uint32_t>(I(args, 0))); }
BUILTIN_FUNCTION(F_AudioGetListenerInfo) {
    if (Audio_NoAudio()) return;
    // Without an argument this falls back to 0, the listener that the short listener calls use,
    // whereas audio_free_play_queue falls back to -1.
    SetResultReal(result, Audio_GetListenerInfo(argc > 0 ? I(args, 0) : 0));
}
AUDIO_BUILTIN(F_AudioGetListenerCount) { SetResultReal(result, Audio_GetListenerCount()); }
// The script's number becomes a bool by the test for 1 or more, so 0 and negative values give
// false and 2 gives true.
AUDIO_BUILTIN(F_AudioCreateSyncGroup) { SetResultReal(result, Audio_CreateSyncGroup(I(args, 0) >= 1)); }
AUDIO_BUILTIN(F_AudioDestroySyncGroup) { Audio_DestroySyncGroup(I(args, 0)); }
// The group comes first and the sound second. Starting the group is a separate call,
// audio_start_sync_group.
AUDIO_BUILTIN(F_AudioPlayInSyncGroup) { SetResultReal(result, Audio_PlayInSyncGroup(I(args, 0), I(args, 1))); }
AUDIO_BUILTIN(F_AudioStartSyncGroup) { Audio_StartSyncGroup(I(args, 0)); }
AUDIO_BUILTIN(F_AudioPauseSyncGroup) { Audio_PauseSyncGroup(I(args, 0)); }
AUDIO_BUILTIN(F_AudioResumeSyncGroup) { Audio_ResumeSyncGroup(I(args, 0)); }
AUDIO_BUILTIN(F_AudioStopSyncGroup) { Audio_StopSyncGroup(I(args, 0)); }
AUDIO_BUILTIN(F_AudioSyncGroupGetTrackPos) { SetResultReal(result, Audio_SyncGroupGetTrackPos(I(args, 0))); }
AUDIO_BUILTIN(F_AudioSyncGroupIsPlaying) { SetResultReal(result, Audio_SyncGroupIsPlaying(I(args, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioSyncGroupDebug) { Audio_SyncGroupDebug(I(args, 0)); }
// Uses the same test for 1 or more: audio_debug(1) passes true, which sets the overlay flags to 16
// if the host entry is installed, and audio_debug(0) sets them to 0.
AUDIO_BUILTIN(F_AudioDebug) { Audio_SetDebugView(I(args, 0) >= 1); }
// The argument is a string, read through KXGS, and the id returned is what audio_destroy_stream
// takes.
AUDIO_BUILTIN(F_AudioCreateStream) { SetResultReal(result, Audio_CreateStream(KXGS(args, 0))); }
AUDIO_BUILTIN(F_AudioDestroyStream) { SetResultReal(result, Audio_DestroyStream(I(args, 0))); }

namespace {

// The family's rows in registration order. A row without a handler is a
// built-in this program does not provide: it is left out of the registry.
constexpr BuiltinTableEntry kSoundFunctions[] = {
    {"sound_play", F_SoundPlay, 1, 0},
    {"sound_loop", F_SoundLoop, 1, 0},
    {"sound_stop", F_SoundStop, 1, 0},
    {"sound_stop_all", F_SoundStopAll, 0, 0},
    {"sound_isplaying", F_SoundIsPlaying, 1, 0},
    {"sound_volume", F_SoundVolume, 2, 0},
    {"sound_fade", F_SoundFade, 3, 0},
    {"sound_pan", F_SoundPan, 2, 0},
    {"sound_background_tempo", F_SoundBackgroundTempo, 1, 0},
    {"sound_global_volume", F_SoundGlobalVolume, 1, 0},
    {"sound_set_search_directory", F_SoundSetSearchDirectory, 1, 0},
    {"sound_effect_set", F_SoundEffectSet, 2, 1},
    {"sound_effect_chorus", F_SoundEffectChorus, 8, 1},
    {"sound_effect_compressor", F_SoundEffectCompressor, 7, 1},
    {"sound_effect_echo", F_SoundEffectEcho, 6, 1},
    {"sound_effect_flanger", F_SoundEffectFlanger, 8, 1},
    {"sound_effect_gargle", F_SoundEffectGargle, 3, 1},
    {"sound_effect_equalizer", F_SoundEffectEqualizer, 4, 1},
    {"sound_effect_reverb", F_SoundEffectReverb, 5, 1},
    {"sound_3d_set_sound_position", F_Sound3DSetSoundPosition, 4, 1},
    {"sound_3d_set_sound_velocity", F_Sound3DSetSoundVelocity, 4, 1},
    {"sound_3d_set_sound_distance", F_Sound3DSetSoundDistance, 3, 1},
    {"sound_3d_set_sound_cone", F_Sound3DSetSoundCone, 7, 1},
    {"cd_init", F_CDCommand, 0, 1},
    {"cd_present", F_CDQuery, 0, 1},
    {"cd_number", F_CDQuery, 0, 1},
    {"cd_playing", F_CDQuery, 0, 1},
    {"cd_paused", F_CDQuery, 0, 1},
    {"cd_track", F_CDQuery, 0, 1},
    {"cd_length", F_CDQuery, 0, 1},
    {"cd_track_length", F_CDQuery, 1, 1},
    {"cd_position", F_CDQuery, 0, 1},
    {"cd_track_position", F_CDQuery, 0, 1},
    {"cd_play", F_CDCommand, 2, 1},
    {"cd_stop", F_CDCommand, 0, 1},
    {"cd_pause", F_CDCommand, 0, 1},
    {"cd_resume", F_CDCommand, 0, 1},
    {"cd_set_position", F_CDCommand, 1, 1},
    {"cd_set_track_position", F_CDCommand, 1, 1},
    {"cd_open_door", F_CDCommand, 0, 1},
    {"cd_close_door", F_CDCommand, 0, 1},
    {"MCI_command", F_MCICommand, 1, 1},
    {"audio_listener_position", F_AudioListenerPosition, 3, 1},
    {"audio_listener_velocity", F_AudioListenerVelocity, 3, 1},
    {"audio_listener_orientation", F_AudioListenerOrientation, 6, 1},
    {"audio_emitter_position", F_AudioEmitterPosition, 4, 1},
    {"audio_emitter_velocity", F_AudioEmitterVelocity, 4, 1},
    {"audio_system", F_AudioSystem, 0, 1},
    {"audio_emitter_create", F_AudioEmitterCreate, 0, 1},
    {"audio_emitter_free", F_AudioEmitterFree, 1, 1},
    {"audio_play_sound", F_AudioPlaySound, 3, 1},
    {"audio_play_sound_on", F_AudioPlaySoundOn, 4, 1},
    {"audio_play_sound_at", F_AudioPlaySoundAt, 9, 1},
    {"audio_falloff_set_model", F_AudioFalloffSetModel, 1, 1},
    {"audio_stop_sound", F_AudioStopSound, 1, 1},
    {"audio_pause_sound", F_AudioPauseSound, 1, 1},
    {"audio_resume_sound", F_AudioResumeSound, 1, 1},
    {"audio_pause_all", F_AudioPauseAll, 0, 1},
    {"audio_resume_all", F_AudioResumeAll, 0, 1},
    {"audio_is_playing", F_AudioIsPlaying, 1, 1},
    {"audio_is_paused", F_AudioIsPaused, 1, 1},
    {"audio_exists", F_AudioExists, 1, 1},
    {"audio_system_is_available", F_AudioSystemIsAvailable, 0, 1},
    {"audio_sound_is_playable", F_AudioSoundIsPlayable, 1, 1},
    {"audio_master_gain", F_AudioMasterGain, 1, 1},
    {"audio_emitter_exists", F_AudioEmitterExists, 1, 1},
    {"audio_get_type", F_AudioGetType, 1, 1},
    {"audio_emitter_gain", F_AudioEmitterGain, 2, 1},
    {"audio_emitter_pitch", F_AudioEmitterPitch, 2, 1},
    {"audio_emitter_falloff", F_AudioEmitterFalloff, 4, 1},
    {"audio_channel_num", F_AudioChannelNum, 1, 1},
    {"audio_play_music", F_AudioPlayMusic, 2, 0},
    {"audio_stop_music", F_AudioStopMusic, 0, 1},
    {"audio_pause_music", F_AudioPauseMusic, 0, 1},
    {"audio_resume_music", F_AudioResumeMusic, 0, 1},
    {"audio_music_is_playing", F_AudioMusicIsPlaying, 0, 1},
    {"audio_music_gain", F_AudioMusicGain, 2, 1},
    {"audio_sound_gain", F_AudioSoundGain, 3, 1},
    {"audio_sound_pitch", F_AudioSoundPitch, 2, 1},
    {"audio_stop_all", F_AudioStopAll, 0, 1},
    {"audio_sound_length", F_AudioSoundLength, 1, 1},
    {"audio_emitter_get_gain", F_AudioEmitterGetGain, 1, 1},
    {"audio_emitter_get_pitch", F_AudioEmitterGetPitch, 1, 1},
    {"audio_emitter_get_x", F_AudioEmitterGetX, 1, 1},
    {"audio_emitter_get_y", F_AudioEmitterGetY, 1, 1},
    {"audio_emitter_get_z", F_AudioEmitterGetZ, 1, 1},
    {"audio_emitter_get_vx", F_AudioEmitterGetVx, 1, 1},
    {"audio_emitter_get_vy", F_AudioEmitterGetVy, 1, 1},
    {"audio_emitter_get_vz", F_AudioEmitterGetVz, 1, 1},
    {"audio_listener_set_position", F_AudioListenerSetPosition, 4, 1},
    {"audio_listener_set_velocity", F_AudioListenerSetVelocity, 4, 1},
    {"audio_listener_set_orientation", F_AudioListenerSetOrientation, 7, 1},
    {"audio_listener_get_data", F_AudioListenerGetData, 1, 1},
    {"audio_set_master_gain", F_AudioSetMasterGain, 2, 1},
    {"audio_get_master_gain", F_AudioGetMasterGain, 1, 1},
    {"audio_sound_get_gain", F_AudioSoundGetGain, 1, 1},
    {"audio_sound_get_pitch", F_AudioSoundGetPitch, 1, 1},
    {"audio_get_name", F_AudioGetName, 1, 1},
    {"audio_sound_set_track_position", F_AudioSoundSetTrackPosition, 2, 1},
    {"audio_sound_get_track_position", F_AudioSoundGetTrackPosition, 1, 1},
    {"audio_group_load", F_AudioGroupLoad, 1, 0},
    {"audio_group_unload", F_AudioGroupUnload, 1, 0},
    {"audio_group_is_loaded", F_AudioGroupIsLoaded, 1, 0},
    {"audio_group_load_progress", F_AudioGroupLoadProgress, 1, 0},
    {"audio_group_name", F_AudioGroupName, 1, 0},
    {"audio_group_stop_all", F_AudioGroupStopAll, 1, 0},
    {"audio_group_set_gain", F_AudioGroupSetGain, 3, 0},
    {"audio_create_buffer_sound", F_AudioCreateBufferSound, 6, 0},
    {"audio_free_buffer_sound", F_AudioFreeBufferSound, 1, 0},
    {"audio_create_play_queue", F_AudioCreatePlayQueue, 3, 0},
    {"audio_free_play_queue", F_AudioFreePlayQueue, 0, 0},
    {"audio_queue_sound", F_AudioQueueSound, 4, 0},
    {"audio_start_recording", F_AudioStartRecording, 1, 0},
    {"audio_stop_recording", F_AudioStopRecording, 1, 0},
    {"audio_get_recorder_count", F_AudioGetRecorderCount, 0, 0},
    {"audio_get_recorder_info", F_AudioGetRecorderInfo, 1, 0},
    {"audio_sound_get_listener_mask", F_AudioSoundGetListenerMask, 1, 1},
    {"audio_sound_set_listener_mask", F_AudioSoundSetListenerMask, 2, 1},
    {"audio_emitter_get_listener_mask", F_AudioEmitterGetListenerMask, 1, 1},
    {"audio_emitter_set_listener_mask", F_AudioEmitterSetListenerMask, 2, 1},
    {"audio_get_listener_mask", F_AudioGetListenerMask, 0, 1},
    {"audio_set_listener_mask", F_AudioSetListenerMask, 1, 1},
    {"audio_get_listener_info", F_AudioGetListenerInfo, 0, 1},
    {"audio_get_listener_count", F_AudioGetListenerCount, 0, 1},
    {"audio_create_sync_group", F_AudioCreateSyncGroup, 1, 0},
    {"audio_destroy_sync_group", F_AudioDestroySyncGroup, 1, 0},
    {"audio_play_in_sync_group", F_AudioPlayInSyncGroup, 4, 0},
    {"audio_start_sync_group", F_AudioStartSyncGroup, 1, 0},
    {"audio_pause_sync_group", F_AudioPauseSyncGroup, 1, 0},
    {"audio_resume_sync_group", F_AudioResumeSyncGroup, 1, 0},
    {"audio_stop_sync_group", F_AudioStopSyncGroup, 1, 0},
    {"audio_sync_group_get_track_pos", F_AudioSyncGroupGetTrackPos, 1, 0},
    {"audio_sync_group_debug", F_AudioSyncGroupDebug, 1, 0},
    {"audio_sync_group_is_playing", F_AudioSyncGroupIsPlaying, 1, 0},
    {"audio_create_stream", F_AudioCreateStream, 1, 0},
    {"audio_destroy_stream", F_AudioDestroyStream, 1, 0},
    {"audio_debug", F_AudioDebug, 1, 0},
};

}  // namespace

// Hands over the whole table in one call, so a new built-in needs a row there as well as a
// handler. The number after the handler is the argument count and has to agree with the indices
// the body reads: audio_play_sound_at has 9 and reads 0 to 8. The rows with 0 whose handlers take
// an optional argument test argc themselves. Several names may share one handler, as the cd_ rows
// do. The table has static storage and so outlives this call.
void InitSoundFunctions() { BuiltinFunction_AddTable(kSoundFunctions); }
