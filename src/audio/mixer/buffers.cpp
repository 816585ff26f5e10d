// Buffers: records pointing at caller-owned (or, when told, owned) sample
// data, looked up by id in the current context.
#include <algorithm>
#include <cstring>

#include "audio/mixer/al_api.h"
#include "audio/mixer/mixer_internal.h"
#include "platform/memory_manager.h"

// Gives the width of one channel's sample, not of a whole frame: AL_FORMAT_STEREO16 gives 2,
// though its frame is 4 bytes. An unknown format gives 0, so a caller must rule that out before
// dividing by a product of this.
uint32_t FormatBytesPerSample(uint32_t format) {
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_QUAD8_LOKI:
            return 1;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_QUAD16_LOKI:
            return 2;
        case AL_FORMAT_QUAD32:
        case AL_FORMAT_51CHN32:
        case AL_FORMAT_61CHN32:
        case AL_FORMAT_71CHN32:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_STEREO_FLOAT32:
            return 4;
        case AL_FORMAT_MONO_DOUBLE:
        case AL_FORMAT_STEREO_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

// The low-frequency channel counts too, so the 5.1 formats give 6. As with the sample width, 0
// marks an unknown format.
uint32_t FormatChannelCount(uint32_t format) {
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_MONO_DOUBLE:
            return 1;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_STEREO_DOUBLE:
            return 2;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
        case AL_FORMAT_QUAD8_LOKI:
        case AL_FORMAT_QUAD16_LOKI:
            return 4;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return 6;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return 7;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return 8;
        default:
            return 0;
    }
}

// Runs when the context's list drops the buffer. Owned data goes back through MemFree, so it must
// have come from the matching allocator; other data is left to the caller.
ALbuffer::~ALbuffer() {
    if ((flags & kBufferOwnsData) != 0 && data != nullptr) MemFree(const_cast<void*>(data));
}

// A linear search that takes no lock itself: the caller must hold the context's lock, and may use
// the pointer only until the buffer is deleted.
ALbuffer* Mixer_FindBuffer(ALCcontext& context, uint32_t id) {
    for (auto& b : context.buffers)
        if (b->id == id) return b.get();
    return nullptr;
}

// Ids count up from 1 and are not handed out again after a deletion, so a stale id does not reach
// a newer buffer. A new buffer has no data and format 0 until alBufferData fills it. Without a
// context or an id array nothing happens and no error is set.
void alGenBuffers(int32_t n, uint32_t* ids) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        auto b = std::make_unique<ALbuffer>();
        b->id = c->nextBufferId++;
        ids[i] = b->id;
        c->buffers.push_back(std::move(b));
    }
}

namespace {
// Whether any source, live or deleted (a deleted one comes back as it was),
// still plays or queues the buffer.
bool BufferInUse(const ALCcontext& c, const ALbuffer* b) {
    // The playing buffer is tested apart from the queue, so a source that holds it only through
    // currentBuffer still counts.
    auto holds = [b](const std::unique_ptr<ALsource>& s) {
        if (s->currentBuffer == b) return true;
        for (const ALbuffer* q = s->queueHead; q != nullptr; q = q->queueNext)
            if (q == b) return true;
        return false;
    };
    return std::any_of(c.sources.begin(), c.sources.end(), holds) ||
           std::any_of(c.freeSources.begin(), c.freeSources.end(), holds);
}
}  // namespace

// Each id is judged on its own: a refused buffer sets the error, but the rest are still deleted.
// Unknown ids are skipped silently, so with {3, 3} the first entry deletes buffer 3 and the second
// does nothing.
void alDeleteBuffers(int32_t n, const uint32_t* ids) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr || ids == nullptr || n < 1) return;
    for (int32_t i = 0; i < n; ++i) {
        auto it = std::find_if(c->buffers.begin(), c->buffers.end(), [&](auto& b) { return b->id == ids[i]; });
        if (it == c->buffers.end()) continue;
        // Freeing a buffer a source still reads would leave the mixing
        // thread reading freed memory: such a buffer stays.
        if (BufferInUse(*c, it->get())) {
            AL_SetError(AL_INVALID_VALUE);
            continue;
        }
        // Destroys the record and any data it owns. The list holds pointers, so the other buffers
        // keep their addresses and their creation order.
        c->buffers.erase(it);
    }
}

// Stores the pointer without copying the samples, so data the buffer doesn't own must outlive its
// use here. Every check comes before the first change: a failed call leaves the buffer as it was.
void alBufferData(uint32_t id, uint32_t format, const void* data, int32_t size, int32_t frequency) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    ALbuffer* b = Mixer_FindBuffer(*c, id);
    if (b == nullptr) return AL_SetError(AL_INVALID_NAME);
    if (size < 1) return AL_SetError(AL_INVALID_VALUE);
    // Accepts only mono and stereo, although the format helpers know wider layouts. This also
    // keeps frameSize above zero for the remainder and division below.
    switch (format) {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_MONO_FLOAT32:
        case AL_FORMAT_STEREO_FLOAT32:
        case AL_FORMAT_MONO_DOUBLE:
        case AL_FORMAT_STEREO_DOUBLE:
            break;
        default:
            return AL_SetError(AL_INVALID_ENUM);
    }
    // For AL_FORMAT_STEREO16 a frame is 2 * 2 = 4 bytes: 4096 bytes make 1024 frames, while 4098
    // leave a remainder of 2 and are refused.
    const uint32_t frameSize = FormatBytesPerSample(format) * FormatChannelCount(format);
    const auto bytes = static_cast<uint32_t>(size);
    if (bytes % frameSize != 0) return AL_SetError(AL_INVALID_VALUE);
    // Replacing owned data must not leak it.
    if ((b->flags & kBufferOwnsData) != 0 && b->data != nullptr && b->data != data) MemFree(const_cast<void*>(b->data));
    // The same pointer passed again was not freed above, since the buffer goes on using it. The
    // ownership flag stays set, so new data given to an owning buffer is owned as well.
    b->data = data;
    b->size = b->sizeCopy = bytes;
    b->format = b->formatCopy = format;
    b->frequency = frequency;
    b->frameSize = frameSize;
    b->loopStart = 0;
    b->frames = bytes / frameSize;
}

// On failure the caller's value is left untouched. AL_BITS is per channel, so 16-bit stereo gives
// 16; a buffer not yet filled gives 0 for all four parameters.
void alGetBufferi(uint32_t id, uint32_t parameter, int32_t* value) {
    CurrentContextLock held;
    ALCcontext* c = held.context();
    if (c == nullptr) return;
    if (value == nullptr) return AL_SetError(AL_INVALID_VALUE);
    ALbuffer* b = Mixer_FindBuffer(*c, id);
    if (b == nullptr) return AL_SetError(AL_INVALID_NAME);
    switch (parameter) {
        case AL_FREQUENCY:
            *value = b->frequency;
            break;
        case AL_BITS:
            *value = static_cast<int32_t>(FormatBytesPerSample(b->format) * 8);
            break;
        case AL_CHANNELS:
            *value = static_cast<int32_t>(FormatChannelCount(b->format));
            break;
        case AL_SIZE:
            *value = static_cast<int32_t>(b->size);
            break;
        default:
            AL_SetError(AL_INVALID_ENUM);
            break;
    }
}

// An unknown id is an ordinary answer here and sets no error.
bool alIsBuffer(uint32_t id) {
    if (id == 0) return false;
    CurrentContextLock held;
    return held.context() != nullptr && Mixer_FindBuffer(*held.context(), id) != nullptr;
}

// From now on the mixer frees the data, either when alBufferData replaces it or when the buffer is
// destroyed, so the caller must not free it. An unknown id is ignored without an error.
void alBufferOwnData(uint32_t id) {
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    if (ALbuffer* b = Mixer_FindBuffer(*held.context(), id)) b->flags |= kBufferOwnsData;
}

void alBufferSetName(uint32_t id, const char* name) {
    if (id == 0 || name == nullptr) return;
    CurrentContextLock held;
    if (held.context() == nullptr) return;
    // The engines set the name on every play: an unchanged name is kept.
    if (ALbuffer* b = Mixer_FindBuffer(*held.context(), id); b != nullptr && b->name != name) b->name = name;
}

// The count is in samples, not frames: stereo input needs twice its frame count. An unsupported
// width returns with the output unwritten.
void ConvertSamplesToFloat(float* out, const void* in, uint32_t bytesPerSample, uint32_t count) {
    if (in == nullptr || out == nullptr) return;
    const auto* p = static_cast<const unsigned char*>(in);
    for (uint32_t i = 0; i < count; ++i) {
        switch (bytesPerSample) {
            case 1: {
                // 8-bit samples are unsigned around 128. Each side has its own divisor so that
                // both ends are exact: 0 gives -1.0, 128 gives 0.0 and 255 gives 127 / 127 = 1.0.
                const int b = p[i];
                out[i] = b < 128 ? static_cast<float>(b - 128) / 128.0f : static_cast<float>(b - 128) / 127.0f;
                break;
            }
            case 2: {
                int16_t s;
                // Copied bytewise because the input need not be aligned for its sample type.
                std::memcpy(&s, p + 2 * i, 2);
                out[i] = s < 0 ? static_cast<float>(s) / 32768.0f : static_cast<float>(s) / 32767.0f;
                break;
            }
            case 4:
                // Four-byte samples are taken as floats already and copied without scaling or
                // clamping.
                std::memcpy(out + i, p + 4 * i, 4);
                break;
            case 8: {
                double d;
                std::memcpy(&d, p + 8 * i, 8);
                out[i] = static_cast<float>(d);
                break;
            }
            default:
                return;
        }
    }
}
