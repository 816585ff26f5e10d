// One MP3 file streamed onto a mixer source: the file is decoded by a worker
// thread into a ring of mixer buffers that take turns on the source, as the
// Ogg workers do for compressed sounds.
//
// Thread rules: the decoder and the buffers belong to the worker while it
// runs; the main thread touches them only under m_mutex (play, pause, stop
// and rewind), and the worker holds m_mutex for each pass. No script code
// runs under the lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/threads.h"

struct mpg123_handle_struct;

class Mp3Stream {
  public:
    // Opens the file and reads its format; null with the reason in `error`
    // when it is missing or not MP3 audio.
    static std::unique_ptr<Mp3Stream> Open(const std::string& path, std::string* error);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Plays from the present position (from the start once the end was
    // reached); `repeat` loops the file. False on a mixer error.
    bool Play(bool repeat);
    void Pause();
    void Resume();
    // Stops and rewinds to the start.
    void Stop();
    void SetGain(float gain);
    // "playing", "paused" or "stopped".
    const char* Mode();
    int32_t Rate() const { return m_rate; }
    int32_t Channels() const { return m_channels; }

  private:
    Mp3Stream() = default;
    static uint32_t Proc(Thread* thread);
    void Run();
    // Under m_mutex: decodes into one buffer; the bytes decoded (0 at the end).
    int32_t Fill(int32_t slot);
    // Under m_mutex: refills the processed buffers and restarts an underrun.
    void Service();
    void EndWorker();
    void Rewind();

    static constexpr int32_t kBufferCount = 4;
    static constexpr int32_t kBufferFrames = 4096;

    mpg123_handle_struct* m_decoder = nullptr;
    int32_t m_rate = 0;
    int32_t m_channels = 0;
    uint32_t m_source = 0;
    uint32_t m_buffers[kBufferCount] = {0, 0, 0, 0};
    std::unique_ptr<uint8_t[]> m_blocks;  // one block per buffer, read by the mixer
    bool m_hasMixer = false;
    float m_gain = 1.0f;

    std::mutex m_mutex;
    bool m_repeat = false;   // under m_mutex
    bool m_ended = false;    // under m_mutex: the decoder reached the end
    bool m_paused = false;   // under m_mutex
    bool m_playing = false;  // under m_mutex: started and not yet run out
    bool m_quit = false;     // under m_mutex
    std::unique_ptr<Thread> m_thread;
};
