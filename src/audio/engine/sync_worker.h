// The one worker thread ("Ogg Sync Thread") that serves every sync group: a
// game may make any number of groups without adding threads. Each pass steps
// every group once, then sleeps out the rest of 16 ms, so each group keeps
// the period it would have on a thread of its own.
//
// Thread rules: the group list is guarded by the worker's mutex, which the
// worker holds for each group's step; once Remove returns, the worker no
// longer touches that group. Lock order: this mutex before any group's mutex and
// the mixer's lock; the main thread never takes it while holding either.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/threads.h"

class OggSyncThread;

class OggSyncWorker {
  public:
    OggSyncWorker() = default;
    ~OggSyncWorker() { Stop(); }
    OggSyncWorker(const OggSyncWorker&) = delete;
    OggSyncWorker& operator=(const OggSyncWorker&) = delete;

    // Adds a group, starting the thread when it is not running; false (with
    // the thread's system code in error) when it could not be started.
    bool Add(OggSyncThread* group, uint32_t& error);
    // Takes a group off the list; waits for a step in progress to end.
    void Remove(OggSyncThread* group);
    // Ends the thread (every group is removed first).
    void Stop();
    bool Running() const { return m_thread != nullptr; }

  private:
    static uint32_t Proc(Thread* thread);
    void Run();

    std::mutex m_mutex;
    bool m_quit = false;  // under m_mutex
    std::vector<OggSyncThread*> m_groups;
    std::unique_ptr<Thread> m_thread;
};

OggSyncWorker& SyncWorker();
