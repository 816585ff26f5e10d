// The mixing pass: playing sources of the current context into one block of
// output frames in the device's format, then the sources moved on by the
// same block. Device threads call MixData and then AdvanceSources with the
// same frame count; each takes the current context's lock by itself.
#pragma once

#include <cstdint>

#include "audio/mixer/al_types.h"

void MixData(ALCdevice_struct* device, void* out, uint32_t frames);
void AdvanceSources(ALCdevice_struct* device, uint32_t frames);

// Read-position step per output frame in 1/16384 frames.
uint32_t Mixer_SourceStep(const ALbuffer& buffer, float pitch, uint32_t deviceFrequency);
// Microseconds at the end of the last pass (0 before the first one); the
// audio engine seeds it at its first tick.
int64_t Mixer_MixTime();
void Mixer_SetMixTime(int64_t microseconds);
// A device has stopped: the pass buffers go and the time stamp is 0 again.
void Mixer_ResetPass();

float StereoChannelWeight(int32_t deviceChannels, int32_t sourceChannel, int32_t deviceChannel);
void MixWithGainRamp(int32_t sourceChannels, const float* scratch, int32_t deviceChannels, float* out, float* oldGains,
                     const float* newGains, int32_t rampLength, int32_t offset, int32_t count);
void ComputeSourceParams(const ALsource& source, const ALCcontext& context, const ALCdevice_struct& device, float gain,
                         ALparams& out);
// Table position (0 ahead, 128 right, 256 behind, 384 left) of a direction
// in listener space, x to the right and z backwards.
int32_t Mixer_PanPosition(float x, float z);

// One resampler per (channels, bytes per sample); null for the others.
using Resampler = int32_t (*)(float* scratch, int32_t count, const ALbuffer* buffer, const ALsource& source,
                              const ALCdevice_struct& device);
Resampler Mixer_FindResampler(uint32_t channels, uint32_t bytesPerSample);
