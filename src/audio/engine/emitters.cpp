/*
 * Keeps the table of emitters and the single listener, and answers the game's calls that set or
 * read them. Emitters are addressed by slot number; a freed slot keeps its object and is handed
 * out again by a later create. Positions, velocities and emitter gain are just stored here and
 * reach the mixer on the next Audio_Tick, while pitch, falloff, master gain and the distance model
 * are sent at once. Voices and emitters point at each other, so attaching and detaching update
 * both sides.
 */
#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"
#include "ds/ds_helpers.h"

namespace {

bool Inactive() { return Engine().noAudio || !Engine().active; }

// The emitter in a slot, active or not; null outside the table.
CAudioEmitter* Slot(int32_t index) {
    AudioEngine& e = Engine();
    if (index < 0 || index >= static_cast<int32_t>(e.emitters.size())) return nullptr;
    return e.emitters[static_cast<size_t>(index)].get();
}

// Indexed by the game's model number, so the order matters: model 3 gives AL_LINEAR_DISTANCE. The
// checks for 0 to 6 in the two functions that read it must change together with its length.
constexpr uint32_t kModels[] = {AL_NONE,
                                AL_INVERSE_DISTANCE,
                                AL_INVERSE_DISTANCE_CLAMPED,
                                AL_LINEAR_DISTANCE,
                                AL_LINEAR_DISTANCE_CLAMPED,
                                AL_EXPONENT_DISTANCE,
                                AL_EXPONENT_DISTANCE_CLAMPED};

}  // namespace

// The assignment also empties the voice list and clears the active flag, so a reused slot inherits
// nothing from its former user. Audio_CreateEmitter therefore sets the flag after this call.
void CAudioEmitter::Reset(uint32_t defaultMask) {
    *this = CAudioEmitter{};
    listenerMask = defaultMask;
}

void CAudioEmitter::AddVoice(CAudioVoice* voice) {
    voice->emitter = this;
    // The mask is copied at this moment; a later change of the emitter's mask does not reach
    // voices already attached.
    voice->listenerMask = listenerMask;
    // Fills a hole or the place of a finished voice first, so the list grows only when each entry
    // holds a voice in use.
    for (CAudioVoice*& slot : voices)
        if (!slot || !slot->inUse) {
            slot = voice;
            return;
        }
    voices.push_back(voice);
}

void CAudioEmitter::RemoveVoice(CAudioVoice* voice) {
    voice->emitter = nullptr;
    for (CAudioVoice*& slot : voices)
        if (slot == voice) {
            // The entry is emptied and not erased, which keeps indices and iterators valid for a
            // loop that is walking the list.
            slot = nullptr;
            return;
        }
}

int32_t Audio_CreateEmitter() {
    AudioEngine& e = Engine();
    if (!e.active) return -1;
    size_t index = 0;
    for (; index < e.emitters.size(); ++index)
        if (!e.emitters[index] || !e.emitters[index]->active) break;
    // Grows by eight empty slots, and index then names the first new one: with 8 active emitters
    // the table becomes 16 long and slot 8 is used. Emitters are held by pointer, so those that
    // voices refer to do not move.
    if (index == e.emitters.size()) e.emitters.resize(e.emitters.size() + 8);
    if (!e.emitters[index]) e.emitters[index] = std::make_unique<CAudioEmitter>();
    e.emitters[index]->Reset(e.defaultListenerMask);
    e.emitters[index]->active = true;
    return static_cast<int32_t>(index);
}

// Unlike the setters, this does not need the engine to be active; it is refused only when audio is
// switched off.
bool Audio_EmitterExists(int32_t index) {
    if (Engine().noAudio) return false;
    const CAudioEmitter* emitter = Slot(index);
    return emitter && emitter->active;
}

void Audio_FreeEmitter(int32_t index) {
    if (Inactive()) return;
    CAudioEmitter* emitter = Slot(index);
    if (!emitter) return;
    // Voices that are already stopping or have no source are passed over. The object stays in its
    // slot, so a voice that still points at it while winding down has a live emitter.
    for (CAudioVoice* voice : emitter->voices)
        if (voice && voice->inUse && voice->stopping == 0 && voice->sourceIndex >= 0) Audio_StopSound(voice->voiceId);
    emitter->active = false;
}

void Audio_EmitterPosition(int32_t index, float x, float y, float z) {
    if (Inactive()) return;
    if (CAudioEmitter* emitter = Slot(index)) emitter->x = x, emitter->y = y, emitter->z = z;
}

void Audio_EmitterVelocity(int32_t index, float vx, float vy, float vz) {
    if (Inactive()) return;
    if (CAudioEmitter* emitter = Slot(index)) emitter->vx = vx, emitter->vy = vy, emitter->vz = vz;
}

// A negative gain is ignored and the old one stays. The new value is multiplied in by
// Audio_EffectiveGain when the tick next sets the gains of the voices.
void Audio_EmitterGain(int32_t index, float gain) {
    if (Inactive() || gain < 0) return;
    if (CAudioEmitter* emitter = Slot(index)) emitter->gain = gain;
}

void Audio_EmitterPitch(int32_t index, float pitch) {
    if (Inactive() || pitch < 0) return;
    CAudioEmitter* emitter = Slot(index);
    if (!emitter) return;
    emitter->pitch = pitch;
    // Audio_Tick does not send pitch, so sources already in use must be told here. The emitter's
    // pitch multiplies the sound's: 2.0 on a sound of pitch 0.5 gives 1.0.
    for (CAudioVoice* voice : emitter->voices) {
        if (!voice || !voice->inUse || voice->stopping != 0 || voice->sourceIndex < 0) continue;
        if (const CAudioSound* sound = Audio_GetSound(voice->soundId))
            alSourcef(Audio_VoiceSource(*voice), AL_PITCH, pitch * sound->pitch);
    }
}

void Audio_EmitterFalloff(int32_t index, float ref, float max, float factor) {
    if (Inactive()) return;
    CAudioEmitter* emitter = Slot(index);
    if (!emitter) return;
    emitter->falloffRef = ref;
    emitter->falloffMax = max;
    emitter->falloffFactor = factor;
    // The three values are kept for later use and also sent to the voices now playing, as the tick
    // does not refresh them.
    for (CAudioVoice* voice : emitter->voices) {
        if (!Audio_IsVoicePlaying(voice)) continue;
        const uint32_t source = Audio_VoiceSource(*voice);
        alSourcef(source, AL_MAX_DISTANCE, max);
        alSourcef(source, AL_REFERENCE_DISTANCE, ref);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        // One check covers the three calls above, and reading the error clears it for whoever
        // checks next.
        if (alGetError() != 0) Audio_Log("Error updating emitter\n");
    }
}

float Audio_EmitterGetGain(int32_t index) {
    const CAudioEmitter* emitter = Inactive() ? nullptr : Slot(index);
    return emitter ? emitter->gain : 0.0f;
}

// A missing emitter gives the neutral pitch 1, whereas its gain reads as 0.
float Audio_EmitterGetPitch(int32_t index) {
    const CAudioEmitter* emitter = Inactive() ? nullptr : Slot(index);
    return emitter ? emitter->pitch : 1.0f;
}

void Audio_EmitterGetPosition(int32_t index, float out[3]) {
    const CAudioEmitter* emitter = Inactive() ? nullptr : Slot(index);
    out[0] = emitter ? emitter->x : 0;
    out[1] = emitter ? emitter->y : 0;
    out[2] = emitter ? emitter->z : 0;
}

void Audio_EmitterGetVelocity(int32_t index, float out[3]) {
    const CAudioEmitter* emitter = Inactive() ? nullptr : Slot(index);
    out[0] = emitter ? emitter->vx : 0;
    out[1] = emitter ? emitter->vy : 0;
    out[2] = emitter ? emitter->vz : 0;
}

uint32_t Audio_EmitterGetListenerMask(int32_t index) {
    const CAudioEmitter* emitter = Inactive() ? nullptr : Slot(index);
    return emitter ? emitter->listenerMask : 1;
}

void Audio_EmitterSetListenerMask(int32_t index, uint32_t mask) {
    if (Inactive()) return;
    if (CAudioEmitter* emitter = Slot(index)) emitter->listenerMask = mask;
}

// Index 0 is the one listener there is, and it does not exist until Audio_EngineInit has made it.
// Other indices, or a call before that, are ignored.
void Audio_ListenerPosition(int32_t index, float x, float y, float z) {
    CAudioListener* l = Engine().listener.get();
    if (index == 0 && l) l->x = x, l->y = y, l->z = z;
}

void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz) {
    CAudioListener* l = Engine().listener.get();
    if (index == 0 && l) l->vx = vx, l->vy = vy, l->vz = vz;
}

void Audio_ListenerOrientation(int32_t index, float lx, float ly, float lz, float ux, float uy, float uz) {
    CAudioListener* l = Engine().listener.get();
    if (index != 0 || !l) return;
    l->lookX = lx, l->lookY = ly, l->lookZ = lz;
    l->upX = ux, l->upY = uy, l->upZ = uz;
}

void Audio_SetMasterGain(int32_t index, float gain) {
    if (Inactive()) return;
    // A negative master gain is clamped to silence, where a negative emitter gain is refused.
    if (gain < 0) gain = 0;
    CAudioListener* l = Engine().listener.get();
    if (index != 0 || !l) return;
    l->gain = gain;
    // Sent right away because the tick passes on the listener's position, velocity and orientation
    // but not its gain.
    alListenerf(AL_GAIN, gain);
}

float Audio_GetMasterGain(int32_t index) {
    const CAudioListener* l = Engine().listener.get();
    return index == 0 && l ? l->gain : 0.0f;
}

int32_t Audio_GetListenerData(int32_t index) {
    const CAudioListener* l = Engine().listener.get();
    if (index != 0 || !l) return -1;
    // Each call makes a new map and hands its id to the caller; nothing here destroys it.
    const int map = DSMap_Create();
    const std::pair<const char*, float> values[] = {{"x", l->x},
                                                    {"y", l->y},
                                                    {"z", l->z},
                                                    {"vx", l->vx},
                                                    {"vy", l->vy},
                                                    {"vz", l->vz},
                                                    {"lookat_x", l->lookX},
                                                    {"lookat_y", l->lookY},
                                                    {"lookat_z", l->lookZ},
                                                    {"up_x", l->upX},
                                                    {"up_y", l->upY},
                                                    {"up_z", l->upZ}};
    for (const auto& [key, value] : values) DSMap_AddReal(map, key, value);
    return map;
}

int32_t Audio_GetListenerInfo(int32_t index) {
    if (index != 0) return -1;
    const int map = DSMap_Create();
    DSMap_AddString(map, "name", "default");
    DSMap_AddReal(map, "mask", 1.0);
    DSMap_AddReal(map, "index", index);
    return map;
}

int32_t Audio_GetListenerCount() { return 1; }
uint32_t Audio_GetDefaultListenerMask() { return Engine().defaultListenerMask; }
// Affects emitters created from now on; existing ones keep the mask they were given.
void Audio_SetDefaultListenerMask(uint32_t mask) { Engine().defaultListenerMask = mask; }

void Audio_SetFalloffModel(int32_t model) {
    AudioEngine& e = Engine();
    if (e.noAudio) return;
    // Stored even when the number is unknown. The mixer then keeps its previous model, while
    // Audio_GetALDistanceModel logs and returns -1.
    e.falloffModel = model;
    if (model >= 0 && model <= 6)
        alDistanceModel(kModels[model]);
    else
        Audio_Log("Attempting to set audio falloff to unknown model\n");
}

int32_t Audio_GetALDistanceModel() {
    const int32_t model = Engine().falloffModel;
    if (model >= 0 && model <= 6) return static_cast<int32_t>(kModels[model]);
    Audio_Log("Audio falloff is an unknown model\n");
    return -1;
}
