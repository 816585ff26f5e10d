/*
 * Plays several Ogg sounds on one clock by mixing them into a pair of buffers streamed through a
 * single mixer source. The main thread adds sounds to a group and then raises request flags under
 * m_mutex; Step(), on the worker, takes the flags, starts the channels and refills played buffers.
 * m_framesQueued is the shared position: MixPass() seeks channels that strayed from it, and
 * FramesPlayed() works out the heard position from it. Sounds must be added before the play
 * request, which an empty group ignores.
 */
#include "audio/engine/sync_group.h"

#include <cstring>

#include "audio/audio_host.h"
#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_audio.h"
#include "audio/engine/sync_worker.h"
#include "audio/mixer/al_api.h"

namespace {

// Samples are 16-bit, so half as many as bytes. m_mix holds two such halves, one per mixer buffer.
constexpr int32_t kHalfSamples = kOggHalfBytes / 2;

}  // namespace

bool OggSyncThread::Start(int32_t capacity) {
    // A channel gets its mixer buffers when a sound is added to it, so an
    // empty group costs only its own source and buffers.
    m_channels.clear();
    for (int32_t i = 0; i < capacity; ++i) m_channels.push_back(std::make_unique<SOggChannel>());
    m_snapshot.assign(static_cast<size_t>(capacity), 0);
    m_mix.assign(2 * static_cast<size_t>(kHalfSamples), 0);
    alGenSources(1, &m_source);
    // Silent until Step() starts playback and raises the gain.
    alSourcef(m_source, AL_GAIN, 0);
    alSourcei(m_source, AL_DISTANCE_MODEL, static_cast<int32_t>(AL_NONE));
    alSourcei(m_source, AL_SOURCE_NO_PANNING, 1);
    alGenBuffers(2, m_buffers);
    m_half = 0;
    m_ended = false;
    uint32_t error = 0;
    // Comes last because the worker may call Step() once the group is on its list, and Step()
    // needs the channels, source and buffers. When it fails, m_started stays false and Stop() has
    // nothing to undo.
    if (!SyncWorker().Add(this, error)) {
        Audio_Log("Error %d creating ogg thread\n", static_cast<int>(error));
        Release();
        return false;
    }
    m_started = true;
    return true;
}

// The names are zeroed after deletion, so a second call deletes nothing twice. The worker must no
// longer hold the group.
void OggSyncThread::Release() {
    if (m_buffers[0] != 0 || m_buffers[1] != 0) alDeleteBuffers(2, m_buffers);
    if (m_source != 0) alDeleteSources(1, &m_source);
    m_buffers[0] = m_buffers[1] = 0;
    m_source = 0;
    m_channels.clear();
    m_snapshot.clear();
    m_mix.clear();
}

void OggSyncThread::Stop() {
    if (!m_started) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    SyncWorker().Remove(this);
    // Off the list the group is the main thread's: it closes down here when
    // the worker had not yet seen the quit.
    if (!m_ended) Close();
    FlushLog();
    Release();
    m_started = false;
}

int32_t OggSyncThread::AddSound(CAudioSound* sound, bool loop, float start, uint32_t mask) {
    // The count rises even for a refused sound. With a capacity of 2, calls return 0, 1 and then
    // -1 from there on.
    const int32_t channel = m_added++;
    if (m_added > Capacity()) {
        Audio_Log("Too many sounds added to sync group, not adding this one.\n");
        return -1;
    }
    SOggChannel& c = *m_channels[static_cast<size_t>(channel)];
    // The worker touches a channel only once it holds a sound, so its buffers
    // are made here before the request is handed over.
    if (!c.hasBuffers) c.Setup(0, -1);
    std::lock_guard<std::mutex> lock(m_mutex);
    c.RequestPlay(sound, loop, start, mask);
    // Mixing reads this copy under the lock instead of the sound's own gain; CopyGains() refreshes
    // it later.
    c.soundGain = sound->gain;
    return channel;
}

void OggSyncThread::RequestPlay() {
    if (m_added == 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playRequest = true;
    // Set at once, before the worker has started anything.
    m_playing = true;
}

void OggSyncThread::RequestStop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequest = true;
    m_playing = false;
}

void OggSyncThread::RequestPause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pauseRequest = true;
}

void OggSyncThread::RequestResume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resumeRequest = true;
}

// Reports what was last requested, not the state of the source, so it is true before the first
// buffer is heard and remains true during a pause.
bool OggSyncThread::Playing() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playing;
}

bool OggSyncThread::StartFailed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_startFailed;
}

void OggSyncThread::CopyGains() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& c : m_channels) {
        const CAudioSound* sound = c->requested;
        if (sound) c->soundGain = sound->gain;
    }
}

// Checks both pointers because the sound the worker plays from can differ from the one last
// requested.
bool OggSyncThread::Uses(const CAudioSound* sound) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& c : m_channels)
        if (c->requested == sound || c->current == sound) return true;
    return false;
}

// Takes m_mutex itself, so the caller must not hold it: the mutex is not recursive.
void OggSyncThread::CloseChannel(SOggChannel& c) {
    c.decoder.Close();
    c.state = 0;
    c.buffersDone = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    c.busy = false;
}

// Decodes the channel's next block and adds it to the current half of m_mix. Returns the bytes
// decoded, or 0 at the end or on failure. The half must have been zeroed before the first channel
// is added.
long OggSyncThread::DecodeAndMix(SOggChannel& c) {
    const long bytes = c.Decode(m_loop, m_log);
    if (bytes <= 0) {
        c.half ^= 1;
        return 0;
    }
    float gain = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        gain = c.soundGain;
    }
    const auto* in = reinterpret_cast<const int16_t*>(c.Half());
    int16_t* out = m_mix.data() + static_cast<size_t>(m_half) * kHalfSamples;
    const long count = bytes / 2;
    const float last = c.lastGain;
    for (long i = 0; i < count; ++i) {
        // The gain ramps across the block to avoid a click. Going from 0 to 1 over 1000 samples,
        // sample 250 gets 0.25; the next block starts from the full new gain through lastGain.
        const float g = last + (gain - last) * static_cast<float>(i) / static_cast<float>(count);
        int32_t v = static_cast<int32_t>(static_cast<float>(out[i]) + g * static_cast<float>(in[i]));
        // Loud sums are clipped rather than wrapped: 30000 plus 10000 gives 32767. The limit
        // applies after each channel, so the order of channels can affect a clipped sample.
        v = v > 32767 ? 32767 : v < -32767 ? -32767 : v;
        out[i] = static_cast<int16_t>(v);
    }
    c.lastGain = gain;
    c.half ^= 1;
    return bytes;
}

// Opens the first n channels and mixes their first block. One that does not open fails the whole
// start, while one that opens but decodes nothing is just closed.
bool OggSyncThread::StartChannels(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        SOggChannel& c = *m_channels[static_cast<size_t>(i)];
        float gain = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            gain = c.soundGain;
        }
        // Starting at the present gain means the first block has no fade-in.
        c.lastGain = gain;
        if (!c.current || !c.Open(m_log, false)) {
            m_log.Append("failed to open stream file!");
            return false;
        }
        c.state = 2;
        c.buffersDone = 0;
        c.totalFrames = c.decoder.PcmTotal();
        // A silent channel stays open but undecoded; MixPass() seeks it into place once it becomes
        // audible.
        if (gain >= 0.01f) {
            c.half = 0;
            if (DecodeAndMix(c) == 0) CloseChannel(c);
        }
    }
    return true;
}

void OggSyncThread::MixPass(int32_t n) {
    const int64_t frame = m_framesQueued;
    for (int32_t i = 0; i < n; ++i) {
        SOggChannel& c = *m_channels[static_cast<size_t>(i)];
        bool busy = false;
        float gain = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            busy = c.busy;
            gain = c.soundGain;
        }
        // Silence at both ends of the ramp skips decoding. A channel just turned down to 0 still
        // gets one more block, so that it fades out.
        if (c.state == 0 || !busy || (c.lastGain < 0.01f && gain < 0.01f)) continue;
        ++c.buffersDone;
        // Wraps the group's position into this sound's length: frame 105000 of a 100000-frame
        // sound is frame 5000. The seek brings back a channel that was skipped while silent.
        const int64_t target = c.totalFrames > 0 ? frame % c.totalFrames : frame;
        if (c.decoder.PcmTell() != target) c.decoder.PcmSeek(target);
        if (DecodeAndMix(c) == 0) c.state = 3;
        if (c.state == 3) CloseChannel(c);
    }
}

void OggSyncThread::FillBuffer(uint32_t buffer) {
    alBufferData(buffer, m_format, m_mix.data() + static_cast<size_t>(m_half) * kHalfSamples, kOggHalfBytes, m_rate);
}

// Ends the group for good: with m_ended set, Step() returns at once. Runs on the worker, or from
// Stop() after the group has left the worker's list.
void OggSyncThread::Close() {
    Ogg_StopSource(m_source);
    for (auto& c : m_channels) CloseChannel(*c);
    m_ended = true;
}

// One pass of the worker: takes the requests, starts or stops playback, then refills the buffers
// the source has finished with.
bool OggSyncThread::Step() {
    if (m_ended) return false;
    bool quit = false, failed = false, play = false, stop = false, pause = false, resume = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        quit = m_quit;
        failed = m_startFailed;
        play = m_playRequest;
        stop = m_stopRequest;
        pause = m_pauseRequest;
        resume = m_resumeRequest;
        // Read and cleared under the same lock as the channel requests, so a request made
        // meanwhile waits for the next pass.
        m_playRequest = m_stopRequest = m_pauseRequest = m_resumeRequest = false;
        Ogg_TakeRequests(m_channels, m_snapshot);
    }
    if (failed || quit) {
        Close();
        return false;
    }
    int32_t state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (play) {
        if (state == static_cast<int32_t>(AL_PLAYING)) {
            m_log.Append("OggSyncThread already playing, ignoring new play request\n");
            return true;
        }
        std::fill(m_mix.begin(), m_mix.end(), 0);
        m_framesQueued = 0;
        int32_t n = 0;
        for (int32_t j = 0; j < Capacity(); ++j)
            if (m_channels[static_cast<size_t>(j)]->current) n = j + 1;
        // One past the last channel with a sound: sounds on channels 0 and 1 give 2.
        m_active = n;
        m_half = 0;
        if (!StartChannels(n)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The next pass sees this flag and closes the group.
            m_startFailed = true;
            return true;
        }
        SOggChannel& first = *m_channels[0];
        // The first channel sets format and rate for the whole group. Samples of the others are
        // added without conversion, so all sounds need the same rate and channel count to be heard
        // correctly.
        m_format = first.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        m_rate = first.rate > 0 ? first.rate : 44100;
        FillBuffer(m_buffers[0]);
        m_framesPerBuffer = kOggHalfBytes / ((first.channels > 0 ? first.channels : 1) * 2);
        m_half = 1;
        // Has to advance before MixPass(), which takes it as the first frame of the block to mix.
        m_framesQueued += m_framesPerBuffer;
        m_currentFrame = m_framesQueued.load();
        MixPass(n);
        FillBuffer(m_buffers[1]);
        m_framesQueued += m_framesPerBuffer;
        alSourceQueueBuffers(m_source, 2, m_buffers);
        m_currentFrame = m_framesQueued.load();
        // Heard from its first frame: raised after the play, the gain would
        // leave the mixer a moment to play the start silently (a late worker
        // thread makes that moment blocks long, and those blocks are lost).
        alSourcef(m_source, AL_GAIN, 1.0f);
        alSourcePlay(m_source);
        // The first buffer to come back is m_buffers[0], filled from half 0, so refilling resumes
        // there.
        m_half = 0;
    }
    if (stop) {
        Ogg_StopSource(m_source);
        m_active = 0;
    }
    // With channels active, a stopped source has run out of queued buffers. It is refilled below
    // and played again.
    const bool restart = m_active > 0 && state == static_cast<int32_t>(AL_STOPPED);
    if (state == static_cast<int32_t>(AL_PLAYING) || restart) {
        int32_t processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        for (int32_t i = 0; i < processed; ++i) {
            uint32_t id = 0;
            alSourceUnqueueBuffers(m_source, 1, &id);
            m_currentFrame = m_framesQueued + m_framesPerBuffer;
            // Mixing adds to what is there, so the previous contents of this half must go first.
            std::fill_n(m_mix.begin() + static_cast<std::ptrdiff_t>(m_half) * kHalfSamples, kHalfSamples, 0);
            MixPass(m_active);
            FillBuffer(id);
            m_half ^= 1;
            // Advances only after MixPass(), which needed the old value as the start of this
            // block.
            m_framesQueued = m_currentFrame.load();
            alSourceQueueBuffers(m_source, 1, &id);
        }
        if (restart) {
            alSourcePlay(m_source);
            ++m_restarts;
        }
    }
    if (pause && state == static_cast<int32_t>(AL_PLAYING)) alSourcePause(m_source);
    // Needs a paused source, so a stray resume cannot start a stopped group.
    if (resume && state == static_cast<int32_t>(AL_PAUSED)) alSourcePlay(m_source);
    return false;
}

// The source's sample offset counts from the first buffer still queued;
// the frames handed over before that buffer are the queued total less what
// is still queued.
int64_t OggSyncThread::FramesPlayed() {
    int32_t offset = 0, queued = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // With 1000 frames per buffer, 5000 frames queued in total and two buffers still queued, 3000
    // frames came before; an offset of 300 gives 3300.
    const int64_t before = m_framesQueued - static_cast<int64_t>(queued) * m_framesPerBuffer;
    return (before > 0 ? before : 0) + offset;
}

namespace {

bool Off() { return Engine().noAudio || !Engine().active; }

}  // namespace

int32_t Audio_CreateSyncGroup(bool loop) {
    COggAudio& ogg = OggAudio();
    size_t slot = 0;
    while (slot < ogg.groups.size() && ogg.groups[slot]) ++slot;
    // Grows by eight empty places and uses the first: when 8 groups are taken, the list becomes 16
    // and the new id is 8.
    if (slot == ogg.groups.size()) ogg.groups.resize(ogg.groups.size() + 8);
    ogg.groups[slot] = std::make_unique<OggSyncThread>(static_cast<int32_t>(slot), loop);
    ogg.groups[slot]->Start(ogg.PerThread());
    Audio_CheckError("Audio_CreateSyncGroup");
    return static_cast<int32_t>(slot);
}

void Audio_DestroySyncGroup(int32_t group) {
    COggAudio& ogg = OggAudio();
    // The place is left empty, so other ids stay valid and a later group may reuse this one.
    if (ogg.Group(group)) ogg.groups[static_cast<size_t>(group)].reset();
}

// Refused sounds return -1, but a group that does not exist returns 0. The stream's path is
// resolved here, before the sound is handed to the group.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
    if (Off()) return -1;
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        Audio_Log("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->IsCompressed()) {
        Audio_Log("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroup_IsLoadedInternal(sound->audioGroup)) {
        Audio_Log("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId).c_str(), sound->audioGroup);
        return -1;
    }
    if (sound->streamedFromFile) Audio_ResolveStreamPath(*sound);
    if (sound->streamedFromFile && sound->resolvedPath.empty()) {
        Audio_Log("COggAudio::PlaySound- could not find audio file for sound %s\n", sound->fileName.c_str());
        return -1;
    }
    if (!OggAudio().Group(group)) return 0;
    return OggAudio().PlaySound(-1, sound, false, 0.0f, 1, group);
}

void Audio_StartSyncGroup(int32_t group) {
    if (OggSyncThread* g = OggAudio().Group(group)) g->RequestPlay();
}
void Audio_StopSyncGroup(int32_t group) {
    if (OggSyncThread* g = OggAudio().Group(group)) g->RequestStop();
}
void Audio_PauseSyncGroup(int32_t group) {
    if (OggSyncThread* g = OggAudio().Group(group)) g->RequestPause();
}
void Audio_ResumeSyncGroup(int32_t group) {
    if (OggSyncThread* g = OggAudio().Group(group)) g->RequestResume();
}

bool Audio_SyncGroupIsPlaying(int32_t group) {
    if (Off()) return false;
    OggSyncThread* g = OggAudio().Group(group);
    return g && g->Playing();
}

// Position in seconds, or -1 without a group: 88200 frames at 44100 give 2.0. It does not wrap
// when the sounds loop, because the frame count restarts only with a new play.
float Audio_SyncGroupGetTrackPos(int32_t group) {
    OggSyncThread* g = OggAudio().Group(group);
    if (!g) return -1.0f;
    int32_t rate = 44100;
    if (g->Capacity() > 0) {
        SOggChannel* first = g->Channel(0);
        // The requested sound is written by the main thread only.
        CAudioSound* sound = first->requested;
        if (sound) {
            // The rate may be unknown until the file's header is read; if that yields none, 44100
            // is used.
            if (sound->sampleRate <= 0) Audio_ReadOggInfo(*sound);
            if (sound->sampleRate > 0) rate = sound->sampleRate;
        }
    }
    return static_cast<float>(static_cast<double>(g->FramesPlayed()) / rate);
}

void Audio_SyncGroupDebug(int32_t group) {
    // Group -1 turns the overlay off. The host may leave this callback unset.
    if (Audio_Host().setDebugOverlayFlags) Audio_Host().setDebugOverlayFlags(group != -1 ? 32u : 0u);
    OggAudio().debugGroup = group;
}
