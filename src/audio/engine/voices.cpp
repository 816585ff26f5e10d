/*
 * Plays, stops, pauses and adjusts sounds through a growing pool of voices, each bound to the
 * mixer source at its own pool index. A play looks up the sound, takes a voice from
 * Audio_AllocVoice, stamps it with a fresh id in TakePlay, sets the source's parameters and only
 * then calls StartVoice. Uncompressed sounds and queues run directly on the source, while
 * compressed ones go to OggAudio under the voice's source index. Most calls accept either a voice
 * id, at or above kVoiceBase, which names one play, or a sound id, which covers the sound and its
 * voices.
 */
#include <cmath>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_audio.h"
#include "audio/engine/ogg_decoder.h"
#include "audio/mixer/al_api.h"
#include "platform/clock.h"

namespace {

bool VoicesOff() { return Engine().noAudio; }
// Starting or stopping a single voice tests only VoicesOff, so Audio_StopVoice still takes effect
// while the engine is inactive.
bool VoicesInactive() { return Engine().noAudio || !Engine().active; }

int32_t SourceState(const CAudioVoice& voice) {
    int32_t state = 0;
    alGetSourcei(Audio_VoiceSource(voice), AL_SOURCE_STATE, &state);
    return state;
}

// Queue ids fill the half-open range from kQueueBase up to kStreamBase, so the test needs no sound
// lookup and also works on the id left in a released voice.
bool IsQueueId(int32_t id) { return id >= kQueueBase && id < kStreamBase; }

// Every voice a sound id or a voice id names, in pool order.
template <typename Fn>
void ForEachVoiceOf(int32_t id, Fn fn) {
    if (id >= kVoiceBase) {
        if (CAudioVoice* voice = Audio_FindVoice(id)) fn(*voice);
        return;
    }
    for (auto& voice : Engine().voices)
        if (voice->soundId == id) fn(*voice);
}

// Pushes the gain computed by Audio_EffectiveGain to the source. A stopping voice is passed over
// because Audio_StopVoice has already silenced it, and a new gain would make it audible again.
void ApplyVoiceGain(CAudioVoice& voice) {
    if (voice.inUse && voice.stopping == 0 && voice.sourceIndex >= 0)
        alSourcef(Audio_VoiceSource(voice), AL_GAIN, Audio_EffectiveGain(voice));
}

// With ms at 0 the gain applies at once and any running fade is cancelled. Otherwise only the
// fade's end points are recorded and the source is left as it is. Negative gains become 0, but
// there is no upper limit.
void SetVoiceGain(CAudioVoice& voice, float gain, int32_t ms) {
    if (gain < 0) gain = 0;
    if (ms == 0) {
        // A running fade counts as a change even when the gain already matches, since otherwise
        // the fade would carry on past this call.
        if (voice.gain != gain || voice.fadeEndTime != 0) {
            voice.gain = gain;
            voice.fadeEndTime = 0;
            ApplyVoiceGain(voice);
        }
        return;
    }
    const int64_t now = Timing_Time();
    voice.fadeStartGain = voice.gain;
    voice.fadeTargetGain = gain;
    voice.fadeStartTime = now;
    // Milliseconds are scaled by 1000 to the clock's unit, so a 250 ms fade ends at now + 250000.
    // Widening comes before the multiplication because 3000000 ms would already overflow 32 bits.
    voice.fadeEndTime = now + static_cast<int64_t>(ms) * 1000;
}

}  // namespace

// Finds a voice in order of cost: the queue's own voice, a free or finished one, a new one while
// the pool is below voiceLimit, and last the least important one of lower priority. Returns null
// when none of these gives a voice. The caller has to fill the voice in with TakePlay, as it still
// carries the data of its previous play.
CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority) {
    AudioEngine& e = Engine();
    if (e.noAudio) return nullptr;
    const int32_t n = static_cast<int32_t>(e.voices.size());
    const CAudioSound* sound = Audio_GetSound(soundId);
    const bool compressed = sound && sound->IsCompressed();
    // A queue keeps to a single voice, because its buffers are queued on that voice's source.
    if (sound && sound->isQueue)
        for (auto& voice : e.voices)
            if (voice->soundId == soundId && voice->stopping == 0) return voice.get();
    for (int32_t i = 0; i < n; ++i) {
        CAudioVoice* voice = e.voices[static_cast<size_t>(i)].get();
        // A queue voice whose source still has buffers queued is held back even when it is not in
        // use, so another sound cannot take the source from under them.
        if (IsQueueId(voice->soundId)) {
            int32_t queued = 0;
            alGetSourcei(Audio_VoiceSource(*voice), AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) continue;
        }
        if (!voice->inUse) return voice;
        // An uncompressed voice is not marked free when its sound runs out. The source's state is
        // checked here instead, and a finished voice is released on the spot.
        if (!voice->streamed) {
            const int32_t state = SourceState(*voice);
            if (state == static_cast<int32_t>(AL_STOPPED) || state == static_cast<int32_t>(AL_INITIAL)) {
                Audio_ReleaseVoice(voice);
                return voice;
            }
        } else if (voice->stopped && compressed && voice->stopping == 0) {
            // A stopped streamed voice is handed on only to another compressed sound. It skips
            // Audio_ReleaseVoice, so it has to be taken off its emitter here.
            if (voice->emitter) voice->emitter->RemoveVoice(voice);
            return voice;
        }
    }
    if (n < e.voiceLimit) {
        auto voice = std::make_unique<CAudioVoice>();
        // The new voice's source index equals its position in the pool, and this holds as long as
        // voices are only appended.
        voice->sourceIndex = n;
        e.voices.push_back(std::move(voice));
        return e.voices.back().get();
    }
    CAudioVoice* chosen = nullptr;
    for (auto& voice : e.voices) {
        // Only a strictly lower priority can be displaced, and ties go to the earlier voice. With
        // priorities 5, 2, 2 a request at 3 takes the first 2, while a request at 2 gets nothing.
        if (voice->priority >= priority) continue;
        // Stopping a streamed voice goes through its channel and does not release it here, so an
        // uncompressed sound does not displace one.
        if (voice->streamed && !compressed) continue;
        if (!chosen || voice->priority < chosen->priority) chosen = voice.get();
    }
    if (chosen) Audio_StopVoice(chosen, true);
    return chosen;
}

namespace {

// Starts a prepared voice on its source; false when the sound cannot play.
bool StartVoice(CAudioSound& sound, CAudioVoice& voice) {
    if (VoicesOff()) return false;
    bool started = false;
    if (sound.isQueue) {
        // The queue's buffers are already on the source, so there is no buffer to attach and
        // playing is enough.
        alSourcePlay(Audio_VoiceSource(voice));
        started = true;
    } else if (!sound.IsCompressed() && sound.mixerBuffer > 0) {
        const uint32_t source = Audio_VoiceSource(voice);
        alSourcei(source, AL_BUFFER, sound.mixerBuffer);
        alBufferSetName(static_cast<uint32_t>(sound.mixerBuffer), sound.fileName.c_str());
        if (alGetError() != 0) Audio_Log("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice.loop ? 1 : 0);
        // The mask is set just before the play call, which does not take one itself. ResumeVoice
        // repeats the same pair.
        alSetPlayListenerMask(voice.listenerMask);
        alSourcePlay(source);
        // The play rewinds a stopped source to its first frame: the start
        // position goes in after it, so the voice begins where the sound says.
        if (sound.startPosition > 0) {
            alSourcef(source, AL_SEC_OFFSET, sound.startPosition);
            Audio_CheckError("set track position offset failed");
        }
        started = true;
    } else if (sound.IsCompressed()) {
        if (sound.streamedFromFile) Audio_ResolveStreamPath(sound);
        started = OggAudio().PlaySound(voice.sourceIndex, &sound, voice.loop, sound.startPosition, voice.listenerMask,
                                       -1) != -1;
    }
    // On failure the voice leaves its emitter, which Audio_PlaySoundOn joined before starting. The
    // in-use flag is not raised here.
    if (!started) {
        if (voice.emitter) voice.emitter->RemoveVoice(&voice);
        return false;
    }
    voice.stopped = false;
    voice.streamed = sound.IsCompressed();
    voice.inUse = true;
    return true;
}

// The sound a play names when it may play: an unknown sound and one whose
// audio group is not loaded are refused with their messages (unloaded tells
// which).
CAudioSound* PlayableSound(int32_t soundId, bool& unloaded) {
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        Audio_Log("Error: no sound exists for soundid %d\n", soundId);
        return nullptr;
    }
    if (!AudioGroup_IsLoadedInternal(sound->audioGroup)) {
        Audio_Log("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId).c_str(), sound->audioGroup);
        unloaded = true;
        return nullptr;
    }
    return sound;
}

// Resets what belongs to one play. The counter gives each play a new id, so an id kept from an
// earlier play no longer finds the voice once it is reused. Loop counts above 0 mean looping; 0
// and negative values do not. The in-use flag is left to StartVoice.
void TakePlay(CAudioVoice& voice, int32_t soundId, int32_t loop, float priority) {
    AudioEngine& e = Engine();
    voice.voiceId = e.nextVoiceId++;
    voice.soundId = soundId;
    voice.gain = 1.0f;
    voice.fadeEndTime = 0;
    voice.loop = loop > 0;
    voice.priority = priority;
    voice.pitch = 1.0f;
}

}  // namespace

// Places the source at the listener itself: with relative positioning and a position of 0, 0, 0,
// the sound has no direction or distance. The sound's gain and pitch can be used alone because
// TakePlay has just set the voice's own to 1.
void Audio_SetListenerRelative(uint32_t source, const CAudioSound& sound) {
    alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
    alSourcef(source, AL_GAIN, sound.gain);
    alSourcef(source, AL_PITCH, sound.pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
}

// A voice that is stopping is hidden from its id at once, even though its source has not been
// stopped yet. Calls by voice id therefore cannot revive or change it.
CAudioVoice* Audio_FindVoice(int32_t voiceId) {
    for (auto& voice : Engine().voices)
        if (voice->inUse && voice->stopping == 0 && voice->voiceId == voiceId) return voice.get();
    return nullptr;
}

// Paused counts as playing. A compressed voice is reported as playing for as long as it is in use,
// without asking the source's state.
bool Audio_IsVoicePlaying(const CAudioVoice* voice) {
    if (!voice || !voice->inUse) return false;
    const CAudioSound* sound = Audio_GetSound(voice->soundId);
    if (!sound) return false;
    if (sound->IsCompressed()) return true;
    const int32_t state = SourceState(*voice);
    return state == static_cast<int32_t>(AL_PLAYING) || state == static_cast<int32_t>(AL_PAUSED);
}

// Plays a sound without a position in the world. Returns the voice id, 0 for an unknown sound, or
// -1 when the engine is inactive, the audio group is not loaded, no voice is available or the
// queue is already playing.
int32_t Audio_PlaySound(int32_t soundId, double priority, int32_t loop) {
    AudioEngine& e = Engine();
    if (VoicesInactive()) return -1;
    bool unloaded = false;
    CAudioSound* sound = PlayableSound(soundId, unloaded);
    if (!sound) return unloaded ? -1 : 0;
    CAudioVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    // Audio_AllocVoice returns a queue's existing voice, which may be in the middle of playing.
    // Leaving here, before TakePlay, keeps that voice's id and settings intact.
    if (voice && sound->isQueue && SourceState(*voice) == static_cast<int32_t>(AL_PLAYING)) return -1;
    if (!voice) return -1;
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("Error before playing sample %d\n", static_cast<int>(error));
    TakePlay(*voice, soundId, loop, static_cast<float>(priority));
    voice->listenerMask = e.defaultListenerMask;
    Audio_SetListenerRelative(Audio_VoiceSource(*voice), *sound);
    StartVoice(*sound, *voice);
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("Error playing simple sound %d\n", static_cast<int>(error));
    return voice->voiceId;
}

// Plays at a fixed point in the world, with its own reference distance, maximum distance and
// rolloff. All source parameters are written before StartVoice, so the first mixed samples already
// use them.
int32_t Audio_PlaySoundAt(int32_t soundId, double x, double y, double z, double ref, double max, double factor,
                          int32_t loop, double priority) {
    if (VoicesInactive()) return -1;
    bool unloaded = false;
    CAudioSound* sound = PlayableSound(soundId, unloaded);
    if (!sound) return unloaded ? 0 : 0;
    CAudioVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (!voice) return -1;
    if (alGetError() != 0) Audio_Log("Error prior to playing sample\n");
    TakePlay(*voice, soundId, loop, static_cast<float>(priority));
    const uint32_t source = Audio_VoiceSource(*voice);
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    if (alGetError() != 0) Audio_Log("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, static_cast<float>(max));
    alSourcei(source, AL_DISTANCE_MODEL, Audio_GetALDistanceModel());
    if (alGetError() != 0) Audio_Log("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, static_cast<float>(ref));
    alSourcef(source, AL_ROLLOFF_FACTOR, static_cast<float>(factor));
    alSource3f(source, AL_POSITION, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    if (alGetError() != 0) Audio_Log("Error updating sample position\n");
    StartVoice(*sound, *voice);
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("Error playing simple sound %d\n", static_cast<int>(error));
    return voice->voiceId;
}

// Plays from an emitter, copying its position, velocity and falloff to the source and multiplying
// its gain and pitch into the sound's. A sound gain of 0.5 on an emitter at 0.8 starts at 0.4.
int32_t Audio_PlaySoundOn(int32_t emitterIndex, int32_t soundId, int32_t loop, double priority) {
    AudioEngine& e = Engine();
    if (VoicesInactive()) return -1;
    if (uint32_t error = alGetError(); error != 0)
        Audio_Log("Error prior to playing sample 2 %d\n", static_cast<int>(error));
    if (emitterIndex < 0 || emitterIndex >= static_cast<int32_t>(e.emitters.size())) return -1;
    CAudioEmitter* emitter = e.emitters[static_cast<size_t>(emitterIndex)].get();
    if (!emitter || !emitter->active) {
        Audio_Log("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterIndex);
        return -1;
    }
    bool unloaded = false;
    CAudioSound* sound = PlayableSound(soundId, unloaded);
    if (!sound) return unloaded ? 0 : 0;
    CAudioVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (!voice) return -1;
    TakePlay(*voice, soundId, loop, static_cast<float>(priority));
    // Joining comes before StartVoice, which removes the voice from the emitter again if the sound
    // cannot start.
    emitter->AddVoice(voice);
    const uint32_t source = Audio_VoiceSource(*voice);
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMax);
    alSourcei(source, AL_DISTANCE_MODEL, Audio_GetALDistanceModel());
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, emitter->pitch * sound->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffRef);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    StartVoice(*sound, *voice);
    if (uint32_t error = alGetError(); error != 0) Audio_Log("Error playing sample %d\n", static_cast<int>(error));
    return voice->voiceId;
}

// A gentle stop only mutes and marks the voice; its source keeps running for now. An immediate
// stop ends playback, releasing an uncompressed voice here and passing a compressed one to its
// channel. Null is accepted, so the result of Audio_FindVoice can be passed straight in. A queue
// voice is accepted even when not in use, as it may still hold queued buffers.
void Audio_StopVoice(CAudioVoice* voice, bool immediate) {
    if (VoicesOff() || !voice || !(voice->inUse || IsQueueId(voice->soundId))) return;
    if (!immediate) {
        if (voice->stopping == 0) {
            voice->stopping = 1;
            voice->gain = 0;
            // Replaces the caller's priority, which Audio_AllocVoice compares when it looks for a
            // voice to displace.
            voice->priority = kStoppingPriority;
            alSourcef(Audio_VoiceSource(*voice), AL_GAIN, 0);
        }
        return;
    }
    voice->stopped = true;
    const CAudioSound* sound = Audio_GetSound(voice->soundId);
    // A voice whose sound no longer exists takes the direct path too, so its source is still
    // stopped and the voice freed.
    if (!sound || !sound->IsCompressed()) {
        alSourceStop(Audio_VoiceSource(*voice));
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error stopping sound %d error code %d\n", voice->soundId, static_cast<int>(error));
        Audio_ReleaseVoice(voice);
    } else {
        OggAudio().StopChannel(voice->sourceIndex);
    }
}

// Makes a voice free for reuse. The source must have stopped already: Audio_AllocVoice checks its
// state and Audio_StopVoice stops it first. The sound id stays in the voice, so a search by sound
// id can still meet a released voice and has to test the in-use flag where that matters.
void Audio_ReleaseVoice(CAudioVoice* voice) {
    voice->inUse = false;
    voice->stopping = 0;
    voice->stopped = false;
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    Audio_ReleaseQueuedBuffers(voice, voice->soundId, true);
    // Detaches the buffer last, after the queued ones are released, so that the idle source no
    // longer refers to sound data.
    alSourcei(Audio_VoiceSource(*voice), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
    if (VoicesInactive()) return;
    if (id >= kVoiceBase) {
        Audio_StopVoice(Audio_FindVoice(id), false);
        return;
    }
    for (auto& voice : Engine().voices)
        if (voice->soundId == id && !voice->stopped) Audio_StopVoice(voice.get(), false);
}

void Audio_StopAll(bool immediate) {
    if (VoicesInactive()) return;
    for (auto& voice : Engine().voices) Audio_StopVoice(voice.get(), immediate);
}

void AudioGroup_StopAll(int32_t group) {
    if (VoicesInactive()) return;
    for (auto& voice : Engine().voices) {
        if (!voice->inUse) continue;
        const CAudioSound* sound = Audio_GetSound(voice->soundId);
        if (sound && sound->audioGroup == group) Audio_StopVoice(voice.get(), false);
    }
}

namespace {

// Compressed voices are paused through their channel. Others are paused only from the playing
// state, so a finished source is left alone.
void PauseVoice(CAudioVoice& voice) {
    const CAudioSound* sound = Audio_GetSound(voice.soundId);
    if (!voice.inUse || !sound) return;
    if (sound->IsCompressed()) {
        OggAudio().PauseChannel(voice.sourceIndex);
        return;
    }
    if (SourceState(voice) == static_cast<int32_t>(AL_PLAYING)) {
        alSourcePause(Audio_VoiceSource(voice));
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error pausing sound %d error code %d\n", voice.soundId, static_cast<int>(error));
    }
}

void ResumeVoice(CAudioVoice& voice) {
    const CAudioSound* sound = Audio_GetSound(voice.soundId);
    if (!voice.inUse || !sound) return;
    if (sound->IsCompressed()) {
        OggAudio().ResumeChannel(voice.sourceIndex);
        return;
    }
    // Only a paused source is played again. Calling play on one that is already running would
    // restart it from the beginning.
    if (SourceState(voice) == static_cast<int32_t>(AL_PAUSED)) {
        alSetPlayListenerMask(voice.listenerMask);
        alSourcePlay(Audio_VoiceSource(voice));
        if (uint32_t error = alGetError(); error != 0)
            Audio_Log("Error resuming sound %d error code %d\n", voice.soundId, static_cast<int>(error));
    }
}

}  // namespace

void Audio_PauseSound(int32_t id) {
    if (!VoicesInactive()) ForEachVoiceOf(id, PauseVoice);
}
void Audio_ResumeSound(int32_t id) {
    if (!VoicesInactive()) ForEachVoiceOf(id, ResumeVoice);
}
void Audio_PauseAll() {
    if (VoicesInactive()) return;
    for (auto& voice : Engine().voices)
        if (voice->inUse) PauseVoice(*voice);
}
void Audio_ResumeAll() {
    if (VoicesInactive()) return;
    for (auto& voice : Engine().voices)
        if (voice->inUse) ResumeVoice(*voice);
}

bool Audio_IsPaused(int32_t id) {
    if (VoicesInactive()) return false;
    const CAudioVoice* voice = nullptr;
    if (id >= kVoiceBase) {
        voice = Audio_FindVoice(id);
    } else {
        for (auto& v : Engine().voices)
            if (v->soundId == id) {
                voice = v.get();
                break;
            }
    }
    return voice && voice->inUse && SourceState(*voice) == static_cast<int32_t>(AL_PAUSED);
}

// By sound id, one playing or paused voice that is not stopping is enough for true.
bool Audio_IsPlaying(int32_t id) {
    if (VoicesInactive()) return false;
    if (id >= kVoiceBase) return Audio_IsVoicePlaying(Audio_FindVoice(id));
    for (auto& voice : Engine().voices)
        if (voice->soundId == id && voice->stopping == 0 && Audio_IsVoicePlaying(voice.get())) return true;
    return false;
}

// By sound id this changes the sound's own gain, kept apart from each voice's gain. An immediate
// change recomputes the gain of the sound's voices, while a fade only records its end points, as
// in SetVoiceGain.
void Audio_SoundGain(int32_t id, float gain, int32_t ms) {
    if (VoicesInactive()) return;
    if (id >= kVoiceBase) {
        if (CAudioVoice* voice = Audio_FindVoice(id)) SetVoiceGain(*voice, gain, ms);
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    if (gain < 0) gain = 0;
    if (ms == 0) {
        if (sound->gain != gain || sound->fadeEndTime != 0) {
            sound->gain = gain;
            sound->fadeEndTime = 0;
            for (auto& voice : Engine().voices)
                if (voice->soundId == id) ApplyVoiceGain(*voice);
        }
        return;
    }
    const int64_t now = Timing_Time();
    sound->fadeStartGain = sound->gain;
    sound->fadeTargetGain = gain;
    sound->fadeStartTime = now;
    sound->fadeEndTime = now + static_cast<int64_t>(ms) * 1000;
}

// An asset's index is its sound id, so each matching asset gets its own change or fade through
// Audio_SoundGain.
void AudioGroup_SetGain(int32_t group, float gain, int32_t ms) {
    const AudioEngine& e = Engine();
    for (size_t i = 0; i < e.assets.size(); ++i)
        if (e.assets[i] && e.assets[i]->audioGroup == group) Audio_SoundGain(static_cast<int32_t>(i), gain, ms);
}

// Returns the stored gain of the voice or the sound alone, not the combined value sent to the
// source. An id that finds nothing gives 0.
float Audio_GetGain(int32_t id) {
    if (VoicesInactive()) return 0.0f;
    if (id >= kVoiceBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->gain : 0.0f;
    }
    const CAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->gain : 0.0f;
}

void Audio_SetPitch(int32_t id, float pitch) {
    if (VoicesInactive()) return;
    // Keeps the pitch between 0.0039 and 256, so it cannot reach 0 or go negative. The inner fmin
    // turns a NaN into 256.
    pitch = std::fmax(0.0039f, std::fmin(256.0f, pitch));
    if (id >= kVoiceBase) {
        CAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        voice->pitch = pitch;
        if (voice->sourceIndex >= 0) alSourcef(Audio_VoiceSource(*voice), AL_PITCH, pitch);
        return;
    }
    if (CAudioSound* sound = Audio_GetSound(id)) sound->pitch = pitch;
    // Running voices follow the sound's new pitch, scaled by their emitter: 1.5 on an emitter at 2
    // gives 3.
    for (auto& voice : Engine().voices)
        if (voice->soundId == id && voice->inUse && voice->stopping == 0)
            alSourcef(Audio_VoiceSource(*voice), AL_PITCH, pitch * (voice->emitter ? voice->emitter->pitch : 1.0f));
}

float Audio_GetPitch(int32_t id) {
    if (VoicesInactive()) return 1.0f;
    if (id >= kVoiceBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->pitch : 1.0f;
    }
    const CAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->pitch : 1.0f;
}

namespace {

CAudioSound* SoundOf(int32_t id) {
    if (id >= kVoiceBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? Audio_GetSound(voice->soundId) : nullptr;
    }
    return Audio_GetSound(id);
}

}  // namespace

// Length in seconds, worked out on first use and kept in the sound; a negative stored value means
// not known yet. Returns -1 when it cannot be found.
float Audio_GetLength(int32_t id) {
    if (VoicesInactive()) return -1.0f;
    CAudioSound* sound = SoundOf(id);
    if (!sound) return -1.0f;
    if (sound->length >= 0) return sound->length;
    if (!sound->IsCompressed() && sound->mixerBuffer > 0) {
        int32_t size = 0, bits = 0, channels = 0, frequency = 0;
        const uint32_t buffer = static_cast<uint32_t>(sound->mixerBuffer);
        alGetBufferi(buffer, AL_SIZE, &size);
        alGetBufferi(buffer, AL_BITS, &bits);
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        alGetBufferi(buffer, AL_FREQUENCY, &frequency);
        // These checks also protect the divisions below: fewer than 8 bits would make the bytes
        // per sample 0.
        if (alGetError() != 0 || channels <= 0 || bits < 8 || frequency <= 0) return -1.0f;
        // Bytes to frames: 176400 bytes of 16-bit stereo give 176400 / 2 / 2 = 44100 frames, which
        // is 1 second at 44100 Hz.
        const uint32_t frames =
            static_cast<uint32_t>(size) / static_cast<uint32_t>(channels) / (static_cast<uint32_t>(bits) / 8);
        sound->length = static_cast<float>(frames) / static_cast<float>(frequency);
    } else if (sound->IsCompressed()) {
        Audio_ReadOggInfo(*sound);
    }
    return sound->length;
}

// A voice id moves that voice now. A sound id only stores where later plays begin, and voices
// already running stay where they are.
void Audio_SetTrackPos(int32_t id, float seconds) {
    if (VoicesInactive()) return;
    if (seconds < 0) seconds = 0;
    if (IsQueueId(id)) {
        Audio_Log("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id >= kVoiceBase) {
        CAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        const CAudioSound* sound = Audio_GetSound(voice->soundId);
        if (sound && !sound->IsCompressed() && Audio_IsVoicePlaying(voice)) {
            alSourcef(Audio_VoiceSource(*voice), AL_SEC_OFFSET, seconds);
            Audio_CheckError("Set track position failed");
        } else if (sound && sound->IsCompressed()) {
            OggAudio().SeekChannel(voice->sourceIndex, seconds);
        }
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    // A position at or past the end is ignored and the earlier start stays. An unknown length of
    // -1 refuses every position, as seconds is at least 0 here.
    if (seconds < Audio_GetLength(id)) sound->startPosition = seconds;
}

// For a sound id, returns the stored start position. For a voice or queue, returns the playing
// position: read from the source if uncompressed, or counted from finished buffers if compressed.
float Audio_GetTrackPos(int32_t id) {
    if (VoicesInactive()) return 0.0f;
    const CAudioVoice* voice = nullptr;
    if (id >= kVoiceBase) {
        voice = Audio_FindVoice(id);
    } else if (IsQueueId(id)) {
        for (auto& v : Engine().voices)
            if (v->soundId == id && v->stopping == 0) {
                voice = v.get();
                break;
            }
    } else {
        const CAudioSound* sound = Audio_GetSound(id);
        return sound ? sound->startPosition : 0.0f;
    }
    if (!voice) return 0.0f;
    CAudioSound* sound = Audio_GetSound(voice->soundId);
    if (sound && !sound->IsCompressed()) {
        float offset = 0;
        alGetSourcef(Audio_VoiceSource(*voice), AL_SEC_OFFSET, &offset);
        return offset;
    }
    if (!sound || voice->stopped) return 0.0f;
    if (sound->sampleRate <= 0) Audio_ReadOggInfo(*sound);
    int32_t sampleOffset = 0;
    alGetSourcei(Audio_VoiceSource(*voice), AL_SAMPLE_OFFSET, &sampleOffset);
    Audio_CheckError("Audio_GetTrackPos");
    const SOggChannel* channel = OggAudio().GetChannel(voice->sourceIndex);
    if (!channel || sound->sampleRate <= 0) return 0.0f;
    int32_t processed = 0;
    alGetSourcei(Audio_VoiceSource(*voice), AL_BUFFERS_PROCESSED, &processed);
    const int64_t done = channel->buffersDone + processed;
    // Each sample takes 2 bytes, so a stereo frame takes 4. An unset channel count is treated as
    // mono, which also avoids dividing by 0.
    const int64_t framesPerBuffer = kOggHalfBytes / ((sound->channels > 0 ? sound->channels : 1) * 2);
    // With 2048 frames per buffer, 4 buffers done and an offset of 500, this is 8692 / 44100,
    // about 0.197 s, plus the last seek position. The division is done in double because a float
    // counts frames exactly only up to 16777216, about 380 s at 44100 Hz.
    float position =
        static_cast<float>(static_cast<double>(framesPerBuffer * done + sampleOffset) / sound->sampleRate) +
        channel->seekSeconds;
    const float length = sound->length;
    // The buffer count keeps growing across loops, so a looping voice wraps: 12.5 s into a 5 s
    // sound reads 2.5. Without looping it stops at 5.
    if (length > 0 && position > length) position = voice->loop ? std::fmod(position, length) : length;
    return position;
}

uint32_t Audio_GetVoiceListenerMask(int32_t id) {
    if (VoicesInactive() || id < kVoiceBase) return 1;
    const CAudioVoice* voice = Audio_FindVoice(id);
    return voice ? voice->listenerMask : 1;
}

// The mask is stored as well as sent to the source, because ResumeVoice sets it again from the
// voice. Sound ids are ignored.
void Audio_SetVoiceListenerMask(int32_t id, uint32_t mask) {
    if (VoicesInactive() || id < kVoiceBase) return;
    CAudioVoice* voice = Audio_FindVoice(id);
    if (!voice) return;
    voice->listenerMask = mask;
    alSourceSetListenerMask(Audio_VoiceSource(*voice), mask);
}
