/*
 * Streams Ogg sounds onto mixer sources from a worker thread, two buffers at a time. The main
 * thread leaves a request under the owner's mutex, and Ogg_TakeRequests copies it out for the
 * worker. Start and Seek both empty into Prime, which fills the buffers; Service refills them as
 * the mixer hands them back, until the data ends and the queue has played out. Functions given the
 * mutex or the log lock it themselves, so the caller must not hold it.
 */
#include "audio/engine/ogg_channel.h"

#include <cstdarg>
#include <cstdio>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"

// Formats before taking the lock, to hold it briefly; a line over 511 characters is cut.
void OggWorkerLog::Append(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_text.size() + std::char_traits<char>::length(line) < 2048) m_text += line;
}

void OggWorkerLog::Flush(int32_t number) {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        text.swap(m_text);
    }
    if (!text.empty()) Audio_Log("(%d): %s", number, text.c_str());
}

// Leaves the source alone, so the queue must be emptied with Stop first: the block is freed right
// after this body, and the mixer reads queued data from it.
SOggChannel::~SOggChannel() {
    decoder.Close();
    if (hasBuffers) alDeleteBuffers(2, buffers);
}

bool SOggChannel::Setup(uint32_t mixerSource, int32_t index) {
    source = mixerSource;
    sourceIndex = index;
    Audio_CheckError("SOggChannel before alGenBuffers");
    alGenBuffers(2, buffers);
    if (Audio_CheckError("SOggChannel alGenBuffers") != 0) return false;
    hasBuffers = true;
    return true;
}

void SOggChannel::RequestPlay(CAudioSound* sound, bool loop, float start, uint32_t mask) {
    // Assigned, not added to, so a stop or seek still waiting is replaced. A looped play from 1.5
    // seconds gives 1 + 2 + 0x10 = 0x13, and later a seekMs of 1,500.
    request = loop ? kOggRequestPlay | kOggRequestLoop : kOggRequestPlay;
    if (start > 0) {
        request |= kOggRequestSeek;
        seekSeconds = start;
    } else {
        seekSeconds = 0;
    }
    requested = sound;
    listenerMask = mask;
    busy = true;
    buffersDone = 0;
}

bool SOggChannel::Open(OggWorkerLog& log, bool reportDecoderError) {
    if (!current) return false;
    // Made on the first play and kept: a channel that never plays holds no
    // decode block, and the mixer reads queued data straight from it.
    if (!block) block = std::make_unique<uint8_t[]>(2 * static_cast<size_t>(kOggHalfBytes));
    bool missing = false;
    const int error = Audio_OpenOggSound(decoder, *current, missing);
    if (error != 0) {
        if (missing)
            log.Append("Could not open Ogg file %s\n", current->resolvedPath.c_str());
        else if (current->streamedFromFile)
            log.Append("ov_open error %d\n", error);
        if (reportDecoderError) log.Append("ov_open_callbacks error %d\n", error);
        return false;
    }
    channels = decoder.Channels();
    rate = decoder.Rate();
    return channels > 0 && rate > 0;
}

uint32_t SOggChannel::Format() const { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

long SOggChannel::Decode(bool loop, OggWorkerLog& log) {
    uint8_t* out = Half();
    long bytes = 0;
    bool rewound = false;
    while (bytes < kOggHalfBytes) {
        const long got = decoder.Read(out + bytes, static_cast<int>(kOggHalfBytes - bytes));
        if (got < 0) {
            log.Append("ov_read error: %d\n", static_cast<int>(got));
            // Fill flips the half only when it got data, so the error path does it here; bytes
            // decoded before the error are dropped.
            half ^= 1;
            return 0;
        }
        // At the end a looping sound rewinds and goes on in the same half, so a clip shorter than
        // a half repeats within it.
        if (got == 0) {
            // A stream with no samples at all would rewind forever.
            if (!loop || (rewound && bytes == 0)) break;
            if (const int error = decoder.RawSeek(0); error != 0) {
                log.Append("ov_raw_seek error %d\n", error);
                break;
            }
            rewound = true;
            continue;
        }
        bytes += got;
    }
    // The mixer takes whole frames only.
    const long frameBytes = channels == 1 ? 2 : 4;
    return bytes - bytes % frameBytes;
}

long SOggChannel::Fill(uint32_t buffer, bool loop, OggWorkerLog& log) {
    const long bytes = Decode(loop, log);
    if (bytes <= 0) return 0;
    alBufferData(buffer, Format(), Half(), static_cast<int32_t>(bytes), rate);
    half ^= 1;
    return bytes;
}

void Ogg_StopSource(uint32_t source) {
    if (source == 0) return;
    // Stopping marks the whole queue as processed; buffers still waiting to play could not be
    // unqueued.
    alSourceStop(source);
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (int32_t i = 0; i < queued; ++i) {
        uint32_t id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
    }
}

void Ogg_TakeRequests(std::vector<std::unique_ptr<SOggChannel>>& channels, std::vector<uint8_t>& snapshot) {
    for (size_t j = 0; j < channels.size() && j < snapshot.size(); ++j) {
        SOggChannel& c = *channels[j];
        snapshot[j] = c.request;
        if (c.request != 0) c.current = c.requested;
        c.request = 0;
        c.seekMs = static_cast<int32_t>(c.seekSeconds * 1000.0f);
    }
}

void Ogg_EndWorker(std::mutex& mutex, bool& quit, std::unique_ptr<Thread>& thread) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    // Joined after the lock is released, since the worker needs the mutex to see the quit flag.
    thread->Join();
    thread.reset();
}

void SOggChannel::Stop() {
    Ogg_StopSource(source);
    decoder.Close();
    state = 0;
    buffersDone = 0;
}

void SOggChannel::Finish(std::mutex& mutex) {
    // Comes before busy is cleared, so a channel that looks free no longer has buffers on its
    // source.
    Stop();
    std::lock_guard<std::mutex> lock(mutex);
    busy = false;
}

void SOggChannel::Start(bool loop, int32_t startMs, OggWorkerLog& log, std::mutex& mutex) {
    if (!Open(log, true)) {
        Finish(mutex);
        return;
    }
    state = loop ? 2 : 1;
    buffersDone = 0;
    alSourcei(source, AL_BUFFER, 0);
    if (uint32_t error = alGetError(); error != 0) log.Append("AL Error %x detaching buffer", error);
    // Loops are made by rewinding the decoder; a looping source would replay its queue and never
    // report a buffer as processed.
    alSourcei(source, AL_LOOPING, 0);
    if (uint32_t error = alGetError(); error != 0) log.Append("AL Error %x set looping to false", error);
    if (startMs > 0) decoder.TimeSeek(startMs);
    if (!Prime(loop, log, mutex)) return;
    alSetPlayListenerMask(listenerMask);
    alSourcePlay(source);
}

bool SOggChannel::Prime(bool loop, OggWorkerLog& log, std::mutex& mutex) {
    // Pairs buffers[0] with the first half and buffers[1] with the second. Buffers come back in
    // queue order, so the next half to fill is the one the returned buffer has finished with.
    half = 0;
    if (Fill(buffers[0], loop, log) == 0) {
        Finish(mutex);
        return false;
    }
    const int32_t count = Fill(buffers[1], loop, log) > 0 ? 2 : 1;
    alSourceQueueBuffers(source, count, buffers);
    return true;
}

void SOggChannel::Service(bool loop, OggWorkerLog& log, std::mutex& mutex) {
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
        ++buffersDone;
        // The first empty fill sets state 3, and from then on returned buffers stay off the queue.
        // If one buffer gets no data while the other still plays, the channel stays busy until
        // that one has played out.
        if (state == 3 || Fill(id, loop, log) == 0)
            state = 3;
        else
            alSourceQueueBuffers(source, 1, &id);
    }
    int32_t sourceState = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
    if (sourceState != static_cast<int32_t>(AL_STOPPED)) return;
    // A source that stopped before the data ended has run dry, so it is started again on the
    // buffers refilled above.
    if (state == 3)
        Finish(mutex);
    else
        alSourcePlay(source);
}

void SOggChannel::Seek(int32_t ms, OggWorkerLog& log, std::mutex& mutex) {
    if (state == 0) return;
    int32_t before = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &before);
    Ogg_StopSource(source);
    buffersDone = 0;
    decoder.TimeSeek(ms);
    if (!Prime(state == 2, log, mutex)) return;
    alSourcePlay(source);
    alSourcef(source, AL_SAMPLE_OFFSET, 0);
    // Pausing acts on a playing source, hence the play first; a source left stopped would be
    // started by the next Service.
    if (before == static_cast<int32_t>(AL_PAUSED)) alSourcePause(source);
}
