/*
 * Plays streamed sounds on worker threads that share the mixer sources between them: source i
 * belongs to thread i % threads, as its channel i / threads. Callers only post request bits under
 * a thread's mutex; the worker copies them at the start of each pass and then starts, stops, seeks
 * and refills its channels. Update collects the results, releasing voices whose channel is no
 * longer busy and freeing destroyed streams that nothing uses. Sounds with a sync group go to that
 * group instead.
 */
#include "audio/engine/ogg_audio.h"

#include <chrono>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/sync_group.h"
#include "audio/engine/sync_worker.h"
#include "audio/mixer/al_api.h"

COggAudio& OggAudio() {
    static COggAudio manager;
    return manager;
}

// Valid sync group ids are therefore 0 to 7; Group returns null for others.
COggAudio::COggAudio() : groups(8) {}
COggAudio::~COggAudio() = default;

// Builds the channels and then the worker; a second call does nothing. With m_first 1, stride 4
// and three channels the sources are 1, 5 and 9, so at least ten source ids must exist. Each
// failure clears what was built, so a later call can try again.
bool OggThread::Start(int32_t stride, int32_t perThread) {
    if (m_started) return true;
    const AudioEngine& e = Engine();
    if (perThread <= 0 || (perThread - 1) * stride + m_first >= static_cast<int32_t>(e.sourceIds.size())) return false;
    m_channels.clear();
    for (int32_t j = 0; j < perThread; ++j) {
        auto channel = std::make_unique<SOggChannel>();
        const int32_t index = m_first + j * stride;
        if (!channel->Setup(e.sourceIds[static_cast<size_t>(index)], index)) {
            m_channels.clear();
            return false;
        }
        m_channels.push_back(std::move(channel));
    }
    // The worker indexes this by channel, so it needs its full size before the thread starts.
    m_snapshot.assign(static_cast<size_t>(perThread), 0);
    m_quit = false;
    m_thread = std::make_unique<Thread>();
    if (!m_thread->Start(Proc, this, "OggThread", kThreadPriorityTimeCritical)) {
        Audio_Log("Error %d creating ogg thread\n", static_cast<int>(m_thread->LastError()));
        m_thread.reset();
        m_channels.clear();
        return false;
    }
    m_started = true;
    return true;
}

void OggThread::Stop() {
    if (!m_started) return;
    // The worker has to end before the channels it works on are destroyed.
    Ogg_EndWorker(m_mutex, m_quit, m_thread);
    m_channels.clear();
    m_started = false;
}

// Only posts the request; the worker acts on it in its next pass. A channel number out of range is
// ignored.
void OggThread::Play(int32_t channel, CAudioSound* sound, bool loop, float start, uint32_t mask) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (SOggChannel* c = Channel(channel)) c->RequestPlay(sound, loop, start, mask);
}

void OggThread::RequestStop(int32_t channel) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Assigned, not or-ed: a stop discards a play or seek still waiting.
    if (SOggChannel* c = Channel(channel)) c->request = kOggRequestStop;
}

void OggThread::RequestSeek(int32_t channel, float seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (SOggChannel* c = Channel(channel)) {
        // Or-ed in, so a seek posted after a play that is still waiting sets where that play
        // starts.
        c->request |= kOggRequestSeek;
        c->seekSeconds = seconds;
    }
}

// Takes no lock, because the request methods and IsBusy call it with m_mutex already held and the
// mutex is not recursive.
SOggChannel* OggThread::Channel(int32_t channel) {
    if (channel < 0 || channel >= static_cast<int32_t>(m_channels.size())) return nullptr;
    return m_channels[static_cast<size_t>(channel)].get();
}

bool OggThread::IsBusy(int32_t channel) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SOggChannel* c = Channel(channel);
    return c && c->busy;
}

// Checks the requested sound as well as the current one, since a sound may still be waiting for
// the worker. Update relies on this before it frees a stream.
bool OggThread::Uses(const CAudioSound* sound) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& c : m_channels)
        if (c->busy && (c->current == sound || c->requested == sound)) return true;
    return false;
}

uint32_t OggThread::Proc(Thread* thread) {
    static_cast<OggThread*>(thread->Argument())->Run();
    return 0;
}

// Paces passes to about 16 ms: one that took 5 ms sleeps 11, one that took 20 does not sleep.
// Requests are copied under the lock, which is then released so that callers do not wait for a
// whole pass.
void OggThread::Run() {
    for (;;) {
        const auto begin = std::chrono::steady_clock::now();
        bool quit = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            quit = m_quit;
            Ogg_TakeRequests(m_channels, m_snapshot);
        }
        // Quitting wins over requests just taken: running channels stop and none stays busy.
        if (quit) {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto& c : m_channels) {
                if (c->state != 0) c->Stop();
                c->busy = false;
            }
            return;
        }
        Pass();
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
        if (spent < 16) ThreadSleep(static_cast<uint32_t>(16 - spent));
    }
}

// Carries out one snapshot. A play first stops what the channel was doing, and a seek bit with it
// gives the start position; a seek alone moves the running sound. A channel started here is
// serviced in the same pass.
void OggThread::Pass() {
    for (size_t j = 0; j < m_channels.size(); ++j) {
        SOggChannel& c = *m_channels[j];
        const uint8_t request = m_snapshot[j];
        if (request == 0 && c.state == 0) continue;
        if ((request & kOggRequestPlay) != 0 || request == kOggRequestStop) {
            if (c.state != 0) c.Stop();
            if (request == kOggRequestStop) {
                // Clearing busy lets Update release the voice, and IsBusy reads it from another
                // thread, hence the lock.
                std::lock_guard<std::mutex> lock(m_mutex);
                c.busy = false;
            }
            if ((request & kOggRequestPlay) != 0)
                c.Start((request & kOggRequestLoop) != 0, (request & kOggRequestSeek) != 0 ? c.seekMs : 0, m_log,
                        m_mutex);
        } else if ((request & kOggRequestSeek) != 0) {
            c.Seek(c.seekMs, m_log, m_mutex);
        }
        if (c.state != 0) c.Service(c.state == 2, m_log, m_mutex);
    }
}

// threadCount must not be zero, as it divides here. Threads are only created; ThreadOf starts each
// when it is first needed. The total is rounded down to a multiple of the threads: 130 channels on
// 4 threads give 128.
void COggAudio::Init(int32_t threadCount, int32_t channelCount) {
    m_threads.clear();
    m_threadCount = threadCount;
    m_sourceCount = channelCount;
    m_channelTotal = channelCount - channelCount % threadCount;
    for (int32_t t = 0; t < threadCount; ++t) m_threads.push_back(std::make_unique<OggThread>(t));
}

void COggAudio::Shutdown() {
    for (auto& thread : m_threads) thread->Stop();
    m_threads.clear();
    // With a count of zero, ThreadOf and GetChannel return null instead of indexing the emptied
    // list.
    m_threadCount = 0;
    for (auto& group : groups) group.reset();
    SyncWorker().Stop();
}

// With 4 threads, source 9 is channel 2 of thread 1. Starts the thread on demand and returns null
// when that fails.
OggThread* COggAudio::ThreadOf(int32_t sourceIndex, int32_t& channel) {
    if (m_threadCount <= 0 || sourceIndex < 0) return nullptr;
    OggThread* thread = m_threads[static_cast<size_t>(sourceIndex % m_threadCount)].get();
    channel = sourceIndex / m_threadCount;
    if (!thread->Started() && !thread->Start(m_threadCount, ChannelsOf(sourceIndex % m_threadCount))) return nullptr;
    return thread;
}

// Rounds up so that every source has an owner: 10 sources on 4 threads give 3, 3, 2 and 2
// channels.
int32_t COggAudio::ChannelsOf(int32_t t) const {
    return t < m_sourceCount ? (m_sourceCount - t + m_threadCount - 1) / m_threadCount : 0;
}

// Returns the channel number within its thread, or -1 for a streamed sound without a resolved
// file. With a sync group the source index is not used and the group's own result is returned, or
// 0 when there is no such group.
int32_t COggAudio::PlaySound(int32_t sourceIndex, CAudioSound* sound, bool loop, float start, uint32_t mask,
                             int32_t syncGroup) {
    if (sound->streamedFromFile && sound->resolvedPath.empty()) {
        Audio_Log("COggAudio::PlaySound- could not find audio file for sound %s\n", sound->fileName.c_str());
        return -1;
    }
    if (syncGroup >= 0) {
        OggSyncThread* group = Group(syncGroup);
        return group ? group->AddSound(sound, loop, start, mask) : 0;
    }
    int32_t channel = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, channel)) thread->Play(channel, sound, loop, start, mask);
    return sourceIndex >= 0 && m_threadCount > 0 ? sourceIndex / m_threadCount : -1;
}

// Unlike ThreadOf this never starts a thread, so pausing or resuming an unused source does
// nothing.
SOggChannel* COggAudio::GetChannel(int32_t sourceIndex) {
    if (m_threadCount <= 0 || sourceIndex < 0) return nullptr;
    OggThread* thread = m_threads[static_cast<size_t>(sourceIndex % m_threadCount)].get();
    return thread->Started() ? thread->Channel(sourceIndex / m_threadCount) : nullptr;
}

// Acts on the mixer source directly instead of posting a request to the worker.
void COggAudio::PauseChannel(int32_t sourceIndex) {
    if (SOggChannel* c = GetChannel(sourceIndex)) {
        int32_t state = 0;
        alGetSourcei(c->source, AL_SOURCE_STATE, &state);
        if (state == static_cast<int32_t>(AL_PLAYING)) alSourcePause(c->source);
    }
}

void COggAudio::ResumeChannel(int32_t sourceIndex) {
    if (SOggChannel* c = GetChannel(sourceIndex)) {
        int32_t state = 0;
        alGetSourcei(c->source, AL_SOURCE_STATE, &state);
        // Only a paused source is resumed, because playing one that already plays would restart
        // it.
        if (state == static_cast<int32_t>(AL_PAUSED)) alSourcePlay(c->source);
    }
}

void COggAudio::SeekChannel(int32_t sourceIndex, float seconds) {
    int32_t channel = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, channel)) thread->RequestSeek(channel, seconds);
}

void COggAudio::StopChannel(int32_t sourceIndex) {
    int32_t channel = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, channel)) thread->RequestStop(channel);
}

OggSyncThread* COggAudio::Group(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(groups.size())) return nullptr;
    return groups[static_cast<size_t>(id)].get();
}

void COggAudio::Update() {
    AudioEngine& e = Engine();
    const int32_t voiceCount = static_cast<int32_t>(e.voices.size());
    for (auto& thread : m_threads) {
        if (!thread->Started()) continue;
        thread->FlushLog();
        for (int32_t j = 0; j < thread->ChannelCount(); ++j) {
            const int32_t index = thread->Channel(j)->sourceIndex;
            // Source indices grow with j, so the first one past the voices ends the loop.
            if (index >= voiceCount) break;
            CAudioVoice* voice = e.voices[static_cast<size_t>(index)].get();
            if (voice->inUse && voice->streamed && !thread->IsBusy(j)) Audio_ReleaseVoice(voice);
        }
    }
    // A destroyed stream is kept while a thread or group still uses it and is looked at again on
    // the next Update. Freeing it empties its slot without moving the others.
    for (size_t i = e.streams.size(); i-- > 0;) {
        CAudioSound* stream = e.streams[i].get();
        if (!stream || !stream->destroyed) continue;
        bool used = false;
        for (auto& thread : m_threads)
            if (thread->Started() && thread->Uses(stream)) used = true;
        for (auto& group : groups)
            if (group && group->Uses(stream)) used = true;
        if (!used) e.streams[i].reset();
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        OggSyncThread* group = groups[i].get();
        if (!group) continue;
        // Flushed before the failure test, so a group's messages are written out before it is
        // dropped.
        group->FlushLog();
        if (group->StartFailed())
            groups[i].reset();
        else
            group->CopyGains();
    }
}
