// The audio engine: sounds of the data file, voices on mixer sources,
// emitters, the listener, falloff models and audio groups. Every call is
// made on the main thread; ids below 400000 name sounds, ids from 400001 up
// name voices (one playing instance each).
#pragma once

#include <cstdint>
#include <string>

// ---- core ----
void Audio_SetNoAudio(bool off);
void Audio_SetEngineActive(bool active);
bool Audio_IsActive();
bool Audio_NoAudio();
// Makes the listener and the sources (value is kept for the caller's record).
void Audio_EngineInit(int value);
void Audio_CreateSources(int32_t n);
void Audio_SetChannelCount(int32_t n);
int32_t Audio_SourceCount();
void Audio_Quit();
bool Audio_Exists(int32_t id);
int32_t Audio_Find(const char* name);
std::string Audio_GetName(int32_t id);
const char* Audio_GetAssetName(int32_t i);
int32_t Audio_Number();
int32_t Audio_GetType(int32_t id);
uint32_t Audio_CheckError(const char* tag);
int32_t Audio_EngineEmitterCount();
void Audio_Tick();

// ---- voices ----
int32_t Audio_PlaySound(int32_t soundId, double priority, int32_t loop);
int32_t Audio_PlaySoundAt(int32_t soundId, double x, double y, double z, double ref, double max, double factor,
                          int32_t loop, double priority);
int32_t Audio_PlaySoundOn(int32_t emitter, int32_t soundId, int32_t loop, double priority);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void AudioGroup_StopAll(int32_t group);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
bool Audio_IsPaused(int32_t id);
bool Audio_IsPlaying(int32_t id);
void Audio_SoundGain(int32_t id, float gain, int32_t ms);
void AudioGroup_SetGain(int32_t group, float gain, int32_t ms);
float Audio_GetGain(int32_t id);
void Audio_SetPitch(int32_t id, float pitch);
float Audio_GetPitch(int32_t id);
float Audio_GetLength(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
float Audio_GetTrackPos(int32_t id);
uint32_t Audio_GetVoiceListenerMask(int32_t id);
void Audio_SetVoiceListenerMask(int32_t id, uint32_t mask);

// ---- buffer sounds and play queues ----
int32_t Audio_CreateBufferSound(int32_t buffer, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
int32_t Audio_FreeBufferSound(int32_t id);
int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels);
int32_t Audio_QueueSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queue);
int32_t Audio_CreateStream(const char* name);
int32_t Audio_DestroyStream(int32_t id);

// ---- recording ----
int32_t Audio_GetRecorderCount();
int32_t Audio_GetRecorderInfo(int32_t index);
int32_t Audio_StartRecording(int32_t index);
int32_t Audio_StopRecording(int32_t index);

// ---- emitters, listener, falloff ----
int32_t Audio_CreateEmitter();
bool Audio_EmitterExists(int32_t index);
void Audio_FreeEmitter(int32_t index);
void Audio_EmitterPosition(int32_t index, float x, float y, float z);
void Audio_EmitterVelocity(int32_t index, float vx, float vy, float vz);
void Audio_EmitterGain(int32_t index, float gain);
void Audio_EmitterPitch(int32_t index, float pitch);
void Audio_EmitterFalloff(int32_t index, float ref, float max, float factor);
float Audio_EmitterGetGain(int32_t index);
float Audio_EmitterGetPitch(int32_t index);
void Audio_EmitterGetPosition(int32_t index, float out[3]);
void Audio_EmitterGetVelocity(int32_t index, float out[3]);
uint32_t Audio_EmitterGetListenerMask(int32_t index);
void Audio_EmitterSetListenerMask(int32_t index, uint32_t mask);
void Audio_ListenerPosition(int32_t index, float x, float y, float z);
void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz);
void Audio_ListenerOrientation(int32_t index, float lx, float ly, float lz, float ux, float uy, float uz);
void Audio_SetMasterGain(int32_t index, float gain);
float Audio_GetMasterGain(int32_t index);
int32_t Audio_GetListenerData(int32_t index);
int32_t Audio_GetListenerInfo(int32_t index);
int32_t Audio_GetListenerCount();
uint32_t Audio_GetDefaultListenerMask();
void Audio_SetDefaultListenerMask(uint32_t mask);
void Audio_SetFalloffModel(int32_t model);

// ---- data-file chunks and groups ----
// Chunk readers; base is the image the offsets are relative to, size its length.
bool Audio_Load(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length);
bool AudioGroup_Load(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length);
bool Audio_WAVs(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length, int32_t group);
void Audio_PrepareGroups();
bool AudioGroup_LoadGroup(int32_t group);
bool AudioGroup_Unload(int32_t group);
bool AudioGroup_IsLoaded(int32_t group);
double AudioGroup_LoadProgress(int32_t group);
std::string AudioGroup_GetName(int32_t group);
// Frees every sound and group record (a new game is about to be read).
void Audio_FreeAssets();
// Every table of the sound engine back to its state at process start
// (shut-down, after the device has closed).
void Audio_ResetEngine();

// ---- sound hardware ----
// Mixer buffer from a PCM WAV image; 0 when the image is not one.
uint32_t WAV_CreateBuffer(const uint8_t* data, uint32_t size);
bool Sound_OpenDevice();
void Sound_CloseDevice();

// ---- built-ins ----
void InitSoundFunctions();
