/*
 * Turns a WAV image in memory into a mixer buffer, returning 0 for anything it cannot use. It
 * walks the chunks, takes the format from "fmt " and stops at the first "data", which must come
 * later. Only uncompressed mono or stereo at 8 or 16 bits is accepted.
 */
#include <cstring>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/sound_hardware.h"
#include "audio/mixer/al_api.h"
#include "platform/memory_manager.h"

namespace {

// Copying the bytes avoids an unaligned read, since chunks may start at any address.
uint32_t U32(const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t U16(const uint8_t* p) {
    uint16_t v = 0;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

uint32_t WAV_CreateBuffer(const uint8_t* data, uint32_t size) { return WAV_CreateBufferEx(data, size, false); }

uint32_t WAV_CreateBufferEx(const uint8_t* data, uint32_t size, bool copy) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return 0;
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* body = nullptr;
    uint32_t bodyLength = 0;
    // The position never passes size, so the unsigned subtraction cannot wrap.
    for (uint32_t at = 12; size - at >= 8;) {
        const uint8_t* chunk = data + at;
        const uint32_t length = U32(chunk + 4);
        at += 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return 0;
            // A data length past the end of the image is a damaged file: it
            // is refused rather than read beyond the image.
            if (length > size - at) return 0;
            body = data + at;
            bodyLength = length;
            break;
        }
        if (length > size - at) return 0;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return 0;
            if (U16(data + at) != 1) return 0;
            channels = U16(data + at + 2);
            rate = U32(data + at + 4);
            bits = U16(data + at + 14);
            haveFormat = true;
        }
        at += length;
        // Chunks are padded to even lengths: one of 5 bytes takes up 6. The pad may be absent at
        // the end of the image.
        if ((length & 1) != 0 && at < size) ++at;
    }
    if (!body) return 0;
    uint32_t format = 0;
    if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
    // The mixer takes both values as signed 32-bit numbers.
    if (format == 0 || rate == 0 || rate > 0x7fffffffu || bodyLength > 0x7fffffffu) return 0;
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != 0) return 0;
    const void* samples = body;
    if (copy) {
        // At least one byte is requested, so empty data still gets a block.
        void* owned = MemAlloc(bodyLength > 0 ? bodyLength : 1, __FILE__, __LINE__, false);
        std::memcpy(owned, body, bodyLength);
        samples = owned;
    }
    alBufferData(buffer, format, samples, static_cast<int32_t>(bodyLength), static_cast<int32_t>(rate));
    if (alGetError() != 0) {
        // Ownership passes to the buffer only after success, so the copy is freed here.
        if (copy) MemFree(const_cast<void*>(samples));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    if (copy) alBufferOwnData(buffer);
    return buffer;
}
