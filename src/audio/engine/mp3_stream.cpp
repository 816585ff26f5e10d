/*
 * Decodes an MP3 file to 16-bit samples with mpg123 and streams them through four buffers on one
 * mixer source. Open settles the sample format, Play fills the buffers and starts a worker, and
 * the worker refills what the source has finished until the data runs out or it is told to quit.
 * Both threads share the decoder, the source and the state flags under m_mutex. Play, Stop and the
 * destructor join the worker first, and must do so without holding that mutex.
 */
#include "audio/engine/mp3_stream.h"

#include <mpg123.h>

#include <chrono>

#include "audio/engine/ogg_channel.h"
#include "audio/mixer/al_api.h"

namespace {

// The sampling rates MP3 audio can have. Open clears mpg123's format table, so a rate left out
// here would not be accepted at its native value.
constexpr long kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// How long the worker sleeps between passes: far below one buffer's length.
constexpr uint32_t kPassMilliseconds = 10;

struct DecoderDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

// Sets up the decoder in a scoped owner, so each early return closes it; only a fully checked
// decoder passes to the stream, whose destructor then frees it.
std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& path, std::string* error) {
    int code = MPG123_OK;
    std::unique_ptr<mpg123_handle, DecoderDeleter> decoder(mpg123_new(nullptr, &code));
    if (!decoder) {
        *error = mpg123_plain_strerror(code);
        return nullptr;
    }
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate in signed 16 bits, mono or stereo as the file is: the
    // format the mixer's buffers take.
    mpg123_format_none(decoder.get());
    for (long rate : kRates) mpg123_format(decoder.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(decoder.get(), path.c_str()) != MPG123_OK ||
        mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK) {
        *error = mpg123_strerror(decoder.get());
        return nullptr;
    }
    if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0) {
        *error = "unsupported sample format";
        return nullptr;
    }
    // The format stays as it is for the rest of the file.
    mpg123_format_none(decoder.get());
    // Only the format just read is allowed from here on, because Fill sizes its frames and labels
    // its buffers from m_channels and m_rate.
    mpg123_format(decoder.get(), rate, channels, MPG123_ENC_SIGNED_16);
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream());
    stream->m_decoder = decoder.release();
    stream->m_rate = static_cast<int32_t>(rate);
    stream->m_channels = channels;
    return stream;
}

// The worker goes first because it uses everything freed below. The source is deleted before its
// buffers, since a buffer still attached to a source cannot be deleted, and m_blocks outlives both
// as a member.
Mp3Stream::~Mp3Stream() {
    EndWorker();
    if (m_hasMixer) {
        Ogg_StopSource(m_source);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(kBufferCount, m_buffers);
        (void)alGetError();
    }
    DecoderDeleter{}(m_decoder);
}

// Raises the flag under the lock but joins outside it: the worker needs m_mutex to see the flag,
// so joining with it held would deadlock. A worker that ended by itself is joined here too. The
// flag is cleared so that the next worker does not quit at once.
void Mp3Stream::EndWorker() {
    if (!m_thread) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_thread->Join();
    m_thread.reset();
    m_quit = false;
}

void Mp3Stream::Rewind() {
    mpg123_seek(m_decoder, 0, SEEK_SET);
    m_ended = false;
}

// Decodes until the block is full or the data ends. A stereo block holds 4096 x 4 = 16384 bytes, a
// mono one 8192. When looping, the end of the file rewinds in mid-block, so a short file may
// repeat several times within one buffer.
int32_t Mp3Stream::Fill(int32_t slot) {
    const size_t frameBytes = static_cast<size_t>(m_channels) * 2;
    const size_t capacity = kBufferFrames * frameBytes;
    uint8_t* out = m_blocks.get() + static_cast<size_t>(slot) * capacity;
    size_t bytes = 0;
    bool rewound = false;
    while (bytes < capacity && !m_ended) {
        size_t got = 0;
        const int code = mpg123_read(m_decoder, out + bytes, capacity - bytes, &got);
        bytes += got;
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT) {
            // Success without any bytes counts as the end, otherwise this loop could spin forever.
            if (got == 0 && code == MPG123_OK) m_ended = true;
            continue;
        }
        // The end of the file, or a damaged frame that ends the music.
        if (code == MPG123_DONE && m_repeat && !(rewound && bytes == 0)) {
            Rewind();
            rewound = true;
            continue;
        }
        m_ended = true;
    }
    // The mixer takes whole frames only, so a trailing partial frame is dropped.
    bytes -= bytes % frameBytes;
    if (bytes == 0) return 0;
    alBufferData(m_buffers[slot], m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, out,
                 static_cast<int32_t>(bytes), m_rate);
    return static_cast<int32_t>(bytes);
}

bool Mp3Stream::Play(bool repeat) {
    EndWorker();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Mixer objects are made on the first Play and kept for later ones. If the buffers fail, the
    // source is deleted and m_hasMixer stays false, so another Play tries again.
    if (!m_hasMixer) {
        (void)alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != 0) return false;
        alGenBuffers(kBufferCount, m_buffers);
        if (alGetError() != 0) {
            alDeleteSources(1, &m_source);
            return false;
        }
        m_hasMixer = true;
        // Four bytes a frame is the stereo size; mono uses half of it.
        m_blocks = std::make_unique<uint8_t[]>(static_cast<size_t>(kBufferCount) * kBufferFrames * 4);
        // Music plays at the listener: centred, with no distance attenuation.
        alSourcei(m_source, AL_SOURCE_RELATIVE, 1);
        alSource3f(m_source, AL_POSITION, 0, 0, 0);
        alSourcef(m_source, AL_GAIN, m_gain);
    }
    Ogg_StopSource(m_source);
    if (m_ended) Rewind();
    m_repeat = repeat;
    m_paused = false;
    int32_t queued = 0;
    // Short music fills fewer buffers: 10000 decoded frames without repeat give 4096, 4096 and
    // 1808, then 0, so three are queued.
    for (int32_t i = 0; i < kBufferCount; ++i) {
        if (Fill(i) == 0) break;
        ++queued;
    }
    if (queued > 0) alSourceQueueBuffers(m_source, queued, m_buffers);
    alSourcePlay(m_source);
    m_playing = queued > 0;
    if (alGetError() != 0) return false;
    if (!m_playing) return true;
    // The lock is still held, so the worker's first pass waits until Play returns.
    m_thread = std::make_unique<Thread>();
    if (!m_thread->Start(Proc, this, "Mp3Thread", kThreadPriorityTimeCritical)) {
        m_thread.reset();
        return false;
    }
    return true;
}

uint32_t Mp3Stream::Proc(Thread* thread) {
    static_cast<Mp3Stream*>(thread->Argument())->Run();
    return 0;
}

void Mp3Stream::Run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit || !m_playing) return;
            Service();
        }
        ThreadSleep(kPassMilliseconds);
    }
}

// Buffers come back one at a time and are matched to their slot by id. One that cannot be refilled
// stays off the queue, so the queue drains once the decoder has ended.
void Mp3Stream::Service() {
    int32_t processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t id = 0;
        alSourceUnqueueBuffers(m_source, 1, &id);
        int32_t slot = 0;
        while (slot < kBufferCount && m_buffers[slot] != id) ++slot;
        if (slot < kBufferCount && !m_ended && Fill(slot) > 0) alSourceQueueBuffers(m_source, 1, &id);
    }
    int32_t state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A paused source is not stopped, so the worker keeps running through a pause.
    if (state != static_cast<int32_t>(AL_STOPPED)) return;
    int32_t queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // A source that ran dry while data remains was starved: it starts again.
    if (queued > 0)
        alSourcePlay(m_source);
    else
        m_playing = false;
}

void Mp3Stream::Pause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_playing || m_paused) return;
    m_paused = true;
    alSourcePause(m_source);
}

void Mp3Stream::Resume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_paused) return;
    m_paused = false;
    alSourcePlay(m_source);
}

void Mp3Stream::Stop() {
    EndWorker();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasMixer) Ogg_StopSource(m_source);
    m_playing = m_paused = false;
    Rewind();
}

// Negative gain becomes 0. The value is kept even before the source exists, and Play applies it on
// creation.
void Mp3Stream::SetGain(float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasMixer) alSourcef(m_source, AL_GAIN, gain < 0 ? 0 : gain);
    m_gain = gain < 0 ? 0 : gain;
}

const char* Mp3Stream::Mode() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tested first because m_playing stays true during a pause.
    if (m_paused) return "paused";
    return m_playing ? "playing" : "stopped";
}
