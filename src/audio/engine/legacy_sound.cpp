// Legacy sounds: the sound_* built-ins of games without the new-audio
// option. Samples play through the sound hardware layer, four sources a
// sample, so a sound overlaps itself at most four times and the fifth play
// restarts the source started first; music files (".mp3", ".mid", ".midi")
// play through the music player. Volumes fade frame by frame.
#include "audio/engine/legacy_sound.h"

#include <cstring>
#include <string>

#include "audio/engine/audio_engine.h"
#include "audio/engine/music_player.h"
#include "audio/engine/sound_hardware.h"
#include "audio/engine/sound_table.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// The file name of the sound that started the music; empty when none did.
std::string g_MusicName;

bool LegacyOff() { return Audio_NoAudio() || Audio_IsActive(); }

bool EndsWith(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

HardwareSample* SampleOf(int32_t handle) {
    SampleSlot* slot = Sound_Slot(handle);
    return slot ? slot->sample.get() : nullptr;
}

}  // namespace

void Sound_Play(const std::string& fileName, int32_t handle, bool loop) {
    if (Audio_NoAudio()) return;
    if (EndsWith(fileName, ".mp3")) {
        g_MusicName = fileName;
        SoundHardware::PlayMP3(fileName.c_str(), loop);
    } else if (EndsWith(fileName, ".mid") || EndsWith(fileName, ".midi")) {
        g_MusicName = fileName;
        SoundHardware::PlayMIDI(fileName.c_str(), loop);
    } else {
        SoundHardware::Play(SampleOf(handle), loop);
    }
}

void Sound_Stop(const std::string& fileName, int32_t handle) {
    if (Audio_NoAudio()) return;
    if (!g_MusicName.empty() && g_MusicName == fileName) {
        SoundHardware::StopMusic();
        g_MusicName.clear();
    } else {
        SoundHardware::Stop(SampleOf(handle));
    }
}

void Sound_StopAll() {
    if (Audio_NoAudio()) return;
    for (int32_t i = 0; i < Sound_SlotCount(); ++i) SoundHardware::Stop(SampleOf(i));
    SoundHardware::StopMusic();
}

bool Sound_IsPlaying(const std::string& fileName, int32_t handle) {
    if (Audio_NoAudio()) return false;
    if (!g_MusicName.empty() && g_MusicName == fileName) return SoundHardware::PlayingMP3();
    return SoundHardware::Playing(SampleOf(handle));
}

void Sound_SetVolume(int32_t handle, double volume, int32_t milliseconds) {
    if (Audio_NoAudio()) return;
    const SampleSlot* slot = Sound_Slot(handle);
    if (!slot) return;
    if (slot->kind == 1)
        SoundHardware::SetMusicVolume(static_cast<float>(volume), milliseconds);
    else
        SoundHardware::SetVolume(slot->sample.get(), static_cast<float>(volume), milliseconds);
}

void LegacySound_Reset() { g_MusicName.clear(); }

namespace {

// The common opening of most handlers: nothing while the legacy path is off,
// else the sound named by argument 0 (reported when missing).
CSound* Target(const KXValue* args) {
    if (LegacyOff()) return nullptr;
    CSound* sound = Sound_Data(KXGI32(args, 0));
    if (!sound) Error_ReportRuntime("Sound does not exist.", false);
    return sound;
}

void ReadReals(const KXValue* args, int from, int to) {
    for (int i = from; i >= to; --i) (void)KXGR(args, i);
}

void PlayHandler(const KXValue* args, bool loop) {
    if (CSound* s = Target(args)) {
        const int32_t handle = s->GetHandle();
        Sound_Play(s->fileName, handle, loop);
        Sound_SetVolume(handle, s->volume, 1);
    }
}

// Chorus and flanger read their seven values alike: an integer, a real and
// an integer, then four reals.
void ModulationEffect(const KXValue* args) {
    CSound* s = Target(args);
    if (!s) return;
    (void)s->GetHandle();
    (void)KXGI32(args, 7);
    (void)KXGR(args, 6);
    (void)KXGI32(args, 5);
    ReadReals(args, 4, 1);
}

}  // namespace

BUILTIN_FUNCTION(F_SoundPlay) { PlayHandler(args, false); }

BUILTIN_FUNCTION(F_SoundLoop) { PlayHandler(args, true); }

BUILTIN_FUNCTION(F_SoundStop) {
    const int32_t index = KXGI32(args, 0);
    if (LegacyOff()) return;
    CSound* s = Sound_Data(index);
    if (!s) {
        Error_ReportRuntime("Sound does not exist.", false);
        return;
    }
    Sound_Stop(s->fileName, s->GetHandle());
}

BUILTIN_FUNCTION(F_SoundStopAll) {
    if (!LegacyOff()) Sound_StopAll();
}

BUILTIN_FUNCTION(F_SoundIsPlaying) {
    if (LegacyOff()) return;
    CSound* s = Sound_Data(KXGI32(args, 0));
    SetResultReal(result, s && Sound_IsPlaying(s->fileName, s->GetHandle()) ? 1 : 0);
}

BUILTIN_FUNCTION(F_SoundVolume) {
    if (CSound* s = Target(args)) {
        const int32_t handle = s->GetHandle();
        s->volume = KXGR(args, 1);
        Sound_SetVolume(handle, s->volume, 1);
    }
}

BUILTIN_FUNCTION(F_SoundFade) {
    if (CSound* s = Target(args)) Sound_SetVolume(s->GetHandle(), KXGR(args, 1), KXGI32(args, 2));
}

BUILTIN_FUNCTION(F_SoundGlobalVolume) {
    if (LegacyOff()) return;
    SoundHardware::SetMasterVolume(KXGF(args, 0));
}

// Pan, tempo, search folder, effects and 3D placement have no effect on
// this platform: the handlers read their arguments and, where they name a
// sound, still prepare it or report that it is missing.
namespace {
CSound* Prepared(const KXValue* args) {
    CSound* s = Target(args);
    if (s) (void)s->GetHandle();
    return s;
}
}  // namespace

BUILTIN_FUNCTION(F_SoundPan) {
    if (Prepared(args)) (void)KXGR(args, 1);
}
BUILTIN_FUNCTION(F_SoundBackgroundTempo) {
    if (!LegacyOff()) (void)KXGR(args, 0);
}
BUILTIN_FUNCTION(F_SoundSetSearchDirectory) {
    if (!LegacyOff()) (void)KXGS(args, 0);
}
BUILTIN_FUNCTION(F_SoundEffectSet) {
    if (Prepared(args)) (void)KXGI32(args, 1);
}
BUILTIN_FUNCTION(F_SoundEffectChorus) { ModulationEffect(args); }
BUILTIN_FUNCTION(F_SoundEffectCompressor) {
    if (Prepared(args)) ReadReals(args, 6, 1);
}
BUILTIN_FUNCTION(F_SoundEffectEcho) {
    if (!Prepared(args)) return;
    (void)KXGI32(args, 5);
    ReadReals(args, 4, 1);
}
BUILTIN_FUNCTION(F_SoundEffectFlanger) { ModulationEffect(args); }
BUILTIN_FUNCTION(F_SoundEffectGargle) {
    if (!Prepared(args)) return;
    (void)KXGI32(args, 2);
    (void)KXGI32(args, 1);
}
BUILTIN_FUNCTION(F_SoundEffectEqualizer) {
    if (Prepared(args)) ReadReals(args, 3, 1);
}
BUILTIN_FUNCTION(F_SoundEffectReverb) {
    if (Prepared(args)) ReadReals(args, 4, 1);
}
BUILTIN_FUNCTION(F_Sound3DSetSoundPosition) {
    if (Prepared(args)) ReadReals(args, 3, 1);
}

// These three test only the no-audio flag: under the audio engine the legacy
// table is empty, so they find no sound and report it.
namespace {
bool Legacy3D(const KXValue* args) {
    if (Audio_NoAudio()) return false;
    CSound* s = Sound_Data(KXGI32(args, 0));
    if (!s) {
        Error_ReportRuntime("Sound does not exist.", false);
        return false;
    }
    (void)s->GetHandle();
    return true;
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
