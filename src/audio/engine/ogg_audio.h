// The Ogg manager: worker threads that stream compressed sounds onto the
// engine's mixer sources, and the sync groups. Main thread only, except the
// workers' own procedures.
//
// Channel mapping: the channel of source index s is channel s / thread count
// of thread s % thread count; thread t serves the sources t, t + 4, t + 8, ...
// below the source count, so every source has a channel even when the count
// is not a multiple of the thread count (6 sources: threads 0 and 1 serve two
// each, threads 2 and 3 one each).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/engine/ogg_channel.h"
#include "audio/engine/sync_worker.h"
#include "platform/threads.h"

struct CAudioSound;
class OggSyncThread;

class OggThread {
  public:
    explicit OggThread(int32_t first) : m_first(first) {}
    ~OggThread() { Stop(); }
    OggThread(const OggThread&) = delete;
    OggThread& operator=(const OggThread&) = delete;

    // Makes the channels (channel j on source index first + j * stride) and
    // starts the worker; false when the sources do not reach or it fails.
    bool Start(int32_t stride, int32_t perThread);
    // Asks the worker to quit and waits for it; frees the channels.
    void Stop();
    bool Started() const { return m_started; }
    void Play(int32_t channel, CAudioSound* sound, bool loop, float start, uint32_t mask);
    void RequestStop(int32_t channel);
    void RequestSeek(int32_t channel, float seconds);
    SOggChannel* Channel(int32_t channel);
    int32_t ChannelCount() const { return static_cast<int32_t>(m_channels.size()); }
    bool IsBusy(int32_t channel);
    bool Uses(const CAudioSound* sound);
    void FlushLog() { m_log.Flush(m_first); }

  private:
    static uint32_t Proc(Thread* thread);
    void Run();
    void Pass();

    int32_t m_first;
    bool m_started = false;
    bool m_quit = false;  // under m_mutex
    std::vector<std::unique_ptr<SOggChannel>> m_channels;
    std::vector<uint8_t> m_snapshot;
    std::mutex m_mutex;
    OggWorkerLog m_log{m_mutex};
    std::unique_ptr<Thread> m_thread;
};

class COggAudio {
  public:
    COggAudio();
    ~COggAudio();
    COggAudio(const COggAudio&) = delete;
    COggAudio& operator=(const COggAudio&) = delete;
    void Init(int32_t threadCount, int32_t channelCount);
    void Shutdown();
    // The channel number, or -1 (a group's: the sound's place in it).
    int32_t PlaySound(int32_t sourceIndex, CAudioSound* sound, bool loop, float start, uint32_t mask,
                      int32_t syncGroup);
    void PauseChannel(int32_t sourceIndex);
    void ResumeChannel(int32_t sourceIndex);
    void SeekChannel(int32_t sourceIndex, float seconds);
    void StopChannel(int32_t sourceIndex);
    // The channel of a voice's source when its thread runs, else null.
    SOggChannel* GetChannel(int32_t sourceIndex);
    // Main thread, once a frame: worker logs, voices whose channel finished,
    // destroyed streams and failed sync groups.
    void Update();
    int32_t ThreadCount() const { return m_threadCount; }

    // Serves every sync group; before the table, so that it outlives the
    // groups when the manager goes.
    OggSyncWorker syncWorker;
    // Sync-group table: the slot is the group id.
    std::vector<std::unique_ptr<OggSyncThread>> groups;
    int32_t debugGroup = -1;
    OggSyncThread* Group(int32_t id);
    int32_t PerThread() const { return m_threadCount > 0 ? m_channelTotal / m_threadCount : 32; }

  private:
    OggThread* ThreadOf(int32_t sourceIndex, int32_t& channel);
    // Channels of thread t: one per source index t + k * thread count below
    // the source count.
    int32_t ChannelsOf(int32_t t) const;

    std::vector<std::unique_ptr<OggThread>> m_threads;
    int32_t m_threadCount = 0;
    int32_t m_sourceCount = 0;
    // Source count less its remainder by the thread count: a sync group
    // takes channel total / thread count channels.
    int32_t m_channelTotal = 0;
};

COggAudio& OggAudio();
