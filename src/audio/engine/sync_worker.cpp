#include "audio/engine/sync_worker.h"

#include <algorithm>
#include <chrono>

#include "audio/engine/ogg_audio.h"
#include "audio/engine/ogg_channel.h"
#include "audio/engine/sync_group.h"

OggSyncWorker& SyncWorker() { return OggAudio().syncWorker; }

bool OggSyncWorker::Add(OggSyncThread* group, uint32_t& error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread) {
        m_quit = false;
        auto thread = std::make_unique<Thread>();
        if (!thread->Start(Proc, this, "Ogg Sync Thread", kThreadPriorityBelowNormal)) {
            error = thread->LastError();
            return false;
        }
        m_thread = std::move(thread);
    }
    m_groups.push_back(group);
    return true;
}

void OggSyncWorker::Remove(OggSyncThread* group) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), group), m_groups.end());
}

void OggSyncWorker::Stop() {
    if (!m_thread) return;
    Ogg_EndWorker(m_mutex, m_quit, m_thread);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_groups.clear();
}

uint32_t OggSyncWorker::Proc(Thread* thread) {
    static_cast<OggSyncWorker*>(thread->Argument())->Run();
    return 0;
}

void OggSyncWorker::Run() {
    for (;;) {
        const auto begin = std::chrono::steady_clock::now();
        bool again = false;
        // The list is locked for one group's step at a time, so the main
        // thread adding or removing a group waits for one step at most, not
        // for a whole pass. A group removed meanwhile shifts the rest: the
        // group after it waits for the next pass.
        for (size_t i = 0;; ++i) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit) return;
            if (i >= m_groups.size()) break;
            if (m_groups[i]->Step()) again = true;
        }
        // A group that ignored a play request while playing asks for its
        // next pass at once.
        if (again) continue;
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
        if (spent < 16) ThreadSleep(static_cast<uint32_t>(16 - spent));
    }
}
