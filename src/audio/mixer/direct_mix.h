// A second mixing back end over the same sources and buffers: each source is
// read with linear interpolation and added straight into the device-channel
// mix buffer with the gains and the Doppler pitch of its parameter block.
#pragma once

#include <cstdint>

#include "audio/mixer/al_types.h"

// The mix function for a device layout (1, 2, 4, 6 or 8 output channels) and
// a source buffer format (8-bit, 16-bit or float; mono or stereo); null for
// the others.
using DirectMixFunction = int32_t (*)(float* mix, uint32_t count, const ALbuffer* buffer, const ALsource& source,
                                      const ALCdevice_struct& device);
DirectMixFunction DirectMix_Find(uint32_t deviceChannels, uint32_t bytesPerSample, uint32_t sourceChannels);

// Mixes up to count frames of the source from its read position into mix
// (interleaved, the device's channel count); 1 when the data ran out, else
// 0. The source itself is not moved.
int32_t DirectMix(float* mix, uint32_t count, const ALbuffer* buffer, const ALsource& source,
                  const ALCdevice_struct& device);

// One step of a read position: fraction += step; whole frames move on;
// past the end a looping source wraps to its loop start and another goes on
// in the next queued buffer. True when the data ran out. `next` is the frame
// interpolated towards: the following one, wrapped for a looping source,
// else held at the current one.
bool AdvanceFrame(const ALbuffer*& buffer, const ALsource& source, uint32_t& fraction, uint32_t step, uint32_t& current,
                  uint32_t& next);
// The simpler float step: whether position + step passed the limit.
bool AdvanceFloatPosition(float& position, float step, float limit);
