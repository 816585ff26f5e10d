// The mixing pass and the source advance.
#include "audio/mixer/mixing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/mixer/mixer_internal.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {
// Process-wide pass state, used only under the current context's lock
// (the time stamp excepted). Reset() when a device has closed leaves the
// state of process start, so the next device's first sounds are not timed
// against the last pass of the one before.
struct MixPassState {
    // The buffers grow when a pass needs more and never shrink while a
    // device plays, so a steady pass allocates nothing.
    std::vector<float> mixBuffer;
    std::vector<float> scratch;
    // The time of the last pass: written by the device thread at the end of
    // a pass and read by the main thread (the engine's start stamp) without
    // the context's lock, so it is atomic; a relaxed order is enough, as
    // nothing else is published through it.
    std::atomic<int64_t> mixTime{0};
    // These point into the context's sources and hold only while the pass keeps the context's
    // lock; each pass refills the list.
    std::vector<ALsource*> active;

    void Reset() {
        mixBuffer = {};
        scratch = {};
        active = {};
        mixTime.store(0, std::memory_order_relaxed);
    }
};
MixPassState g_mix;

constexpr float kPi = 3.14159265358979f;

void Grow(std::vector<float>& v, std::size_t n) {
    // The old contents are dropped, and zeroes are written only on growth, so a pass has to clear
    // its part of the mix buffer itself.
    if (v.size() < n) v.assign(n, 0.0f);
}

template <int Bytes>
inline float ReadSample(const unsigned char* p) {
    if constexpr (Bytes == 1) {
        return static_cast<float>(static_cast<int>(*p) - 128) * (1.0f / 128.0f);
    } else if constexpr (Bytes == 2) {
        int16_t s;
        std::memcpy(&s, p, 2);
        return static_cast<float>(s) * (1.0f / 32768.0f);
    } else {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
}

// A buffer the resampler of this layout may read: data present, at least
// one frame, and frames of the expected size within the stored bytes.
template <int Bytes, int Channels>
bool Readable(const ALbuffer* b) {
    return b != nullptr && b->data != nullptr && b->frames > 0 &&
           b->frameSize == static_cast<uint32_t>(Bytes * Channels) &&
           static_cast<uint64_t>(b->frames) * b->frameSize <= b->size;
}

// Wraps a position past the end of a looping buffer back into its loop.
uint64_t WrapLoop(uint64_t p, const ALbuffer& b) {
    // Needs at least one frame and p at or past the start. Holding the start at the last frame
    // keeps the divisor at 1 or more. With 100 frames and a loop start of 20, p = 185 gives 20 +
    // 165 % 80 = 25.
    const uint64_t start = std::min<uint64_t>(b.loopStart, b.frames - 1);
    return start + (p - start) % (b.frames - start);
}

template <int Bytes, int Channels>
inline void Interpolate(float* out, const unsigned char* cur, const unsigned char* nxt, uint32_t f) {
    // The factor is 1/16384: a fraction of 4096 gives a = 0.25, three parts of the current frame
    // to one of the following.
    const float a = static_cast<float>(f) * 6.1035156e-5f;
    for (int c = 0; c < Channels; ++c) {
        const float x0 = ReadSample<Bytes>(cur + c * Bytes);
        const float x1 = ReadSample<Bytes>(nxt + c * Bytes);
        out[c] = x0 * (1.0f - a) + x1 * a;
    }
}

// Fills scratch with up to count frames from the read position and gives the number that count as
// produced. Position and fraction are local copies: AdvanceSources moves the source afterwards, so
// both must take their step from Mixer_SourceStep with the source's own pitch.
template <int Bytes, int Channels>
int32_t Resample(float* scratch, int32_t count, const ALbuffer* buffer, const ALsource& source,
                 const ALCdevice_struct& device) {
    if (!Readable<Bytes, Channels>(buffer)) return 0;
    constexpr uint32_t kFrame = Bytes * Channels;
    const ALbuffer* b = buffer;
    uint64_t p = source.readPosition;
    uint32_t f = source.fraction & kFractionMask;
    if (p >= b->frames) return 0;
    const uint32_t step = Mixer_SourceStep(*b, source.pitch, device.frequency);
    int32_t i = 0;
    while (i < count) {
        const auto* data = static_cast<const unsigned char*>(b->data);
        if (p + 1 < b->frames) {
            // A run in which every frame read has its following frame inside
            // the buffer: no end checks until the run is over.
            const uint64_t units = ((b->frames - 1 - p) << kFractionBits) - f;
            // units is the distance to the last frame in 1/16384 of a frame, and n is that
            // distance over step, rounded up. With 10 frames, p = 7, f = 8192 and step 8192, units
            // is 24576 and n is 3: the reads fall at 7.5, 8 and 8.5, and p ends on frame 9. A step
            // of 0 never gets there, so the rest of the block repeats one position.
            uint64_t n = step != 0 ? (units - 1) / step + 1 : static_cast<uint64_t>(count - i);
            n = std::min<uint64_t>(n, static_cast<uint64_t>(count - i));
            for (uint64_t k = 0; k < n; ++k) {
                const unsigned char* cur = data + p * kFrame;
                Interpolate<Bytes, Channels>(scratch + static_cast<std::size_t>(i + k) * Channels, cur, cur + kFrame,
                                             f);
                const uint32_t t = f + step;
                p += t >> kFractionBits;
                f = t & kFractionMask;
            }
            i += static_cast<int32_t>(n);
        } else {
            // The last frame: the following one is the loop start of a
            // looping source, else the frame itself (the next queued buffer
            // is not looked at).
            const uint64_t nextFrame = source.looping ? std::min<uint64_t>(b->loopStart, b->frames - 1) : p;
            Interpolate<Bytes, Channels>(scratch + static_cast<std::size_t>(i) * Channels, data + p * kFrame,
                                         data + nextFrame * kFrame, f);
            const uint32_t t = f + step;
            p += t >> kFractionBits;
            f = t & kFractionMask;
            ++i;
        }
        while (p >= b->frames) {
            if (source.looping) {
                p = WrapLoop(p, *b);
                break;
            }
            const ALbuffer* next = b->queueNext;
            // The next buffer must have the same layout, since Bytes and Channels are fixed for
            // the whole call.
            if (!Readable<Bytes, Channels>(next)) return i - 1;  // the frame just written does not count
            p = next->loopStart + (p - b->frames);
            b = next;
        }
    }
    return count;
}

void ConvertOut(const float* mix, void* out, uint32_t samples, uint32_t bytesPerSample) {
    if (bytesPerSample == 2) {
        auto* o = static_cast<int16_t*>(out);
        for (uint32_t i = 0; i < samples; ++i) {
            // Full scale 1.0 becomes 32768, one past the largest int16_t, and summed sources can
            // go further, so the value is limited before the cast.
            float v = mix[i] * 32768.0f;
            v = std::min(v, 32767.0f);
            v = std::max(v, -32768.0f);
            o[i] = static_cast<int16_t>(v);
        }
    } else if (bytesPerSample == 4) {
        std::memcpy(out, mix, samples * sizeof(float));
    }
}

struct Vec3 {
    float x, y, z;
};
Vec3 Load(const float* v) { return {v[0], v[1], v[2]}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalised(Vec3 a) {
    const float l = Length(a);
    return l != 0.0f ? Vec3{a.x / l, a.y / l, a.z / l} : a;
}

// Gain for a distance under the source's own model. With reference 1, rolloff 1 and distance 4,
// the inverse model gives 1 / (1 + 3) = 0.25 and the exponent model 4^-1 = 0.25; the linear one
// with maximum 11 gives 1 - 3 / 10 = 0.7. Settings that would divide by zero give 1, which is no
// attenuation.
float Attenuation(const ALsource& s, float dist) {
    const float ref = s.referenceDistance;
    const float max = s.maxDistance;
    const float r = s.rolloffFactor;
    auto inverse = [&](float d) {
        const float denominator = ref + r * (d - ref);
        return (ref > 0.0f && denominator > 0.0f) ? ref / denominator : 1.0f;
    };
    auto linear = [&](float d) { return max != ref ? 1.0f - r * (std::min(d, max) - ref) / (max - ref) : 1.0f; };
    auto exponent = [&](float d) { return (d > 0.0f && ref > 0.0f) ? std::pow(d / ref, -r) : 1.0f; };
    auto clamped = [&](float d) { return std::clamp(d, ref, max); };
    switch (s.distanceModel) {
        case AL_INVERSE_DISTANCE:
            return inverse(dist);
        case AL_INVERSE_DISTANCE_CLAMPED:
            // std::clamp requires a low bound no greater than the high one, so a maximum below the
            // reference skips the attenuation.
            return max >= ref ? inverse(clamped(dist)) : 1.0f;
        case AL_LINEAR_DISTANCE:
            return linear(dist);
        case AL_LINEAR_DISTANCE_CLAMPED:
            return max >= ref ? linear(clamped(dist)) : 1.0f;
        case AL_EXPONENT_DISTANCE:
            return exponent(dist);
        case AL_EXPONENT_DISTANCE_CLAMPED:
            return max >= ref ? exponent(clamped(dist)) : 1.0f;
        default:
            return 1.0f;
    }
}

// Gains of every output slot for a direction and its directional part.
void PanGains(const ALCdevice_struct& device, int32_t position, float h, float g, float* gains) {
    const int32_t slots = std::clamp(device.slotCount, 0, kMaxChannels);
    // The part without direction is shared at equal power: with four slots and h = 0 each gets
    // 1/2, and the squares add up to 1.
    const float ambient = slots > 0 ? (1.0f / std::sqrt(static_cast<float>(slots))) * (1.0f - h) : 0.0f;
    std::fill(gains, gains + kMaxChannels, 0.0f);
    for (int32_t i = 0; i < slots; ++i) {
        const int32_t ch = device.speakerChannel[i];
        if (ch == kLowFrequency)
            gains[i] = g;
        else if (ch >= 0 && ch < kMaxChannels)
            gains[i] = (device.panning[position][ch] * h + ambient) * g;
    }
}
}  // namespace

int64_t Mixer_MixTime() { return g_mix.mixTime.load(std::memory_order_relaxed); }
void Mixer_SetMixTime(int64_t microseconds) { g_mix.mixTime.store(microseconds, std::memory_order_relaxed); }
void Mixer_ResetPass() { g_mix.Reset(); }

// Source frames per output frame, in 1/16384 of a frame. The negated test also turns NaN into 0,
// and ratios too large for 32 bits are held at the maximum because the cast would be undefined.
uint32_t Mixer_SourceStep(const ALbuffer& buffer, float pitch, uint32_t deviceFrequency) {
    if (deviceFrequency == 0) return 0;
    const float v = static_cast<float>(buffer.frequency) * pitch / static_cast<float>(deviceFrequency) * 16384.0f;
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(v);
}

Resampler Mixer_FindResampler(uint32_t channels, uint32_t bytesPerSample) {
    static constexpr Resampler kTable[2][3] = {
        {&Resample<1, 1>, &Resample<2, 1>, &Resample<4, 1>},
        {&Resample<1, 2>, &Resample<2, 2>, &Resample<4, 2>},
    };
    if (channels < 1 || channels > 2) return nullptr;
    switch (bytesPerSample) {
        case 1:
            return kTable[channels - 1][0];
        case 2:
            return kTable[channels - 1][1];
        case 4:
            return kTable[channels - 1][2];
        default:
            return nullptr;
    }
}

float StereoChannelWeight(int32_t deviceChannels, int32_t sourceChannel, int32_t deviceChannel) {
    const bool left = sourceChannel == 0;
    if (sourceChannel != 0 && sourceChannel != 1) return 0.0f;
    switch (deviceChannels) {
        case 1:
            // Each side is halved so that two full-scale channels still sum to full scale.
            return 0.5f;
        case 2:
            return deviceChannel == (left ? 0 : 1) ? 1.0f : 0.0f;
        case 4:
            return (deviceChannel % 2 == (left ? 0 : 1)) ? 1.0f : 0.0f;
        case 6:
        case 8:
            // The centre and low-frequency channels belong to neither side and take half of each.
            if (deviceChannel == 2 || deviceChannel == 3) return 0.5f;
            if (deviceChannel == (left ? 0 : 1) || deviceChannel == (left ? 4 : 5)) return 1.0f;
            if (deviceChannels == 8 && deviceChannel == (left ? 6 : 7)) return 1.0f;
            return 0.0f;
        default:
            return 0.0f;
    }
}

// Gains move from oldGains towards newGains over rampLength frames, which avoids a click when they
// change. For a mono source going from 0 to 1 over 4 frames, g is 0, 0.25, 0.5 and 0.75. A
// rampLength of 0 makes rampStep 0, so the old gains hold for the whole call.
void MixWithGainRamp(int32_t sourceChannels, const float* src, int32_t deviceChannels, float* out, float* oldGains,
                     const float* newGains, int32_t rampLength, int32_t offset, int32_t count) {
    const float rampStep = rampLength > 0 ? 1.0f / static_cast<float>(rampLength) : 0.0f;
    const int32_t S = sourceChannels;
    const int32_t D = deviceChannels;
    // The common case, a mono source at steady gains on a stereo output, in
    // one pass over the frames; each output sample gets the same product as
    // in the general loops below.
    if (S == 1 && D == 2) {
        const float g0 = oldGains[0], g1 = oldGains[1];
        const bool steady = std::fabs((newGains[0] - g0) * rampStep) <= 1.1920929e-7f &&
                            std::fabs((newGains[1] - g1) * rampStep) <= 1.1920929e-7f;
        // The general loops leave out steady gains of 0.001 or less, so both gains must be above
        // that for this path to give the same result.
        if (steady && std::fabs(g0) > 0.001f && std::fabs(g1) > 0.001f) {
            float* o = out + static_cast<std::ptrdiff_t>(offset) * 2;
            for (int32_t i = 0; i < count; ++i) {
                o[2 * i] += src[i] * g0;
                o[2 * i + 1] += src[i] * g1;
            }
            return;
        }
    }
    for (int32_t c = 0; c < S; ++c) {
        for (int32_t d = 0; d < D; ++d) {
            const float w = S == 1 ? 1.0f : S == 2 ? StereoChannelWeight(D, c, d) : 0.0f;
            float g = oldGains[d] * w;
            const float delta = (newGains[d] * w - g) * rampStep;
            int32_t n = 0;
            if (std::fabs(delta) > 1.1920929e-7f) {
                n = std::min(count, rampLength);
                for (int32_t i = 0; i < n; ++i) {
                    out[(offset + i) * D + d] += g * src[i * S + c];
                    g += delta;
                }
                if (n == rampLength) g = newGains[d];
                oldGains[d] = g;
            }
            if (std::fabs(g) > 0.001f && n < count)
                for (int32_t i = n; i < count; ++i) out[(offset + i) * D + d] += src[i * S + c] * g;
        }
    }
}

// Maps a direction to a step on a circle of 512, counted clockwise from straight ahead (-z): right
// is 128, behind 256, left 384. Steps within a quarter follow ax / (ax + az), not the true angle.
// For x = 1 and z = 1 the quarter value is 64, and lying behind makes it 256 - 64 = 192.
int32_t Mixer_PanPosition(float x, float z) {
    const float ax = std::fabs(x);
    const float az = std::fabs(z);
    int32_t position = (ax + az == 0.0f) ? 0 : static_cast<int32_t>(ax * 128.0f / (ax + az) + 0.5f);
    if (-z < 0.0f) position = 256 - position;
    if (x < 0.0f) position = 512 - position;
    return ((position % kPanPositions) + kPanPositions) % kPanPositions;
}

// The geometry is done in the listener's frame: x to the right, y up and -z ahead. A relative
// source is already given in that frame, so it skips the turn and meets a listener at rest. out
// may be the params of s itself, as MixData passes it, because params is not read here.
void ComputeSourceParams(const ALsource& s, const ALCcontext& context, const ALCdevice_struct& device, float G,
                         ALparams& out) {
    const ALlistener& l = context.listener;
    Vec3 P = Load(s.position), V = Load(s.velocity), Dir = Load(s.direction), L{0, 0, 0};
    if (!s.relative) {
        const Vec3 F = Normalised(Load(l.forward));
        const Vec3 Up = Normalised(Load(l.up));
        const Vec3 R = Normalised(Cross(F, Up));
        auto turn = [&](Vec3 v) { return Vec3{Dot(R, v), Dot(Up, v), -Dot(F, v)}; };
        P = turn(Vec3{P.x - l.position[0], P.y - l.position[1], P.z - l.position[2]});
        Dir = turn(Dir);
        V = turn(V);
        L = turn(Load(l.velocity));
    }
    const Vec3 toListener = Normalised(Vec3{-P.x, -P.y, -P.z});
    Dir = Normalised(Dir);
    const float dist = Length(P);

    const float A = Attenuation(s, dist);
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(Dot(toListener, Dir), -1.0f, 1.0f)) * 180.0f / kPi;
    float K = 1.0f;
    if (angle >= s.coneInnerAngle && angle <= s.coneOuterAngle) {
        const float span = s.coneOuterAngle - s.coneInnerAngle;
        // Between the two angles the gain is interpolated: inner 60, outer 120, outer gain 0.2 and
        // angle 90 give 1 - 0.8 * 30 / 60 = 0.6.
        K = span != 0.0f ? 1.0f + (s.coneOuterGain - 1.0f) * (angle - s.coneInnerAngle) / span : 1.0f;
    } else if (angle > s.coneOuterAngle) {
        K = s.coneOuterGain;
    }
    float g = K * A * G;
    g = std::min(g, s.maxGain);
    // Applied last, the minimum wins over a smaller maximum. The listener gain comes after both,
    // so they do not limit it.
    g = std::max(g, s.minGain);
    g *= l.gain;

    if (s.noPanning) {
        out.pitch = 1.0f;
        std::fill(out.gains, out.gains + kMaxChannels, 0.0f);
        for (int32_t i = 0; i < std::clamp(device.slotCount, 0, kMaxChannels); ++i) out.gains[i] = g;
        return;
    }

    const float DF = s.dopplerFactor * context.dopplerFactor;
    if (DF == 0.0f) {
        out.pitch = s.pitch;
    } else {
        const float SS = context.speedOfSound * context.dopplerVelocity;
        const float limit = SS / DF;
        // Keeps the denominator above zero: with SS = 340 and DF = 1 a speed of 400 is held at
        // 339, which leaves 1.
        auto bound = [limit](float v) { return v >= limit ? limit - 1.0f : v <= -limit ? 1.0f - limit : v; };
        // vs is positive when the source nears the listener and raises the pitch: 34 at SS = 340
        // and DF = 1 gives 340 / 306, about 1.11. vl is positive when the listener moves away, and
        // lowers it.
        const float vs = bound(Dot(toListener, V));
        const float vl = bound(Dot(toListener, L));
        const float denominator = SS - DF * vs;
        out.pitch = denominator != 0.0f ? s.pitch * (SS - DF * vl) / denominator : s.pitch;
    }

    // Inside the reference distance x and z stay short of unit length, so h drops below 1 and the
    // sound spreads over the slots: 1 to the right with reference 2 gives h = 0.5. Straight
    // overhead h is 0.
    const float m = std::max(dist, s.referenceDistance);
    float x = 0.0f, z = 0.0f;
    if (m > 0.0f) {
        x = P.x / m;
        z = P.z / m;
    }
    const float h = std::min(std::sqrt(x * x + z * z), 1.0f);
    PanGains(device, Mixer_PanPosition(x, z), h, g, out.gains);
}

// One pass: collects the playing sources this device's mask admits, resamples each into scratch,
// adds it to the mix buffer and converts the sum into out. The context's lock is held throughout.
// With no current context, or a format without channels, out is left untouched, so a caller that
// plays the block must clear it first.
void MixData(ALCdevice_struct* device, void* out, uint32_t N) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || device == nullptr || out == nullptr) return;

    g_mix.active.clear();
    uint32_t widest = 1;
    for (auto& s : c->sources) {
        if (s->state != AL_PLAYING || s->currentBuffer == nullptr || (s->listenerMask & device->listenerMask) == 0)
            continue;
        g_mix.active.push_back(s.get());
        widest = std::max(widest, FormatChannelCount(s->currentBuffer->format));
    }
    const uint32_t D = FormatChannelCount(device->format);
    const uint32_t deviceBytes = FormatBytesPerSample(device->format);
    if (D == 0) return;
    Grow(g_mix.mixBuffer, static_cast<std::size_t>(D) * N);
    Grow(g_mix.scratch, static_cast<std::size_t>(widest) * N);
    std::fill(g_mix.mixBuffer.begin(), g_mix.mixBuffer.begin() + static_cast<std::ptrdiff_t>(D) * N, 0.0f);

    for (ALsource* s : g_mix.active) {
        const ALbuffer* b = s->currentBuffer;
        const uint32_t S = FormatChannelCount(b->format);
        const uint32_t bytes = FormatBytesPerSample(b->format);
        uint32_t start = 0;
        uint32_t count = N;
        s->delayedFrames = 0;
        const int64_t mixTime = g_mix.mixTime.load(std::memory_order_relaxed);
        // Only a source still at its first frame can start inside the block, and only once a pass
        // has left a time to measure from.
        if (s->readPosition == 0 && mixTime > 0) {
            const int64_t d = (s->startTime - mixTime) * static_cast<int64_t>(b->frequency) / 1000000;
            if (d > 0 && d < static_cast<int64_t>(N)) {
                start = static_cast<uint32_t>(d);
                count = N - start;
                // AdvanceSources moves this source by these frames and not by N, as the front of
                // the block holds none of it.
                s->delayedFrames = static_cast<int32_t>(count);
            }
        }
        int32_t ramp = static_cast<int32_t>(count);
        if (s->paramsDirty) {
            s->mixedGain = s->gain;
            ComputeSourceParams(*s, *c, *device, s->gain, s->params);
            s->paramsDirty = false;
            // params were just computed from the current settings, so there is no older gain to
            // fade from and the new one applies at once.
            ramp = 0;
        }
        ALparams fresh;
        // alListener3f and the like do not mark the sources dirty, so the parameters are worked
        // out again in each pass.
        ComputeSourceParams(*s, *c, *device, s->gain, fresh);
        const Resampler resample = Mixer_FindResampler(S, bytes);
        if (resample == nullptr) {
            DebugConsole().Output("no mixing function for %d source channels %d source bytes\n", static_cast<int>(S),
                                  static_cast<int>(bytes));
            continue;
        }
        const int32_t produced = resample(g_mix.scratch.data(), static_cast<int32_t>(count), b, *s, *device);
        const int32_t m = std::min(produced, static_cast<int32_t>(count));
        MixWithGainRamp(static_cast<int32_t>(S), g_mix.scratch.data(), static_cast<int32_t>(D),
                        g_mix.mixBuffer.data() + static_cast<std::size_t>(start) * D, s->params.gains, fresh.gains,
                        ramp, 0, m);
        s->params = fresh;
        s->mixedGain = s->gain;
    }
    ConvertOut(g_mix.mixBuffer.data(), out, D * N, deviceBytes);
    g_mix.mixTime.store(Timing_Time(), std::memory_order_relaxed);
}

// Moves the playing sources on by one block. It must follow MixData with the same N: MixData reads
// the positions without moving them, and its delayedFrames tells how much of the block a late
// starter used. Sources that the device's mask kept out of the mix move on as well.
void AdvanceSources(ALCdevice_struct* device, uint32_t N) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || device == nullptr) return;
    for (auto& sp : c->sources) {
        ALsource& s = *sp;
        if (s.state != AL_PLAYING || s.currentBuffer == nullptr) continue;
        const uint64_t count = s.delayedFrames > 0 ? static_cast<uint64_t>(s.delayedFrames) : N;
        const uint64_t step = Mixer_SourceStep(*s.currentBuffer, s.pitch, device->frequency);
        // 64 bits: at high pitch step × count passes 32 bits.
        const uint64_t total = static_cast<uint64_t>(s.fraction) + step * count;
        // At step 8192 a block of 1024 frames is 8388608 units, or 512 source frames.
        uint64_t p = s.readPosition + (total >> kFractionBits);
        s.fraction = static_cast<uint32_t>(total & kFractionMask);
        while (s.currentBuffer != nullptr && p >= s.currentBuffer->frames) {
            ALbuffer* b = s.currentBuffer;
            if (s.looping && b->frames > 0) {
                p = WrapLoop(p, *b);
            } else if (s.queueHead != nullptr) {
                // The overshoot carries into the next buffer, and a short buffer may be passed
                // whole, so the loop tests again.
                p -= b->frames;
                s.currentBuffer = b->queueNext;
                ++s.buffersProcessed;
                if (s.currentBuffer == nullptr) {
                    p = 0;
                    s.state = AL_STOPPED;
                }
            } else {
                // A source outside a queue keeps its buffer and goes back to frame 0, while a
                // queue that has run out leaves currentBuffer null.
                p = 0;
                s.state = AL_STOPPED;
                break;
            }
        }
        s.readPosition = static_cast<uint32_t>(p);
    }
}
