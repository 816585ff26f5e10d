// The mixer's programming interface: a subset of OpenAL 1.1 under its names
// and enumerant values, plus the mixer's own extensions.
//
// Every al* operation works on the current context and holds its lock for
// its whole run; failures set the process-wide error word that alGetError
// reads and clears. Callable from any thread.
#pragma once

#include <cstdint>

#include "audio/mixer/al_types.h"

// Error word.
uint32_t alGetError();
void AL_SetError(uint32_t error);

// Context and device management.
ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t* attributes);
// Frees the context with its sources and buffers; a pass running on a device
// thread finishes first. The context must not be current.
void alcDestroyContext(ALCcontext* context);
bool alcMakeContextCurrent(ALCcontext* context);
ALCcontext* alcGetCurrentContext();
ALCdevice_struct* alcGetContextsDevice(ALCcontext* context);

// Buffers.
void alGenBuffers(int32_t n, uint32_t* ids);
void alDeleteBuffers(int32_t n, const uint32_t* ids);
void alBufferData(uint32_t id, uint32_t format, const void* data, int32_t size, int32_t frequency);
void alGetBufferi(uint32_t id, uint32_t parameter, int32_t* value);
bool alIsBuffer(uint32_t id);
void alBufferOwnData(uint32_t id);
void alBufferSetName(uint32_t id, const char* name);
void ConvertSamplesToFloat(float* out, const void* in, uint32_t bytesPerSample, uint32_t count);

// Listener.
void alListener3f(uint32_t parameter, float x, float y, float z);
void alListenerf(uint32_t parameter, float value);
void alListenerfv(uint32_t parameter, const float* values);
void alDistanceModel(uint32_t model);

// Sources.
void alGenSources(int32_t n, uint32_t* ids);
void alDeleteSources(int32_t n, const uint32_t* ids);
void alSourcePlay(uint32_t id);
void alSourcePlayv(int32_t n, const uint32_t* ids);
void alSourcePause(uint32_t id);
void alSourceStop(uint32_t id);
void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* bufferIds);
void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* bufferIds);
void alSourcef(uint32_t id, uint32_t parameter, float value);
void alSourcei(uint32_t id, uint32_t parameter, int32_t value);
void alSource3f(uint32_t id, uint32_t parameter, float x, float y, float z);
void alGetSourcef(uint32_t id, uint32_t parameter, float* value);
void alGetSourcei(uint32_t id, uint32_t parameter, int32_t* value);
void alSetPlayListenerMask(uint32_t mask);
void alSourceSetListenerMask(uint32_t id, uint32_t mask);

// Devices.
void KXOpenAL_Init();
// Opens the SDL output, falling back to the null device.
ALCdevice_struct* alcOpenDevice(const char* name);
bool alcCloseDevice(ALCdevice_struct* device);
uint32_t alcGetDeviceContextCount(ALCdevice_struct* device);
const char* alcGetString(ALCdevice_struct* device, uint32_t parameter);
void alcGetIntegerv(ALCdevice_struct* device, uint32_t parameter, int32_t size, int32_t* values);

// Capture.
const char* EnumerateCaptureDevices();
ALCdevice_struct* alcCaptureOpenDevice(const char* name, uint32_t frequency, uint32_t format, int32_t bufferSize);
bool alcCaptureCloseDevice(ALCdevice_struct* device);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* out, int32_t samples);
