// Legacy sounds: the sound_* built-ins of games without the new-audio
// option, played on the engine's voices. A sound's sample keeps four voice
// slots used in turn, so a sound overlaps itself at most four times and the
// fifth play restarts the voice started first. Volumes fade frame by frame:
// a fade's length in milliseconds becomes a whole number of frames at the
// game's frame rate.
#include "audio/engine/legacy_sound.h"

#include <algorithm>
#include <array>
#include <vector>

#include "audio/audio_host.h"
#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "audio/mixer/al_api.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

struct LegacySample {
    bool prepared = false;
    float storedVolume = 1.0f;  // the sound's own volume, set by sound_volume
    std::array<int32_t, 4> voices{};
    int32_t next = 0;
    float volume = 1.0f;  // the volume the voices play at (before the master volume)
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
};

std::vector<LegacySample> g_Samples;
float g_MasterVolume = 1.0f;

bool LegacyOff() { return Audio_NoAudio() || Audio_IsActive(); }

void SetVolume(LegacySample& s, float volume, int32_t milliseconds) {
    int32_t rate = Audio_Host().fadeFrameRate ? Audio_Host().fadeFrameRate() : 30;
    // A room speed of 0 or less cannot time a fade: the usual 30 frames per
    // second stands in.
    if (rate <= 0) rate = 30;
    const int32_t frameTime = std::max(1, 1000 / rate);
    const int32_t frames = std::max(1, milliseconds / frameTime);
    s.fadeStep = (volume - s.volume) / static_cast<float>(frames);
    s.fadeFrames = frames;
}

// The sample of a data-file sound, prepared on first use; null (after the
// report) when there is no such sound.
LegacySample* Sample(int32_t index, bool report) {
    const CAudioSound* sound = index < kBufferSoundBase ? Audio_GetSound(index) : nullptr;
    if (!sound) {
        if (report) Error_ReportRuntime("Sound does not exist.", false);
        return nullptr;
    }
    if (static_cast<size_t>(index) >= g_Samples.size()) g_Samples.resize(static_cast<size_t>(index) + 1);
    LegacySample& s = g_Samples[static_cast<size_t>(index)];
    if (!s.prepared) {
        s = LegacySample{};
        s.prepared = true;
        Audio_PreparePlainSound(index);
        s.storedVolume = sound->gain;
        SetVolume(s, s.storedVolume, 0);
    }
    return &s;
}

CAudioVoice* LiveVoice(int32_t id) { return id > 0 ? Audio_FindVoice(id) : nullptr; }

bool SourcePlaying(const CAudioVoice& voice) {
    int32_t state = 0;
    alGetSourcei(Audio_VoiceSource(voice), AL_SOURCE_STATE, &state);
    return state == static_cast<int32_t>(AL_PLAYING);
}

void CheckError() {
    if (const uint32_t error = alGetError(); error != 0)
        Audio_Log("AL Error : %08x(%d)\n", error, static_cast<int>(error));
}

void Play(int32_t index, LegacySample& s, bool loop) {
    const size_t slot = static_cast<size_t>(s.next);
    s.next = (s.next + 1) & 3;
    if (CAudioVoice* old = LiveVoice(s.voices[slot])) Audio_StopVoice(old, true);
    s.voices[slot] = 0;
    if (CAudioVoice* voice = Audio_PlayPlainVoice(index, loop)) {
        s.voices[slot] = voice->voiceId;
        alSourcef(Audio_VoiceSource(*voice), AL_GAIN, s.volume * g_MasterVolume);
        CheckError();
    }
}

void Stop(LegacySample& s) {
    for (int32_t& id : s.voices) {
        if (CAudioVoice* voice = LiveVoice(id)) Audio_StopVoice(voice, true);
        id = 0;
    }
}

bool Playing(const LegacySample& s) {
    for (int32_t id : s.voices)
        if (const CAudioVoice* voice = LiveVoice(id); voice && SourcePlaying(*voice)) return true;
    return false;
}

// The common opening of most handlers: nothing while the legacy path is off,
// else the sound named by argument 0 (reported when missing).
LegacySample* Target(const KXValue* args, int32_t& index) {
    if (LegacyOff()) return nullptr;
    index = KXGI32(args, 0);
    return Sample(index, true);
}

void ReadReals(const KXValue* args, int from, int to) {
    for (int i = from; i >= to; --i) (void)KXGR(args, i);
}

// Chorus and flanger read their seven values alike: an integer, a real and
// an integer, then four reals.
void ModulationEffect(const KXValue* args) {
    int32_t index = 0;
    if (!Target(args, index)) return;
    (void)KXGI32(args, 7);
    (void)KXGR(args, 6);
    (void)KXGI32(args, 5);
    ReadReals(args, 4, 1);
}

}  // namespace

void LegacySound_Reset() {
    g_Samples.clear();
    g_MasterVolume = 1.0f;
}

void LegacySound_Tick() {
    if (LegacyOff()) return;
    Audio_CheckError("SoundHardware::Tick");
    for (LegacySample& s : g_Samples) {
        if (!s.prepared || s.fadeFrames <= 0) continue;
        s.volume = std::clamp(s.volume + s.fadeStep, 0.0f, 1.0f);
        --s.fadeFrames;
        for (int32_t id : s.voices) {
            const CAudioVoice* voice = LiveVoice(id);
            if (!voice || !SourcePlaying(*voice)) continue;
            alSourcef(Audio_VoiceSource(*voice), AL_GAIN, g_MasterVolume * s.volume);
            CheckError();
        }
    }
}

BUILTIN_FUNCTION(F_SoundPlay) {
    int32_t index = 0;
    if (LegacySample* s = Target(args, index)) {
        Play(index, *s, false);
        SetVolume(*s, s->storedVolume, 1);
    }
}

BUILTIN_FUNCTION(F_SoundLoop) {
    int32_t index = 0;
    if (LegacySample* s = Target(args, index)) {
        Play(index, *s, true);
        SetVolume(*s, s->storedVolume, 1);
    }
}

BUILTIN_FUNCTION(F_SoundStop) {
    const int32_t index = KXGI32(args, 0);
    if (LegacyOff()) return;
    if (LegacySample* s = Sample(index, true)) Stop(*s);
}

BUILTIN_FUNCTION(F_SoundStopAll) {
    if (LegacyOff()) return;
    for (LegacySample& s : g_Samples)
        if (s.prepared) Stop(s);
}

BUILTIN_FUNCTION(F_SoundIsPlaying) {
    if (LegacyOff()) return;
    const LegacySample* s = Sample(KXGI32(args, 0), false);
    SetResultReal(result, s && Playing(*s) ? 1 : 0);
}

BUILTIN_FUNCTION(F_SoundVolume) {
    int32_t index = 0;
    if (LegacySample* s = Target(args, index)) {
        s->storedVolume = static_cast<float>(KXGR(args, 1));
        SetVolume(*s, s->storedVolume, 1);
    }
}

BUILTIN_FUNCTION(F_SoundFade) {
    int32_t index = 0;
    if (LegacySample* s = Target(args, index)) SetVolume(*s, static_cast<float>(KXGR(args, 1)), KXGI32(args, 2));
}

BUILTIN_FUNCTION(F_SoundGlobalVolume) {
    if (LegacyOff()) return;
    // Stored only: voices already playing keep their gain until their next
    // play or fade step.
    g_MasterVolume = KXGF(args, 0);
}

// Pan, tempo, search folder, effects and 3D placement have no effect on
// this platform: the handlers read their arguments and, where they name a
// sound, still prepare it or report that it is missing.
BUILTIN_FUNCTION(F_SoundPan) {
    int32_t index = 0;
    if (Target(args, index)) (void)KXGR(args, 1);
}
BUILTIN_FUNCTION(F_SoundBackgroundTempo) {
    if (!LegacyOff()) (void)KXGR(args, 0);
}
BUILTIN_FUNCTION(F_SoundSetSearchDirectory) {
    if (!LegacyOff()) (void)KXGS(args, 0);
}
BUILTIN_FUNCTION(F_SoundEffectSet) {
    int32_t index = 0;
    if (Target(args, index)) (void)KXGI32(args, 1);
}
BUILTIN_FUNCTION(F_SoundEffectChorus) { ModulationEffect(args); }
BUILTIN_FUNCTION(F_SoundEffectCompressor) {
    int32_t index = 0;
    if (Target(args, index)) ReadReals(args, 6, 1);
}
BUILTIN_FUNCTION(F_SoundEffectEcho) {
    int32_t index = 0;
    if (!Target(args, index)) return;
    (void)KXGI32(args, 5);
    ReadReals(args, 4, 1);
}
BUILTIN_FUNCTION(F_SoundEffectFlanger) { ModulationEffect(args); }
BUILTIN_FUNCTION(F_SoundEffectGargle) {
    int32_t index = 0;
    if (!Target(args, index)) return;
    (void)KXGI32(args, 2);
    (void)KXGI32(args, 1);
}
BUILTIN_FUNCTION(F_SoundEffectEqualizer) {
    int32_t index = 0;
    if (Target(args, index)) ReadReals(args, 3, 1);
}
BUILTIN_FUNCTION(F_SoundEffectReverb) {
    int32_t index = 0;
    if (Target(args, index)) ReadReals(args, 4, 1);
}
BUILTIN_FUNCTION(F_Sound3DSetSoundPosition) {
    int32_t index = 0;
    if (Target(args, index)) ReadReals(args, 3, 1);
}

// These three test only the no-audio flag: under the audio engine they find
// no legacy sound and report it.
namespace {
bool Legacy3D(const KXValue* args) {
    if (Audio_NoAudio()) return false;
    const int32_t index = KXGI32(args, 0);
    if (Audio_IsActive()) {
        Error_ReportRuntime("Sound does not exist.", false);
        return false;
    }
    return Sample(index, true) != nullptr;
}
}  // namespace

BUILTIN_FUNCTION(F_Sound3DSetSoundVelocity) {
    if (Legacy3D(args)) ReadReals(args, 3, 1);
}
BUILTIN_FUNCTION(F_Sound3DSetSoundDistance) {
    if (Legacy3D(args)) ReadReals(args, 2, 1);
}
BUILTIN_FUNCTION(F_Sound3DSetSoundCone) {
    if (!Legacy3D(args)) return;
    (void)KXGR(args, 6);
    (void)KXGI32(args, 5);
    (void)KXGI32(args, 4);
    ReadReals(args, 3, 1);
}
