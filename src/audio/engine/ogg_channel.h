// One Ogg stream being decoded by a worker thread: a decoder, a decode block
// of two halves and two mixer buffers that take turns on a mixer source.
//
// Thread rules: the fields under "requests" belong to the owner's mutex (the
// main thread writes a request, the worker takes it); everything else is the
// worker's alone once the channel is set up. buffersDone is also read by the
// main thread for track positions.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/engine/ogg_decoder.h"
#include "platform/threads.h"

struct CAudioSound;

// Request bits of a channel.
inline constexpr uint8_t kOggRequestPlay = 1;
inline constexpr uint8_t kOggRequestLoop = 2;
inline constexpr uint8_t kOggRequestStop = 8;
inline constexpr uint8_t kOggRequestSeek = 0x10;

// Text a worker collects for the main thread's console; at most 2,047 bytes
// wait at a time (what does not fit is dropped). Guarded by the owner's mutex.
class OggWorkerLog {
  public:
    explicit OggWorkerLog(std::mutex& mutex) : m_mutex(mutex) {}
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Main thread: writes pending text with the prefix "(%d): " and clears it.
    void Flush(int32_t number);

  private:
    std::mutex& m_mutex;
    std::string m_text;
};

// Stops a mixer source and unqueues every buffer it holds.
void Ogg_StopSource(uint32_t source);
struct SOggChannel;
// Worker, under the owner's mutex: copies each channel's request byte into
// the snapshot, makes a requested sound the current one, clears the request
// and takes the seek position in whole milliseconds.
void Ogg_TakeRequests(std::vector<std::unique_ptr<SOggChannel>>& channels, std::vector<uint8_t>& snapshot);
// Main thread: sets a worker's quit request under its mutex, waits for the
// worker to end and frees the thread.
void Ogg_EndWorker(std::mutex& mutex, bool& quit, std::unique_ptr<Thread>& thread);

struct SOggChannel {
    OggDecoder decoder;
    std::unique_ptr<uint8_t[]> block;  // two halves of kOggHalfBytes, made by the first Open
    int32_t half = 0;
    uint32_t buffers[2] = {0, 0};
    uint32_t source = 0;
    int32_t sourceIndex = -1;  // -1 in a sync group
    CAudioSound* current = nullptr;
    int32_t channels = 0;
    int32_t rate = 0;
    // 0 idle, 1 playing, 2 playing and looping, 3 end of data; written by
    // the worker, read by tests watching a stream end
    std::atomic<int32_t> state{0};
    bool hasBuffers = false;
    int32_t seekMs = 0;
    float lastGain = 1.0f;
    int64_t totalFrames = 0;
    std::atomic<int32_t> buffersDone{0};

    // requests
    bool busy = false;
    uint8_t request = 0;
    CAudioSound* requested = nullptr;
    uint32_t listenerMask = 1;
    float seekSeconds = 0.0f;
    float soundGain = 1.0f;  // sync groups: the sound's gain, copied each frame

    SOggChannel() = default;
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    // Makes the two mixer buffers; false on a mixer error.
    bool Setup(uint32_t mixerSource, int32_t index);
    uint8_t* Half() { return block.get() + static_cast<size_t>(half) * kOggHalfBytes; }
    // Sets a play request as the main thread does (caller holds the mutex).
    void RequestPlay(CAudioSound* sound, bool loop, float start, uint32_t mask);
    // Opens the current sound and notes its stream format; false (with the
    // log lines) when it does not open.
    bool Open(OggWorkerLog& log, bool reportDecoderError);
    // Decodes up to one half into the current half: the bytes decoded, 0 at
    // the end (or after an error, which also flips the half).
    long Decode(bool loop, OggWorkerLog& log);
    // Decodes one half into a mixer buffer (the half then flips); the bytes.
    long Fill(uint32_t buffer, bool loop, OggWorkerLog& log);
    uint32_t Format() const;
    // Stops the source, unqueues everything and closes the stream.
    void Stop();
    // Stop, and clears busy under the mutex.
    void Finish(std::mutex& mutex);
    void Start(bool loop, int32_t startMs, OggWorkerLog& log, std::mutex& mutex);
    // Fills both buffers from the decoder's position and queues what they
    // got; with nothing decoded the channel finishes and the answer is false.
    bool Prime(bool loop, OggWorkerLog& log, std::mutex& mutex);
    void Service(bool loop, OggWorkerLog& log, std::mutex& mutex);
    void Seek(int32_t ms, OggWorkerLog& log, std::mutex& mutex);
};
