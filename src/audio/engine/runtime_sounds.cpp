/*
 * Builds sounds at run time from the bytes of game buffers, and queues that play such sounds one
 * after another on a single voice. Audio_CreateBufferSound copies part of a game buffer into a
 * mixer buffer; Audio_QueueSound makes one in the queue's format and appends it to the queue's
 * voice. Played pieces are later taken off the source and freed, and a queue posts an event for
 * each. Public ids are a table slot plus kBufferSoundBase or kQueueBase, and the tables sit in the
 * shared engine state.
 */
#include <cstring>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"
#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "platform/memory_manager.h"
#include "platform/request_context.h"
#include "vm/errors.h"

namespace {

constexpr int kAsyncAudioPlaybackEvent = 74;
constexpr int32_t kTypeU8 = 1;
constexpr int32_t kTypeS16 = 4;

// A channels value of 1 means stereo, while 0 and 2 both give mono. Audio_CreateBufferSound stores
// its channel count by the same rule, so the two must change together.
uint32_t MixerFormat(int32_t type, int32_t channels) {
    const bool stereo = channels == 1;
    if (type == kTypeU8) return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

int32_t ClampRate(int32_t rate) { return rate < 1000 ? 1000 : rate > 48000 ? 48000 : rate; }

// The first empty slot of a table, growing it by `step` slots when none is.
size_t TakeSlot(std::vector<std::unique_ptr<CAudioSound>>& table, size_t step) {
    // The slot is found but not reserved: until the caller stores a sound there, the next search
    // returns it again, so a caller that fails has nothing to undo. With a step of 16, a full
    // table of 16 yields slot 16 and grows to 32.
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) return i;
    const size_t slot = table.size();
    table.resize(table.size() + step);
    return slot;
}

void PostQueueEvent(int32_t queueId, int32_t bufferIndex, bool shutDown) {
    const int map = DSMap_Create();
    DSMap_AddReal(map, "queue_id", queueId);
    DSMap_AddReal(map, "buffer_id", bufferIndex);
    DSMap_AddReal(map, "queue_shutdown", shutDown ? 1 : 0);
    AsyncEvent_PostMap(map, kAsyncAudioPlaybackEvent);
}

// Frees the buffer sound holding a mixer buffer; its game buffer index, or -1.
int32_t FreeBufferSoundOf(uint32_t mixerBuffer) {
    auto& table = Engine().bufferSounds;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] && static_cast<uint32_t>(table[i]->mixerBuffer) == mixerBuffer) {
            // Read before the call below, which destroys the sound.
            const int32_t index = table[i]->bufferIndex;
            Audio_FreeBufferSound(kBufferSoundBase + static_cast<int32_t>(i));
            return index;
        }
    return -1;
}

void UnqueueProcessed(CAudioVoice& voice, int32_t soundId, bool shutDown) {
    const uint32_t source = Audio_VoiceSource(voice);
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Only a voice playing a queue posts events; processed buffers of other voices are freed
    // without one.
    const bool queue = voice.soundId >= kQueueBase && voice.soundId < kStreamBase;
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t buffer = 0;
        // The buffer comes off the source first, since OpenAL will not delete a buffer that is
        // still attached to one.
        alSourceUnqueueBuffers(source, 1, &buffer);
        const int32_t index = FreeBufferSoundOf(buffer);
        if (queue) PostQueueEvent(soundId, index, shutDown);
    }
}

CAudioSound* Queue(int32_t id) {
    auto& table = Engine().queues;
    const int32_t slot = id - kQueueBase;
    if (slot < 0 || slot >= static_cast<int32_t>(table.size())) return nullptr;
    return table[static_cast<size_t>(slot)].get();
}

}  // namespace

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
    AudioEngine& e = Engine();
    if (type != kTypeU8 && type != kTypeS16) {
        Error_ReportRuntime("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    Buffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        Audio_Log("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    if (buffer->UsedSize() <= 0) {
        Audio_Log("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
        return -1;
    }
    rate = ClampRate(rate);
    if (channels < 0 || channels > 2) {
        Error_ReportRuntime("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d",
                            false);
        return -1;
    }
    if (offset < 0) offset = 0;
    const int64_t used = buffer->UsedSize();
    // The sum is taken in 64 bits so that a large offset and length cannot wrap. With 1000 bytes
    // used and an offset of 200, a length of 900 is refused and a length of 0 becomes 800 below.
    // An offset equal to the used size passes with length 0, which is why at least one byte is
    // allocated for the copy.
    if (length < 0 || offset + static_cast<int64_t>(length) > used || offset > used) {
        Audio_Log("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
                  offset, length);
        return -1;
    }
    if (length == 0) length = static_cast<int32_t>(used - offset);
    const size_t slot = TakeSlot(e.bufferSounds, 16);
    uint32_t mixerBuffer = 0;
    alGenBuffers(1, &mixerBuffer);
    if (Audio_CheckError("Audio_CreateBufferSound(1)") != 0) return -1;
    // The mixer plays from memory of its own: the game may resize or rewrite
    // its buffer while the sound lives without the mixer reading freed bytes.
    void* copy = MemAlloc(static_cast<size_t>(length > 0 ? length : 1), __FILE__, __LINE__, false);
    std::memcpy(copy, buffer->Data() + offset, static_cast<size_t>(length));
    alBufferData(mixerBuffer, MixerFormat(type, channels), copy, length, rate);
    if (Audio_CheckError("Audio_CreateBufferSound(2)") != 0) {
        MemFree(copy);
        alDeleteBuffers(1, &mixerBuffer);
        Audio_Log("audio_create_buffer_sound: can't create buffer from this data - please check the parameters");
        return -1;
    }
    // From here on the mixer buffer keeps the copy, so nothing below may free it. The failure
    // branch above runs before this and frees it itself.
    alBufferOwnData(mixerBuffer);
    auto sound = std::make_unique<CAudioSound>();
    sound->mixerBuffer = static_cast<int32_t>(mixerBuffer);
    sound->channels = channels == 1 ? 2 : 1;
    const int32_t bytesPerSample = type == kTypeU8 ? 1 : 2;
    // The length is in seconds: 32000 bytes of 16-bit mono at 16000 Hz are 16000 samples, or 1.0,
    // and the same bytes as stereo last 0.5.
    sound->length = static_cast<float>(static_cast<double>(length) / (sound->channels * bytesPerSample) / rate);
    sound->sampleRate = rate;
    sound->bufferIndex = bufferId;
    // The serial is kept beside the index so that Audio_FreeBufferSound takes its use back from
    // this very buffer and not from a later one under the same index.
    sound->bufferSerial = buffer->Serial();
    buffer->AddUse();
    e.bufferSounds[slot] = std::move(sound);
    return kBufferSoundBase + static_cast<int32_t>(slot);
}

int32_t Audio_FreeBufferSound(int32_t id) {
    auto& table = Engine().bufferSounds;
    const int32_t slot = id - kBufferSoundBase;
    if (slot < 0 || slot >= static_cast<int32_t>(table.size()) || !table[static_cast<size_t>(slot)]) return 0;
    // Voices holding this sound stop before it is destroyed, or they would refer to a sound that
    // is gone. A queue's voice carries the queue's id, so it is not matched here.
    for (auto& voice : Engine().voices)
        if (voice->soundId == id) Audio_StopVoice(voice.get(), true);
    CAudioSound& sound = *table[static_cast<size_t>(slot)];
    if (Buffer* buffer = Buffer_GetSame(sound.bufferIndex, sound.bufferSerial)) buffer->RemoveUse();
    table[static_cast<size_t>(slot)].reset();
    return 1;
}

int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels) {
    if (channels < 0 || channels > 2) {
        Error_ReportRuntime("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    rate = ClampRate(rate);
    if (type != kTypeU8 && type != kTypeS16) {
        Error_ReportRuntime("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    auto& table = Engine().queues;
    const size_t slot = TakeSlot(table, 1);
    auto queue = std::make_unique<CAudioSound>();
    queue->isQueue = true;
    queue->mixerBuffer = -1;
    // Rate, format and channels are fixed here for the pieces queued later, because OpenAL wants
    // the buffers queued on one source to share a format.
    queue->sampleRate = rate;
    queue->queueFormat = type;
    queue->queueChannels = channels;
    queue->length = 0.0f;
    table[slot] = std::move(queue);
    const int32_t id = kQueueBase + static_cast<int32_t>(slot);
    Audio_Log("create queue %d\n", id);
    return id;
}

int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
    AudioEngine& e = Engine();
    if (e.noAudio || !e.active) return -1;
    CAudioSound* queue = Queue(queueId);
    if (!queue) {
        Audio_Log("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    // Each piece is a sound of its own with copied samples, so the game can refill the same buffer
    // and queue it again.
    const int32_t soundId =
        Audio_CreateBufferSound(bufferId, queue->queueFormat, queue->sampleRate, offset, length, queue->queueChannels);
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        Audio_Log("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", soundId);
        return -1;
    }
    // The queue's voice may have gone to another sound since it last played.
    if (queue->queueVoice && queue->queueVoice->soundId != queueId) queue->queueVoice = nullptr;
    if (!queue->queueVoice) {
        CAudioVoice* voice = Audio_AllocVoice(queueId, 10.0f);
        if (!voice) return -1;
        // An id is drawn only when a voice is claimed, so pieces added while the queue still holds
        // its voice return the same id.
        voice->voiceId = e.nextVoiceId++;
        voice->soundId = queueId;
        voice->gain = 1.0f;
        voice->fadeEndTime = 0;
        voice->listenerMask = e.defaultListenerMask;
        voice->loop = false;
        voice->priority = 10.0f;
        const uint32_t source = Audio_VoiceSource(*voice);
        Audio_SetListenerRelative(source, *queue);
        alSourcei(source, AL_DISTANCE_MODEL, static_cast<int32_t>(AL_NONE));
        queue->queueVoice = voice;
    }
    CAudioVoice& voice = *queue->queueVoice;
    if (sound->mixerBuffer > 0) {
        const uint32_t buffer = static_cast<uint32_t>(sound->mixerBuffer);
        alSourceQueueBuffers(Audio_VoiceSource(voice), 1, &buffer);
        if (alGetError() != 0) Audio_Log("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
        // A looping source does not count its buffers as processed, so played pieces would never
        // be released.
        alSourcei(Audio_VoiceSource(voice), AL_LOOPING, 0);
    }
    if (alGetError() != 0) Audio_Log("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    return voice.voiceId;
}

int32_t Audio_FreePlayQueue(int32_t queueId) {
    CAudioSound* queue = Queue(queueId);
    if (!queue) return 0;
    if (CAudioVoice* voice = queue->queueVoice) {
        const uint32_t source = Audio_VoiceSource(*voice);
        // Stopping a source that has never played leaves its buffers unprocessed. Playing it first
        // makes the stop mark the whole queue as processed, so UnqueueProcessed can release the
        // pieces and report them with the shutdown flag set.
        alSourcePlay(source);
        alSourceStop(source);
        UnqueueProcessed(*voice, queueId, true);
        Audio_StopVoice(voice, true);
    }
    Engine().queues[static_cast<size_t>(queueId - kQueueBase)].reset();
    return 1;
}

void Audio_ReleaseQueuedBuffers(CAudioVoice* voice, int32_t soundId, bool shutDown) {
    if (voice) UnqueueProcessed(*voice, soundId, shutDown);
}

void Audio_FreeRuntimeSounds() {
    AudioEngine& e = Engine();
    // Queues go before buffer sounds, because freeing a queue first takes its pieces off the
    // source; the second loop deals with what is left. Freeing empties slots without resizing the
    // tables, so the indexes hold.
    for (size_t i = 0; i < e.queues.size(); ++i)
        if (e.queues[i]) Audio_FreePlayQueue(kQueueBase + static_cast<int32_t>(i));
    for (size_t i = 0; i < e.bufferSounds.size(); ++i)
        if (e.bufferSounds[i]) Audio_FreeBufferSound(kBufferSoundBase + static_cast<int32_t>(i));
    e.streams.clear();
}
