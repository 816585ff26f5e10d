// Ogg Vorbis decoding over the integer decoder's vorbisfile interface: one
// decoder per stream, reading either a sound's compressed bytes in memory or
// a streamed file. A decoder belongs to one thread at a time.
#pragma once

#include <tremor/ivorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct CAudioSound;

// Bytes of decoded PCM per fill of a streaming channel, and per half of its
// decode block.
inline constexpr int32_t kOggHalfBytes = 16384;

class OggDecoder {
  public:
    OggDecoder() = default;
    ~OggDecoder() { Close(); }
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // 0, or the decoder's error code. The bytes must outlive the decoder's
    // open state.
    int OpenMemory(const uint8_t* data, size_t length);
    // 0, or the decoder's error code; fileMissing tells a file that did not
    // open from a stream that did not decode.
    int OpenFile(const std::string& path, bool& fileMissing);
    bool IsOpen() const { return m_open; }
    void Close();

    int Channels();
    int Rate();
    // Frames of the whole stream, or a negative decoder error.
    int64_t PcmTotal();
    // 16-bit little-endian interleaved PCM: bytes read, 0 at the end of the
    // stream, or a negative decoder error.
    long Read(uint8_t* out, int bytes);
    int RawSeek(int64_t position);
    int TimeSeek(int64_t milliseconds);
    int PcmSeek(int64_t frame);
    int64_t PcmTell();

  private:
    struct Memory {
        const uint8_t* data = nullptr;
        size_t length = 0;
        size_t position = 0;
    };
    static size_t MemRead(void* out, size_t size, size_t count, void* source);
    static int MemSeek(void* source, ogg_int64_t offset, int origin);
    static int MemClose(void* source);
    static long MemTell(void* source);

    OggVorbis_File m_file{};
    Memory m_memory;
    bool m_open = false;
};

// The Ogg bytes of a sound held in memory (inside its data entry); false when
// the sound has none or its entry is damaged.
bool Audio_CompressedBytes(const CAudioSound& sound, const uint8_t*& data, size_t& length);
// Opens a compressed sound: its streamed file (the resolved path) or its
// bytes in memory. 0, or the decoder's error code (OV_EREAD when neither).
int Audio_OpenOggSound(OggDecoder& decoder, const CAudioSound& sound, bool& fileMissing);

// Decodes a whole compressed sound into a new mixer buffer that owns its
// samples; 0 when it cannot.
uint32_t DecompressOgg(const CAudioSound& sound);
// Fills the sound's length, rate, channels and total frames from its stream.
void Audio_ReadOggInfo(CAudioSound& sound);
// Finds a streamed sound's file in the game's folder on first use; false
// when it is not there.
bool Audio_ResolveStreamPath(CAudioSound& sound);
