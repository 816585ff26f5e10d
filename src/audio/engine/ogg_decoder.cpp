/*
 * Wraps the Vorbis decoder library for sounds held in memory or streamed from a file, and builds
 * on it the whole-sound decode and the reading of a sound's format and length. Audio_OpenOggSound
 * picks the kind of source, and a streamed sound needs its path resolved before that. The memory
 * callbacks behave like their stdio counterparts, so the library reads both kinds the same way. On
 * a decoder that is not open, reads and seeks answer OV_EINVAL.
 */
#include "audio/engine/ogg_decoder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"
#include "platform/memory_manager.h"
#include "platform/program_paths.h"

// Works like fread and returns whole items, though the position also moves past a partial one:
// with 10 bytes left, 3 items of 4 bytes copy 10 bytes and return 2. A product that overflows is
// taken as a request for all that is left.
size_t OggDecoder::MemRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    if (size == 0) return 0;
    const size_t left = m->length - m->position;
    size_t bytes = size * count;
    if (count != 0 && bytes / count != size) bytes = left;
    if (bytes > left) bytes = left;
    if (bytes > 0) std::memcpy(out, m->data + m->position, bytes);
    m->position += bytes;
    return bytes / size;
}

// The end itself is a valid target. With a length of 100, SEEK_END and -10 give 90; a target of
// 101 fails but leaves the position at 100, while a negative target leaves it unchanged.
int OggDecoder::MemSeek(void* source, ogg_int64_t offset, int origin) {
    auto* m = static_cast<Memory*>(source);
    int64_t target = 0;
    switch (origin) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<int64_t>(m->position) + offset;
            break;
        case SEEK_END:
            target = static_cast<int64_t>(m->length) + offset;
            break;
        default:
            return -1;
    }
    if (target < 0) return -1;
    if (static_cast<uint64_t>(target) > m->length) {
        m->position = m->length;
        return -1;
    }
    m->position = static_cast<size_t>(target);
    return 0;
}

// Nothing to release: the bytes belong to whoever called OpenMemory.
int OggDecoder::MemClose(void*) { return 0; }

long OggDecoder::MemTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->position); }

int OggDecoder::OpenMemory(const uint8_t* data, size_t length) {
    Close();
    // The library keeps a pointer to this member and reads the caller's bytes through it, so those
    // bytes must outlive the open stream.
    m_memory = Memory{data, length, 0};
    const ov_callbacks callbacks{MemRead, MemSeek, MemClose, MemTell};
    const int error = ov_open_callbacks(&m_memory, &m_file, nullptr, 0, callbacks);
    m_open = error == 0;
    return error;
}

int OggDecoder::OpenFile(const std::string& path, bool& fileMissing) {
    Close();
    fileMissing = false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fileMissing = true;
        return OV_EREAD;
    }
    // On success the decoder owns the file and closes it with the stream.
    const int error = ov_open(file, &m_file, nullptr, 0);
    // After a failed open the file still belongs to the caller, so it is closed here.
    if (error != 0) {
        std::fclose(file);
        return error;
    }
    m_open = true;
    return 0;
}

void OggDecoder::Close() {
    if (m_open) ov_clear(&m_file);
    m_open = false;
}

int OggDecoder::Channels() {
    // The -1 asks for the logical stream now being decoded. A closed decoder gives 0, which
    // SOggChannel::Open treats as a failure.
    const vorbis_info* info = m_open ? ov_info(&m_file, -1) : nullptr;
    return info ? info->channels : 0;
}

int OggDecoder::Rate() {
    const vorbis_info* info = m_open ? ov_info(&m_file, -1) : nullptr;
    return info ? static_cast<int>(info->rate) : 0;
}

int64_t OggDecoder::PcmTotal() { return m_open ? ov_pcm_total(&m_file, -1) : OV_EINVAL; }

long OggDecoder::Read(uint8_t* out, int bytes) {
    // Negative, so that callers see an error and not the 0 that means end of stream.
    if (!m_open) return OV_EINVAL;
    int section = 0;
    return ov_read(&m_file, reinterpret_cast<char*>(out), bytes, &section);
}

// The three seeks differ in unit: bytes of the compressed stream here, then milliseconds, then
// sample frames.
int OggDecoder::RawSeek(int64_t position) { return m_open ? ov_raw_seek(&m_file, position) : OV_EINVAL; }
int OggDecoder::TimeSeek(int64_t milliseconds) { return m_open ? ov_time_seek(&m_file, milliseconds) : OV_EINVAL; }
int OggDecoder::PcmSeek(int64_t frame) { return m_open ? ov_pcm_seek(&m_file, frame) : OV_EINVAL; }
int64_t OggDecoder::PcmTell() { return m_open ? ov_pcm_tell(&m_file) : OV_EINVAL; }

// The data starts with a 4-byte length, followed by the Ogg bytes. With a limit of 104, a declared
// length of 1 to 100 passes and 101 is refused; checking for 4 bytes first keeps the subtraction
// from wrapping. The result points into the sound's own data.
bool Audio_CompressedBytes(const CAudioSound& sound, const uint8_t*& data, size_t& length) {
    if (!sound.audioData || sound.audioDataLimit < 4) return false;
    uint32_t declared = 0;
    std::memcpy(&declared, sound.audioData, 4);
    if (declared == 0 || declared > sound.audioDataLimit - 4) return false;
    data = sound.audioData + 4;
    length = declared;
    return true;
}

int Audio_OpenOggSound(OggDecoder& decoder, const CAudioSound& sound, bool& fileMissing) {
    fileMissing = false;
    if (sound.streamedFromFile) return decoder.OpenFile(sound.resolvedPath, fileMissing);
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (!Audio_CompressedBytes(sound, data, length)) return OV_EREAD;
    return decoder.OpenMemory(data, length);
}

bool Audio_ResolveStreamPath(CAudioSound& sound) {
    if (!sound.resolvedPath.empty()) return true;
    std::string path = GetGameDirectory() + sound.fileName;
    if (path.size() > 1024) return false;
    std::error_code error;
    // The error_code form reports a failure as false instead of throwing. A failed lookup is not
    // remembered, so the next call tries again.
    if (!std::filesystem::is_regular_file(path, error)) {
        Audio_Log("can't find file for %s at %s\n", sound.fileName.c_str(), path.c_str());
        return false;
    }
    sound.resolvedPath = std::move(path);
    return true;
}

uint32_t DecompressOgg(const CAudioSound& sound) {
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (!Audio_CompressedBytes(sound, data, length)) return 0;
    Audio_Log("Decoding ogg %s ...\n", sound.fileName.c_str());
    OggDecoder decoder;
    if (const int error = decoder.OpenMemory(data, length); error != 0) {
        Audio_Log("Error %d opening ogg stream for %s\n", error, sound.fileName.c_str());
        return 0;
    }
    const int channels = decoder.Channels();
    const uint32_t format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const int64_t frames = decoder.PcmTotal();
    const int64_t frameBytes = channels == 1 ? 2 : 4;
    // A size the mixer cannot describe, or a stream with no length, is
    // refused like a failed allocation.
    const int64_t size = frames > 0 ? frames * frameBytes : 0;
    // The size is later passed as a signed 32-bit number, hence the upper limit. Two seconds of
    // stereo at 44,100 Hz are 88,200 frames, or 352,800 bytes.
    uint8_t* block = size > 0 && size <= 0x7fffffff
                         ? static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(size), __FILE__, __LINE__, false))
                         : nullptr;
    if (!block) {
        Audio_Log("ERROR: failed to allocate buffer of %d bytes for sound %s\n", static_cast<int>(size),
                  sound.fileName.c_str());
        return 0;
    }
    int64_t decoded = 0;
    while (decoded < size) {
        // Capped by what remains, so a stream that yields more than its stated length cannot write
        // past the block.
        const int64_t want = size - decoded < 65536 ? size - decoded : 65536;
        const long got = decoder.Read(block + decoded, static_cast<int>(want));
        if (got < 0) {
            Audio_Log("ov_read error: %d\n", static_cast<int>(got));
            break;
        }
        if (got == 0) break;
        decoded += got;
    }
    if (decoded != size)
        Audio_Log("Ogg unexpected decompressed size: %d (expected: %d)\n", static_cast<int>(decoded),
                  static_cast<int>(size));
    // Only whole frames go to the mixer, which refuses a partial one.
    decoded -= decoded % frameBytes;
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0 || decoded == 0) {
        MemFree(block);
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        return 0;
    }
    alBufferData(buffer, format, block, static_cast<int32_t>(decoded), decoder.Rate());
    if (Audio_CheckError("DecompressOgg: alBufferData") != 0) {
        MemFree(block);
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Hands the block over to the buffer, so it is not freed here; the failure paths above, which
    // come before this, free it themselves.
    alBufferOwnData(buffer);
    return buffer;
}

// When the sound cannot be opened, its fields keep their earlier values.
void Audio_ReadOggInfo(CAudioSound& sound) {
    if (sound.streamedFromFile && !Audio_ResolveStreamPath(sound)) return;
    OggDecoder decoder;
    bool missing = false;
    if (Audio_OpenOggSound(decoder, sound, missing) != 0) {
        if (missing) Audio_Log("Could not open Ogg file %s\n", sound.resolvedPath.c_str());
        return;
    }
    const int rate = decoder.Rate();
    const int64_t total = decoder.PcmTotal();
    sound.sampleRate = rate;
    sound.channels = decoder.Channels();
    // A negative total is an error code, stored as 0 frames. The length is in seconds: 88,200
    // frames at 44,100 Hz give 2.0.
    sound.totalFrames = total > 0 ? total : 0;
    sound.length = total > 0 && rate > 0 ? static_cast<float>(total) / static_cast<float>(rate) : 0.0f;
}
