// The sound resource built-ins work on the legacy sound table. A game that
// uses the audio engine keeps its sounds there instead: most of these then
// do nothing and leave the result as the call prepared it, while
// sound_exists and the name getters answer for the engine's sounds.
#include <string>

#include "audio/engine/audio_engine.h"
#include "audio/engine/sound_table.h"
#include "resources/options.h"
#include "resources/sound_builtins.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

bool EngineSounds() { return Options().newAudioEngine; }

BUILTIN_FUNCTION(F_SoundName) {
    const int32_t index = KXGI32(args, 0);
    if (EngineSounds())
        SetResultString(result, Audio_GetName(index));
    else
        SetResultString(result, Sound_GetName(index));
}

BUILTIN_FUNCTION(F_SoundExists) {
    const int32_t index = KXGI32(args, 0);
    SetResultReal(result, (EngineSounds() ? Audio_Exists(index) : Sound_Exists(index)) ? 1 : 0);
}

BUILTIN_FUNCTION(F_SoundGetKind) {
    const CSound* sound = Sound_Data(KXGI32(args, 0));
    SetResultReal(result, sound ? sound->kind : -1);
}

BUILTIN_FUNCTION(F_SoundGetPreload) {
    const CSound* sound = Sound_Data(KXGI32(args, 0));
    SetResultReal(result, sound && sound->preload ? 1 : 0);
}

BUILTIN_FUNCTION(F_SoundDiscard) {
    if (EngineSounds()) return;
    if (CSound* sound = Sound_Data(KXGI32(args, 0))) Sound_Discard(sound);
}

BUILTIN_FUNCTION(F_SoundRestore) {
    if (EngineSounds()) return;
    if (CSound* sound = Sound_Data(KXGI32(args, 0))) {
        // A sound restored while it still holds a sample gives the old one
        // back first: its slot is not left taken by nothing.
        Sound_Discard(sound);
        sound->Prepare();
    }
}

BUILTIN_FUNCTION(F_SoundAdd) {
    if (EngineSounds()) return;
    const char* name = KXGS(args, 0);
    const int32_t kind = KXGI32(args, 1);
    const bool preload = KXGB(args, 2);
    SetResultReal(result, Sound_Add(name, kind, preload));
}

BUILTIN_FUNCTION(F_SoundReplace) {
    if (EngineSounds()) return;
    const int32_t index = KXGI32(args, 0);
    const char* name = KXGS(args, 1);
    const int32_t kind = KXGI32(args, 2);
    const bool preload = KXGB(args, 3);
    SetResultReal(result, Sound_Exists(index) && Sound_Replace(index, name, kind, preload) ? 1 : 0);
}

BUILTIN_FUNCTION(F_SoundDelete) {
    if (EngineSounds()) return;
    const int32_t index = KXGI32(args, 0);
    if (Sound_Exists(index) && Sound_Delete(index)) {
        SetResultReal(result, 1);
        return;
    }
    Error_ReportRuntime("Trying to delete non-existing sound.", false);
    SetResultReal(result, 0);
}

constexpr BuiltinTableEntry kSoundFunctions[] = {
    {"sound_name", F_SoundName, 1},
    {"sound_exists", F_SoundExists, 1},
    {"sound_get_name", F_SoundName, 1},
    {"sound_get_kind", F_SoundGetKind, 1},
    {"sound_get_preload", F_SoundGetPreload, 1},
    {"sound_discard", F_SoundDiscard, 1},
    {"sound_restore", F_SoundRestore, 1},
    {"sound_add", F_SoundAdd, 3},
    {"sound_replace", F_SoundReplace, 4},
    {"sound_delete", F_SoundDelete, 1},
    {"audio_delete", F_SoundDelete, 1},
};

}  // namespace

void InitSoundResourceFunctions() { BuiltinFunction_AddTable(kSoundFunctions); }
