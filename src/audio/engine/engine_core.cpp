/*
 * Owns the engine's single state object and runs its life: creating and deleting mixer sources,
 * looking up sounds by id, the per-frame tick and the shut-down. The active flag must be set
 * before Audio_EngineInit, which otherwise does nothing. Source ids, voices and Ogg channels are
 * sized together, so changing the count stops the sounds and rebuilds the lot. Each tick sends the
 * listener, advances fades, winds down stopping voices, moves emitter voices and recycles the
 * buffers of play queues, in that order.
 */
#include <cstdarg>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_audio.h"
#include "audio/mixer/al_api.h"
#include "audio/mixer/mixing.h"
#include "platform/clock.h"
#include "platform/console.h"

AudioEngine& Engine() {
    // Built on the first call, so other code can ask for the engine without depending on the order
    // of static initialisation.
    static AudioEngine engine;
    return engine;
}

void Audio_Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugConsole().OutputV(format, args);
    va_end(args);
}

CAudioSound::~CAudioSound() {
    // The id is checked with the mixer first, so a sound whose buffer is already gone deletes
    // nothing.
    if (mixerBuffer > 0 && alIsBuffer(static_cast<uint32_t>(mixerBuffer))) {
        const uint32_t id = static_cast<uint32_t>(mixerBuffer);
        alDeleteBuffers(1, &id);
    }
}

// Switching audio off also deactivates the engine, but switching it back on does not reactivate
// it; that takes a call to Audio_SetEngineActive.
void Audio_SetNoAudio(bool off) {
    Engine().noAudio = off;
    if (off) Engine().active = false;
}
void Audio_SetEngineActive(bool active) { Engine().active = active && !Engine().noAudio; }
bool Audio_IsActive() { return Engine().active; }
bool Audio_NoAudio() { return Engine().noAudio; }

uint32_t Audio_VoiceSource(const CAudioVoice& voice) {
    const AudioEngine& e = Engine();
    // Also covers the time after the sources are deleted, when the id table is empty and an old
    // index would point outside it.
    if (voice.sourceIndex < 0 || voice.sourceIndex >= static_cast<int32_t>(e.sourceIds.size())) return 0;
    return e.sourceIds[static_cast<size_t>(voice.sourceIndex)];
}

// Reading the error clears it, so the caller must use the returned value; asking the mixer again
// would give no error.
uint32_t Audio_CheckError(const char* tag) {
    const uint32_t error = alGetError();
    if (error != 0) {
        if (tag)
            Audio_Log("OpenAL error: %d (%s)\n", static_cast<int>(error), tag);
        else
            Audio_Log("OpenAL error: %d\n", static_cast<int>(error));
    }
    return error;
}

// Sources made at start-up: the voice limit until audio_channel_num changes it.
constexpr int32_t kStartSources = 128;

namespace {

void GenSources(int32_t n) {
    AudioEngine& e = Engine();
    e.sourceCount = n;
    // Zero-filled first, so the ids are 0 if the mixer fails to make the sources. A count of zero
    // or less leaves the table empty.
    e.sourceIds.assign(static_cast<size_t>(n > 0 ? n : 0), 0);
    if (n > 0) alGenSources(n, e.sourceIds.data());
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("Error creating audio sources %d\n", static_cast<int>(error));
    e.voiceLimit = n;
}

}  // namespace

void Audio_EngineInit(int) {
    AudioEngine& e = Engine();
    if (e.noAudio) {
        e.active = false;
        return;
    }
    if (!e.active) return;
    if (!e.listener) e.listener = std::make_unique<CAudioListener>();
    Audio_CreateSources(kStartSources);
    alDistanceModel(AL_INVERSE_DISTANCE);
    // Replaces the defaults of the struct: the listener now looks along +z with +y up. These
    // values reach the mixer with the first tick.
    CAudioListener& l = *e.listener;
    l.x = l.y = l.z = 0;
    l.lookX = 0, l.lookY = 0, l.lookZ = 1;
    l.upX = 0, l.upY = 1, l.upZ = 0;
    Audio_CheckError("Audio_Init");
}

void Audio_CreateSources(int32_t n) {
    GenSources(n);
    // The Ogg player gets the same count as the mixer sources, so it must have been shut down
    // before the count is changed.
    OggAudio().Init(4, n);
    Audio_CheckError("Audio_CreateSources");
}

int32_t Audio_SourceCount() { return Engine().sourceCount; }

namespace {

void DeleteSources() {
    AudioEngine& e = Engine();
    // Detaches the buffers first, since OpenAL will not delete a buffer that a source still uses.
    // Clearing the table afterwards makes a second call harmless.
    for (uint32_t id : e.sourceIds) alSourcei(id, AL_BUFFER, 0);
    if (!e.sourceIds.empty()) alDeleteSources(static_cast<int32_t>(e.sourceIds.size()), e.sourceIds.data());
    e.sourceIds.clear();
}

}  // namespace

void Audio_SetChannelCount(int32_t n) {
    AudioEngine& e = Engine();
    if (!e.active) return;
    // Small and negative requests become 2, and the next line then adds the remainder by 4: a
    // request of 1 ends as 4, 6 as 8, and 8 stays 8.
    const int32_t m = n > 2 ? n : 2;
    // 64 bits: the largest count would overflow
    int64_t count = static_cast<int64_t>(m) + m % 4;
    if (count > kMaxAudioSources) {
        if (!e.channelClampReported)
            Audio_Log("audio_channel_num: %d channels is more than the mixer can mix, using %d\n", n, kMaxAudioSources);
        e.channelClampReported = true;
        count = kMaxAudioSources;
    }
    // Leaves early so that asking for the present count does not cut off what is playing.
    if (count == e.sourceCount) return;
    Audio_Log("Audio setting channel count to %d\n", static_cast<int>(count));
    // The order matters: voices are stopped while their sources still exist, then the Ogg player
    // goes, and the sources last.
    Audio_StopAll(true);
    OggAudio().Shutdown();
    DeleteSources();
    // Emitters and queues hold plain pointers to voices, so both must let go before the voices are
    // destroyed below.
    for (auto& emitter : e.emitters)
        if (emitter) emitter->voices.clear();
    for (auto& queue : e.queues)
        if (queue) queue->queueVoice = nullptr;
    e.voices.clear();
    Audio_CreateSources(static_cast<int32_t>(count));
}

void Audio_Quit() {
    AudioEngine& e = Engine();
    // Lets the warning about too many channels be logged again in the next run.
    e.channelClampReported = false;
    // An inactive engine may still own voices and sources, so those are released, but sounds,
    // groups and the Ogg player are left alone.
    if (!e.active) {
        for (auto& voice : e.voices) Audio_StopVoice(voice.get(), true);
        DeleteSources();
        e.voices.clear();
        return;
    }
    Audio_StopAllRecorders();
    Audio_StopAll(true);
    OggAudio().Shutdown();
    Audio_FreeRuntimeSounds();
    AudioGroup_FreeAll();
    for (auto& emitter : e.emitters)
        if (emitter) emitter->voices.clear();
    // The sources go before the assets, because destroying a sound deletes its mixer buffer and an
    // attached buffer would be refused.
    DeleteSources();
    e.voices.clear();
    e.assets.clear();
    e.assetNames.clear();
}

void Audio_ResetEngine() { Engine().Reset(); }

void Audio_FreeAssets() {
    AudioEngine& e = Engine();
    // Groups hold plain pointers to sounds and may have a thread loading them, so they are freed
    // before the assets.
    AudioGroup_FreeAll();
    e.assets.clear();
    e.assetNames.clear();
}

CAudioSound* Audio_GetSound(int32_t id) {
    AudioEngine& e = Engine();
    auto in = [](std::vector<std::unique_ptr<CAudioSound>>& table, int32_t slot) -> CAudioSound* {
        return slot >= 0 && slot < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(slot)].get()
                                                                      : nullptr;
    };
    // The id range picks the table and the offset picks the slot: 200003 is queue 3. Voice ids are
    // not sounds and give null, so callers must pass the voice's soundId.
    if (id < 0) return nullptr;
    if (id < kBufferSoundBase) return in(e.assets, id);
    if (id < kQueueBase) return in(e.bufferSounds, id - kBufferSoundBase);
    if (id < kStreamBase) return in(e.queues, id - kQueueBase);
    if (id < kVoiceBase) {
        CAudioSound* stream = in(e.streams, id - kStreamBase);
        // A stream marked as destroyed keeps its slot but can no longer be found.
        return stream && !stream->destroyed ? stream : nullptr;
    }
    return nullptr;
}

bool Audio_Exists(int32_t id) {
    AudioEngine& e = Engine();
    if (e.noAudio) return false;
    // For a voice id, existing means that the voice is still playing.
    if (id >= kVoiceBase) return Audio_IsVoicePlaying(Audio_FindVoice(id));
    if (id >= kQueueBase) return true;
    return id >= 0 && id < static_cast<int32_t>(e.assets.size()) && e.assets[static_cast<size_t>(id)] != nullptr;
}

int32_t Audio_Find(const char* name) {
    const AudioEngine& e = Engine();
    int32_t found = -1;
    for (size_t i = 0; i < e.assetNames.size(); ++i)
        if (name && e.assetNames[i] == name) found = static_cast<int32_t>(i);
    return found;
}

std::string Audio_GetName(int32_t id) {
    const AudioEngine& e = Engine();
    if (!e.active) return "<undefined>";
    // A voice is named after the sound it plays. Sounds made at run time have ids beyond the name
    // table and come out as undefined.
    if (id >= kVoiceBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        id = voice ? voice->soundId : -1;
    }
    if (id < 0 || id >= static_cast<int32_t>(e.assetNames.size())) return "<undefined>";
    return e.assetNames[static_cast<size_t>(id)];
}

// There is no range check: i must be from 0 to Audio_Number() - 1. The pointer lasts until the
// name table is changed or cleared.
const char* Audio_GetAssetName(int32_t i) { return Engine().assetNames[static_cast<size_t>(i)].c_str(); }
int32_t Audio_Number() { return static_cast<int32_t>(Engine().assetNames.size()); }

int32_t Audio_GetType(int32_t id) {
    if (Engine().noAudio) return -1;
    const CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return -1;
    // Compressed sounds held in memory count as 0; just those streamed from a file give 1.
    return sound->streamedFromFile ? 1 : 0;
}

// Freed emitters are counted too, since Audio_FreeEmitter leaves the object in its slot.
int32_t Audio_EngineEmitterCount() {
    int32_t count = 0;
    for (const auto& emitter : Engine().emitters)
        if (emitter) ++count;
    return count;
}

void Audio_AdvanceFade(float& gain, float startGain, float targetGain, int64_t startTime, int64_t& endTime,
                       int64_t now) {
    // An end time of 0 marks that no fade is running, which is also how a finished fade is
    // recorded below.
    if (endTime <= 0) return;
    if (now > endTime) {
        gain = targetGain;
        endTime = 0;
        return;
    }
    const double span = static_cast<double>(endTime - startTime);
    // Linear in time: fading from 1 to 0 between times 1000 and 3000, time 1500 gives t = 0.25 and
    // a gain of 0.75. A span of zero jumps to the target instead of dividing by zero.
    const double t = span > 0 ? static_cast<double>(now - startTime) / span : 1.0;
    gain = static_cast<float>(startGain + (static_cast<double>(targetGain) - startGain) * t);
}

float Audio_EffectiveGain(const CAudioVoice& voice) {
    // The factors multiply: voice 0.5, sound 0.8 and emitter 0.5 give 0.2. A sound that no longer
    // exists counts as 1.
    const CAudioSound* sound = Audio_GetSound(voice.soundId);
    float gain = voice.gain * (sound ? sound->gain : 1.0f);
    if (voice.emitter) gain *= voice.emitter->gain;
    return gain;
}

void Audio_Tick() {
    AudioEngine& e = Engine();
    if (!e.active) return;
    if (Mixer_MixTime() == 0) Mixer_SetMixTime(Timing_Time());
    // Read once, so the fades in this tick all use the same time.
    e.now = Timing_Time();
    AudioGroup_Tick();

    if (e.listener && alcGetCurrentContext()) {
        const CAudioListener& l = *e.listener;
        alListener3f(AL_POSITION, l.x, l.y, l.z);
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error setting listener position %d\n", static_cast<int>(error));
        alListener3f(AL_VELOCITY, l.vx, l.vy, l.vz);
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error setting listener velocity %d\n", static_cast<int>(error));
        const float orientation[6] = {l.lookX, l.lookY, l.lookZ, l.upX, l.upY, l.upZ};
        alListenerfv(AL_ORIENTATION, orientation);
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error setting listener orientation %d\n", static_cast<int>(error));
    }
    Audio_CheckError("Audio_Tick Start");
    OggAudio().Update();

    // Sound fades advance before the voice loop, so the gains computed there already use this
    // tick's values.
    for (auto* table : {&e.assets, &e.bufferSounds, &e.queues})
        for (auto& sound : *table)
            if (sound && sound->fadeEndTime > 0)
                Audio_AdvanceFade(sound->gain, sound->fadeStartGain, sound->fadeTargetGain, sound->fadeStartTime,
                                  sound->fadeEndTime, e.now);

    // The count is fixed beforehand and entries are reached by index, so voices added during the
    // loop wait for the next tick and a reallocation does no harm.
    const size_t voiceCount = e.voices.size();
    for (size_t i = 0; i < voiceCount; ++i) {
        CAudioVoice& voice = *e.voices[i];
        if (!voice.inUse) continue;
        if (voice.stopping != 0) {
            // A stopping voice is counted up once a tick: from 1 it reaches 2, then 3, when it is
            // stopped at once. Until then it gets no fade or gain updates.
            ++voice.stopping;
            if (voice.stopping == 3)
                Audio_StopVoice(&voice, true);
            else if (voice.stopping > 3)
                voice.stopping = 0;
            continue;
        }
        Audio_AdvanceFade(voice.gain, voice.fadeStartGain, voice.fadeTargetGain, voice.fadeStartTime, voice.fadeEndTime,
                          e.now);
        if (voice.sourceIndex >= 0) alSourcef(Audio_VoiceSource(voice), AL_GAIN, Audio_EffectiveGain(voice));
    }

    for (auto& emitter : e.emitters) {
        if (!emitter || !emitter->active) continue;
        const size_t count = emitter->voices.size();
        for (size_t i = 0; i < count; ++i) {
            CAudioVoice* voice = emitter->voices[i];
            if (!voice) continue;
            const CAudioSound* sound = Audio_GetSound(voice->soundId);
            int32_t state = 0;
            // The source state is asked for uncompressed sounds only; a compressed one keeps its
            // place for as long as its voice is in use.
            if (voice->inUse && sound && !sound->IsCompressed())
                alGetSourcei(Audio_VoiceSource(*voice), AL_SOURCE_STATE, &state);
            if (voice->inUse && sound &&
                (sound->IsCompressed() || state == static_cast<int32_t>(AL_PLAYING) ||
                 state == static_cast<int32_t>(AL_PAUSED))) {
                const uint32_t source = Audio_VoiceSource(*voice);
                alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
                alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
                if (alGetError() != 0) Audio_Log("Error updating emitter\n");
            } else {
                // The voice has ended or its sound is gone, so it is freed for reuse and both
                // links are cut. The emptied entry is refilled by AddVoice.
                voice->inUse = false;
                voice->stopping = 0;
                voice->stopped = false;
                voice->emitter = nullptr;
                emitter->voices[i] = nullptr;
            }
        }
    }

    Audio_DeliverRecordings();

    for (size_t i = 0; i < e.queues.size(); ++i) {
        if (!e.queues[i]) continue;
        const int32_t id = kQueueBase + static_cast<int32_t>(i);
        // The first voice found for a queue has its played buffers released, and the break limits
        // this to one voice per queue in each tick.
        for (auto& voice : e.voices)
            if (voice->stopping == 0 && voice->soundId == id) {
                Audio_ReleaseQueuedBuffers(voice.get(), id, false);
                break;
            }
    }

    // Reports errors left by the steps above, so that they are not blamed on the next tick's first
    // check.
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("OpenAL error: %d (%s)\n", static_cast<int>(error), "Audio_Tick End");
}
