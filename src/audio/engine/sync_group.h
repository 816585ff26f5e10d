// Sync groups: the sync worker (sync_worker.h) decodes every sound of a
// group, positions each at the group's frame, mixes them with their own
// gains into one 16-bit stream and feeds it to a mixer source of the group's
// own through two buffers.
//
// Thread rules: the request bytes, the channels' request fields and busy
// bytes, start-failed and the log are guarded by the group's mutex; the
// decoders, the mix block, the group's buffers and source are the worker's
// while the group is on the worker's list.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/engine/ogg_channel.h"

struct CAudioSound;

class OggSyncThread {
  public:
    OggSyncThread(int32_t index, bool loop) : m_index(index), m_loop(loop) {}
    ~OggSyncThread() { Stop(); }
    OggSyncThread(const OggSyncThread&) = delete;
    OggSyncThread& operator=(const OggSyncThread&) = delete;

    // Makes the channels, the group's source and buffers and hands the
    // group to the sync worker; false (with the message) when the worker
    // does not start.
    bool Start(int32_t capacity);
    // Takes the group off the worker, closes it and frees what Start made.
    void Stop();
    // The worker's pass over this group; true when the group wants its next
    // pass at once (a play request it ignored).
    bool Step();
    // The channel the sound took, or -1 with the refusal message when full.
    int32_t AddSound(CAudioSound* sound, bool loop, float start, uint32_t mask);
    void RequestPlay();
    void RequestStop();
    void RequestPause();
    void RequestResume();
    bool Playing();
    bool StartFailed();
    void FlushLog() { m_log.Flush(m_index); }
    // Main thread, each frame: hands the sounds' current gains to the worker.
    void CopyGains();
    // Whether a channel holds the sound. A group keeps its sounds for its
    // whole life (it may be started again, and its gains are read each
    // frame), so a destroyed stream it holds is freed only with the group.
    bool Uses(const CAudioSound* sound);
    // Frames of the group's stream played so far.
    int64_t FramesPlayed();
    int32_t SoundsAdded() const { return m_added; }
    int32_t Restarts() const { return m_restarts; }
    int32_t Capacity() const { return static_cast<int32_t>(m_channels.size()); }
    SOggChannel* Channel(int32_t i) { return m_channels[static_cast<size_t>(i)].get(); }
    uint32_t Source() const { return m_source; }
    int64_t FramesQueued() const { return m_framesQueued; }

  private:
    bool StartChannels(int32_t n);
    // Stops the group's source and closes every channel (the group ended).
    void Close();
    void MixPass(int32_t n);
    long DecodeAndMix(SOggChannel& c);
    void FillBuffer(uint32_t buffer);
    void CloseChannel(SOggChannel& c);
    void Release();

    int32_t m_index;
    bool m_loop;
    bool m_started = false;
    int32_t m_added = 0;
    std::vector<std::unique_ptr<SOggChannel>> m_channels;
    std::vector<uint8_t> m_snapshot;
    std::mutex m_mutex;
    OggWorkerLog m_log{m_mutex};
    // under m_mutex
    bool m_quit = false, m_startFailed = false, m_playing = false;
    bool m_stopRequest = false, m_playRequest = false, m_pauseRequest = false, m_resumeRequest = false;
    // the worker's
    bool m_ended = false;        // closed after a quit or a failed start
    std::vector<int16_t> m_mix;  // two halves of kOggHalfBytes
    int32_t m_half = 0;
    uint32_t m_buffers[2] = {0, 0};
    uint32_t m_source = 0;
    int32_t m_active = 0;  // channels 0 .. m_active - 1 take part
    uint32_t m_format = 0;
    int32_t m_rate = 44100;
    // the worker's, read by the main thread's track position and debug view
    std::atomic<int64_t> m_currentFrame{0};
    std::atomic<int64_t> m_framesQueued{0};
    std::atomic<int64_t> m_framesPerBuffer{0};
    std::atomic<int32_t> m_restarts{0};
};

int32_t Audio_CreateSyncGroup(bool loop);
void Audio_DestroySyncGroup(int32_t group);
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
float Audio_SyncGroupGetTrackPos(int32_t group);
// The sync group the debug view shows, and the overlay's sync-group view;
// -1 for none.
void Audio_SyncGroupDebug(int32_t group);
