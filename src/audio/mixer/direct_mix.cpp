/*
 * Neighbouring source frames are interpolated, weighted for each output channel and added to the
 * mix, one output frame at a time. DirectMix_Find picks a template instance by sample size, source
 * channels and device channels. The instance walks local copies of the read position with
 * AdvanceFrame, through loops and queued buffers, so the source itself stays where it was. A
 * position is a whole frame plus a fraction counted in 1/16384 of a frame.
 */
#include "audio/mixer/direct_mix.h"

#include <cstring>

#include "audio/mixer/mixing.h"

namespace {
template <int Bytes>
inline float Sample(const unsigned char* p) {
    if constexpr (Bytes == 1) {
        // Unsigned 8-bit samples rest at 128: 0 gives -1 and 192 gives 0.5.
        return static_cast<float>(static_cast<int>(*p) - 128) / 128.0f;
    } else if constexpr (Bytes == 2) {
        int16_t s;
        // The bytes need not be aligned for the type, so they are copied out.
        std::memcpy(&s, p, 2);
        return static_cast<float>(s) / 32768.0f;
    } else {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
}

uint32_t FollowingFrame(const ALbuffer& b, const ALsource& s, uint32_t current) {
    if (current + 1 < b.frames) return current + 1;
    return s.looping ? (b.loopStart < b.frames ? b.loopStart : 0) : current;
}

// The frame size must match this layout and the frames must lie within the stored bytes; the
// product is taken in 64 bits so that it cannot wrap.
template <int Bytes, int Channels>
bool Readable(const ALbuffer* b) {
    return b != nullptr && b->data != nullptr && b->frames > 0 &&
           b->frameSize == static_cast<uint32_t>(Bytes * Channels) &&
           static_cast<uint64_t>(b->frames) * b->frameSize <= b->size;
}

template <int Bytes, int Channels, int D>
int32_t Mix(float* mix, uint32_t count, const ALbuffer* buffer, const ALsource& source,
            const ALCdevice_struct& device) {
    if (!Readable<Bytes, Channels>(buffer) || source.readPosition >= buffer->frames) return 1;
    const ALbuffer* b = buffer;
    const float v = device.frequency != 0 ? static_cast<float>(b->frequency) * source.params.pitch /
                                                static_cast<float>(device.frequency) * 16384.0f
                                          : 0.0f;
    // A 22050 Hz buffer at pitch 1 on a 44100 Hz device steps by 8192, half a frame. Values too
    // large for 32 bits are held at the maximum, since the cast would be undefined; NaN gives 0.
    const uint32_t step = v > 0.0f ? (v >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(v)) : 0;
    uint32_t current = source.readPosition;
    uint32_t next = current + 1 < b->frames ? current + 1 : current;
    uint32_t fraction = source.fraction & kFractionMask;
    float weight[2][D];
    for (int d = 0; d < D; ++d) {
        // A mono source has one value for all output channels; the gains alone place it.
        weight[0][d] = Channels == 1 ? 1.0f : StereoChannelWeight(D, 0, d);
        weight[1][d] = Channels == 1 ? 0.0f : StereoChannelWeight(D, 1, d);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const auto* data = static_cast<const unsigned char*>(b->data);
        const float a = static_cast<float>(fraction) / 16384.0f;
        float value[2] = {0.0f, 0.0f};
        for (int c = 0; c < Channels; ++c) {
            const float x0 = Sample<Bytes>(data + (static_cast<std::size_t>(current) * Channels + c) * Bytes);
            const float x1 = Sample<Bytes>(data + (static_cast<std::size_t>(next) * Channels + c) * Bytes);
            value[c] = x0 * (1.0f - a) + x1 * a;
        }
        float* out = mix + static_cast<std::size_t>(i) * D;
        // The result is added, not stored, so that several sources can share one mix buffer.
        for (int d = 0; d < D; ++d)
            out[d] += (value[0] * weight[0][d] + value[1] * weight[1][d]) * source.params.gains[d];
        if (AdvanceFrame(b, source, fraction, step, current, next)) return 1;
        // AdvanceFrame may have moved on to a queued buffer of another layout, which this instance
        // cannot read.
        if (!Readable<Bytes, Channels>(b)) return 1;
    }
    return 0;
}

template <int D>
DirectMixFunction Pick(uint32_t bytes, uint32_t channels) {
    if (channels == 1) {
        if (bytes == 1) return &Mix<1, 1, D>;
        if (bytes == 2) return &Mix<2, 1, D>;
        if (bytes == 4) return &Mix<4, 1, D>;
    } else if (channels == 2) {
        if (bytes == 1) return &Mix<1, 2, D>;
        if (bytes == 2) return &Mix<2, 2, D>;
        if (bytes == 4) return &Mix<4, 2, D>;
    }
    return nullptr;
}
}  // namespace

bool AdvanceFrame(const ALbuffer*& buffer, const ALsource& source, uint32_t& fraction, uint32_t step, uint32_t& current,
                  uint32_t& next) {
    const uint64_t t = static_cast<uint64_t>(fraction) + step;
    uint64_t p = current + (t >> kFractionBits);
    fraction = static_cast<uint32_t>(t & kFractionMask);
    while (p >= buffer->frames) {
        if (source.looping && buffer->frames > 0) {
            // With 100 frames and a loop start of 20, position 105 becomes 20 + 85 % 80 = 25. A
            // loop start outside the buffer counts as 0, which keeps the divisor above zero.
            const uint64_t start = buffer->loopStart < buffer->frames ? buffer->loopStart : 0;
            p = start + (p - start) % (buffer->frames - start);
            break;
        }
        const ALbuffer* following = buffer->queueNext;
        if (following == nullptr) return true;
        p = following->loopStart + (p - buffer->frames);
        buffer = following;
    }
    current = static_cast<uint32_t>(p);
    next = FollowingFrame(*buffer, source, current);
    return false;
}

bool AdvanceFloatPosition(float& position, float step, float limit) {
    // The position moves even when the result is true, and reaching the limit exactly counts, as
    // with 9.5 + 0.5 against 10.
    position += step;
    return position >= limit;
}

DirectMixFunction DirectMix_Find(uint32_t deviceChannels, uint32_t bytesPerSample, uint32_t sourceChannels) {
    switch (deviceChannels) {
        case 1:
            return Pick<1>(bytesPerSample, sourceChannels);
        case 2:
            return Pick<2>(bytesPerSample, sourceChannels);
        case 4:
            return Pick<4>(bytesPerSample, sourceChannels);
        case 6:
            return Pick<6>(bytesPerSample, sourceChannels);
        case 8:
            return Pick<8>(bytesPerSample, sourceChannels);
        default:
            return nullptr;
    }
}

int32_t DirectMix(float* mix, uint32_t count, const ALbuffer* buffer, const ALsource& source,
                  const ALCdevice_struct& device) {
    if (mix == nullptr || buffer == nullptr) return 1;
    const DirectMixFunction f = DirectMix_Find(FormatChannelCount(device.format), FormatBytesPerSample(buffer->format),
                                               FormatChannelCount(buffer->format));
    // A layout without a mix function gives 1, the same answer as data that ran out.
    return f != nullptr ? f(mix, count, buffer, source, device) : 1;
}
