// The audio engine's records and tables: sounds, voices, emitters, the
// listener and audio groups. Main thread only, except where a group's load
// thread prepares the sounds of its own group.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

inline constexpr int kBufferSoundBase = 100000;
inline constexpr int kQueueBase = 200000;
inline constexpr int kStreamBase = 300000;
inline constexpr int kVoiceBase = 400000;
inline constexpr float kStoppingPriority = -1000000000.0f;

struct CAudioEmitter;
struct CAudioVoice;

struct CAudioSound {
    std::string fileName;
    float gain = 1.0f;
    float pitch = 1.0f;
    const uint8_t* audioData = nullptr;  // {u32 byte length, bytes} inside a data image
    uint32_t audioDataLimit = 0;         // bytes readable from audioData
    int32_t bufferIndex = -1;
    int32_t audioFileIndex = -1;
    int32_t mixerBuffer = 0;
    float fadeStartGain = 0, fadeTargetGain = 0;
    int64_t fadeStartTime = 0, fadeEndTime = 0;
    bool streamedFromFile = false;
    bool compressed = false;
    bool decompressOnLoad = false;
    bool destroyed = false;
    std::string resolvedPath;  // streamed file: its full path, found on first use
    float length = -1.0f;
    int64_t totalFrames = 0;  // compressed sound: PCM frames of its stream
    int32_t sampleRate = 0;
    int32_t channels = 1;
    float startPosition = 0.0f;
    int32_t audioGroup = 0;
    uint64_t bufferSerial = 0;  // buffer sound: the game buffer it holds a use of
    int32_t queueFormat = 0;    // play queue: 1 unsigned 8-bit, 4 signed 16-bit
    int32_t queueChannels = 0;  // play queue: 0 mono, 1 stereo, 2 3D
    CAudioVoice* queueVoice = nullptr;
    bool isQueue = false;

    CAudioSound() = default;
    CAudioSound(const CAudioSound&) = delete;
    CAudioSound& operator=(const CAudioSound&) = delete;
    // Deletes the mixer buffer the sound holds.
    ~CAudioSound();
    bool IsCompressed() const { return streamedFromFile || compressed; }
};

struct CAudioVoice {
    bool loop = false;
    bool inUse = false;
    int32_t stopping = 0;
    bool streamed = false;
    bool stopped = false;
    int32_t sourceIndex = -1;
    int32_t voiceId = 0;
    int32_t soundId = -1;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    int32_t syncGroup = -1;
    uint32_t listenerMask = 1;
    float fadeStartGain = 0, fadeTargetGain = 0;
    int64_t fadeStartTime = 0, fadeEndTime = 0;
    CAudioEmitter* emitter = nullptr;
};

struct CAudioEmitter {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    bool active = false;
    float falloffRef = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
    std::vector<CAudioVoice*> voices;

    void Reset(uint32_t defaultMask);
    void AddVoice(CAudioVoice* voice);
    void RemoveVoice(CAudioVoice* voice);
};

struct CAudioListener {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    float lookX = 0, lookY = 0, lookZ = -1;
    float upX = 0, upY = 0, upZ = 1;
    float gain = 1;
};

struct CAudioGroup {
    int32_t state = 0;  // 0 unloaded, 1 loading, 2 loaded, 3 unloading
    int32_t index = 0;
    int32_t soundCount = 0;
    int32_t soundsLoaded = 0;
    int32_t percent = 0;  // under mutex
    std::vector<uint8_t> fileData;
    std::string name;
    std::thread loadThread;
    bool threadDone = false;  // under mutex
    std::mutex mutex;
    std::vector<CAudioSound*> sounds;
};

struct AudioEngine {
    bool noAudio = false;
    bool active = false;
    int32_t sourceCount = 128;
    int32_t voiceLimit = 128;
    std::vector<uint32_t> sourceIds;
    std::vector<std::unique_ptr<CAudioVoice>> voices;
    int32_t nextVoiceId = kVoiceBase + 1;
    std::vector<std::unique_ptr<CAudioSound>> assets;
    std::vector<std::string> assetNames;
    std::vector<std::unique_ptr<CAudioSound>> bufferSounds;
    std::vector<std::unique_ptr<CAudioSound>> queues;
    std::vector<std::unique_ptr<CAudioSound>> streams;
    std::vector<std::unique_ptr<CAudioEmitter>> emitters;
    std::unique_ptr<CAudioListener> listener;
    int32_t falloffModel = 0;
    uint32_t defaultListenerMask = 1;
    std::vector<std::unique_ptr<CAudioGroup>> groups;
    int64_t now = 0;
    // audio_channel_num asked for more sources than kMaxAudioSources (told
    // once a run)
    bool channelClampReported = false;

    // Back to the state of process start, so that the next run's sound
    // instances are numbered from the voice base again (shut-down, once the
    // device is closed and the voices stopped).
    void Reset() { *this = AudioEngine{}; }
};

// The most sources audio_channel_num makes: every voice is mixed on the
// device thread in each block, and past this a slow machine falls behind
// real time (bench_audio); a compressed voice also holds an Ogg channel with
// its decode block.
inline constexpr int32_t kMaxAudioSources = 1024;

AudioEngine& Engine();

// The mixer source id of a voice; 0 when it has none.
uint32_t Audio_VoiceSource(const CAudioVoice& voice);
CAudioSound* Audio_GetSound(int32_t id);
CAudioVoice* Audio_FindVoice(int32_t voiceId);
// Places a source at the listener, unattenuated, with the sound's gain and pitch.
void Audio_SetListenerRelative(uint32_t source, const CAudioSound& sound);
// The voice a new play of the sound uses, or null (none free or stealable).
CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority);
void Audio_StopVoice(CAudioVoice* voice, bool immediate);
void Audio_ReleaseVoice(CAudioVoice* voice);
bool Audio_IsVoicePlaying(const CAudioVoice* voice);
void Audio_AdvanceFade(float& gain, float startGain, float targetGain, int64_t startTime, int64_t& endTime,
                       int64_t now);
float Audio_EffectiveGain(const CAudioVoice& voice);
// Unqueues the processed buffers of a voice's source, frees their buffer
// sounds and, for a play queue, reports each as an audio playback event.
void Audio_ReleaseQueuedBuffers(CAudioVoice* voice, int32_t soundId, bool shutDown);
void Audio_FreeRuntimeSounds();
// Stops every recorder slot; delivers what each recording recorder captured.
void Audio_StopAllRecorders();
void Audio_DeliverRecordings();
bool AudioGroup_IsLoadedInternal(int32_t group);
void AudioGroup_Tick();
void AudioGroup_FreeAll();
int32_t Audio_GetALDistanceModel();
// Debug-output console line.
void Audio_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
