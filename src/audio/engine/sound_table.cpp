/*
 * Holds the legacy sounds by index and turns their data into reusable sample slots. Sound_Init()
 * has to run first to build the records, Wave_Init() then points them at their bytes in the game
 * image, and Sound_Prepare() or a later GetHandle() makes the slots. Sounds added at run time own
 * their file bytes instead and go through the same Prepare(). A CSound knows its slot by number,
 * and resetting or destroying the sound gives the slot back.
 */
#include "audio/engine/sound_table.h"

#include <cstring>

#include "audio/engine/audio_engine.h"
#include "audio/engine/chunk_image.h"
#include "audio/engine/legacy_sound.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/sound_hardware.h"
#include "platform/console.h"
#include "platform/save_area.h"

namespace {

// The sound resources and the hardware samples they play. Sound_Reset()
// empties the table and Sound_ClearSlots() the slots, at shut-down and at
// start-up, which leaves the state of process start.
struct SoundTableState {
    // Parallel tables: a sound's name and record share its index; an empty
    // slot has no record (and no name).
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CSound>> sounds;
    std::vector<SampleSlot> slots;
    // The name a sample's mixer buffer is labelled with.
    std::string preparing;
};
SoundTableState g_SoundTable;

using SoundTableImage = ChunkImage;

bool InRange(int32_t index) { return index >= 0 && index < static_cast<int32_t>(g_SoundTable.sounds.size()); }

// Takes the first free slot, or appends one: with slots used, free, used the result is 1.
// Appending can move the vector's elements, so a SampleSlot pointer or reference must not be kept
// across this call.
int32_t AllocSlot(int32_t kind) {
    size_t at = 0;
    while (at < g_SoundTable.slots.size() && g_SoundTable.slots[at].inUse) ++at;
    if (at == g_SoundTable.slots.size()) g_SoundTable.slots.emplace_back();
    SampleSlot& slot = g_SoundTable.slots[at];
    slot.inUse = true;
    slot.kind = kind == 3 ? 1 : kind;
    slot.sample.reset();
    return static_cast<int32_t>(at);
}

// The handle comes back even when Load() returns null, so a valid handle does not prove that the
// slot has a sample. With musicHasNoSample, kinds 1 and 3 (both stored as 1) get a bare slot.
int32_t LoadSlot(const uint8_t* data, uint32_t size, int32_t kind, bool copy, bool musicHasNoSample) {
    const int32_t handle = AllocSlot(kind);
    SampleSlot& slot = g_SoundTable.slots[static_cast<size_t>(handle)];
    if (musicHasNoSample && slot.kind == 1) return handle;
    slot.sample = SoundHardware::Load(data, size, copy, g_SoundTable.preparing.c_str());
    return handle;
}

}  // namespace

// ---- CSound -------------------------------------------------------------------------------

CSound::~CSound() { Reset(); }

void CSound::Reset() {
    extension.clear();
    fileName.clear();
    fileData.clear();
    // clear() keeps the allocation, so this asks for the memory of a possibly large file back.
    fileData.shrink_to_fit();
    hasFileData = false;
    if (handle >= 0) Sound_FreeSample(handle);
    kind = -1;
    volume = 1.0;
    pan = 0.0;
    effects = 0;
    preload = true;
    handle = -1;
}

// Resets first, so a failed load leaves the sound in its "not loaded" state. The result tells
// whether the file was read; a Prepare() that yields no sample still returns true.
bool CSound::LoadFromFile(const char* path, int32_t newKind, bool newPreload) {
    Reset();
    if (!path || (!LoadSave_SaveFileExists(path) && !LoadSave_BundleFileExists(path))) return false;
    std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(path);
    if (!bytes) return false;
    const std::string p = path;
    // "music/theme.mp3" gives the extension ".mp3", dot included as Prepare() compares it, and the
    // file name "theme.mp3".
    const size_t dot = p.find_last_of('.');
    extension = dot == std::string::npos ? std::string() : p.substr(dot);
    const size_t slash = p.find_last_of("\\/");
    fileName = slash == std::string::npos ? p : p.substr(slash + 1);
    fileData = std::move(*bytes);
    hasFileData = true;
    kind = newKind;
    preload = newPreload;
    if (preload) Prepare();
    return true;
}

void CSound::Prepare() {
    g_SoundTable.preparing = fileName;
    // The match is case-sensitive. Such a sound gets a slot without a sample and returns before
    // its volume is applied.
    if (kind != 0 && extension.compare(0, 4, ".mp3") == 0) {
        handle = AllocSlot(kind);
        return;
    }
    if (kind >= 0 && kind <= 2) {
        if (dataFileSample) {
            uint32_t length = 0;
            if (dataFileLimit >= 4) std::memcpy(&length, dataFileSample, 4);
            // An entry longer than the image holds is read as far as it goes:
            // the WAV reader then refuses what is cut off.
            if (length > dataFileLimit - 4) length = dataFileLimit >= 4 ? dataFileLimit - 4 : 0;
            // Nothing is copied here: the mixer reads the samples straight from the game image,
            // which must outlive the slot.
            handle = LoadSlot(dataFileSample + 4, length, kind, false, true);
        } else if (hasFileData) {
            // Copied, because Reset() frees fileData. Unlike data-file music, music added at run
            // time is given to the WAV loader too.
            handle = LoadSlot(fileData.data(), static_cast<uint32_t>(fileData.size()), kind, true, false);
        } else {
            // The handle stays -1, so the next GetHandle() tries again.
            return;
        }
    } else if (kind == 3) {
        handle = AllocSlot(3);
    }
    // A music slot (kind 3) takes the sound's volume as the music volume.
    if (handle >= 0) Sound_SetVolume(handle, volume, 0);
}

int32_t CSound::GetHandle() {
    if (handle < 0) Prepare();
    return handle;
}

// ---- the table ------------------------------------------------------------------------------

void Sound_Reset() {
    // Each record's destructor gives its sample slot back; the slot list itself keeps its length
    // until Sound_ClearSlots().
    g_SoundTable.sounds.clear();
    g_SoundTable.names.clear();
    g_SoundTable.preparing.clear();
}

// The payload is a count followed by that many image offsets, one per sound. A false return can
// leave the records read so far in the table.
bool Sound_Init(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length) {
    DebugConsole().Output("Sound_Init()\n");
    Sound_Reset();
    const SoundTableImage f{base, size};
    if (length < 4) return true;
    const uint32_t count = f.U32(payload);
    // Dividing the length avoids the overflow that multiplying an untested count could cause. A
    // length of 12 leaves room for two offsets.
    if (count > (length - 4) / 4) return false;
    g_SoundTable.sounds.resize(count);
    g_SoundTable.names.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = f.U32(payload + 4 + 4 * i);
        // A zero offset is an empty entry; it keeps its index so that the sounds after it are not
        // renumbered.
        if (at == 0) continue;
        // The record is nine 4-byte fields, the last one at offset 32.
        if (!f.Has(at, 36)) return false;
        auto sound = std::make_unique<CSound>();
        sound->kind = static_cast<int32_t>(f.U32(at + 4));
        sound->extension = f.Text(f.U32(at + 8));
        sound->fileName = f.Text(f.U32(at + 12));
        sound->effects = static_cast<int32_t>(f.U32(at + 16));
        sound->volume = f.F32(at + 20);
        sound->pan = f.F32(at + 24);
        sound->preload = f.U32(at + 28) != 0;
        sound->audioIndex = f.U32(at + 32);
        g_SoundTable.names[i] = f.Text(f.U32(at));
        g_SoundTable.sounds[i] = std::move(sound);
    }
    return true;
}

// Walks the records Sound_Init() made, so it does nothing useful before it. A sound whose index or
// offset does not fit is left without data, and the call still succeeds.
bool Wave_Init(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length) {
    DebugConsole().Output("Wave_Init()\n");
    const SoundTableImage f{base, size};
    const uint32_t count = length >= 4 ? f.U32(payload) : 0;
    const uint32_t entries = length >= 4 ? (length - 4) / 4 : 0;
    for (auto& sound : g_SoundTable.sounds) {
        if (!sound) continue;
        sound->dataFileSample = nullptr;
        sound->dataFileLimit = 0;
        if (sound->audioIndex >= count || sound->audioIndex >= entries) continue;
        const uint32_t at = f.U32(payload + 4 + 4 * sound->audioIndex);
        if (at == 0 || !f.Has(at, 4)) continue;
        sound->dataFileSample = base + at;
        // This limit runs to the end of the image, not of the entry: an entry at 400 in a
        // 1000-byte image gets 600. Prepare() applies the entry's own length.
        sound->dataFileLimit = size - at;
    }
    return true;
}

bool Sound_Prepare() {
    for (auto& sound : g_SoundTable.sounds)
        if (sound && sound->preload) sound->Prepare();
    return true;
}

// A failed add still uses up an index: with five sounds, a failure returns -1 and the next
// successful add returns 6.
int32_t Sound_Add(const char* path, int32_t kind, bool preload) {
    g_SoundTable.names.emplace_back(path ? path : "");
    g_SoundTable.sounds.push_back(std::make_unique<CSound>());
    const int32_t index = static_cast<int32_t>(g_SoundTable.sounds.size()) - 1;
    return g_SoundTable.sounds.back()->LoadFromFile(path, kind, preload) ? index : -1;
}

// The old sound is destroyed before the new file is tried, so a failure leaves an unloaded record
// at the index. The name in the table does not change.
bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload) {
    if (!InRange(index)) return false;
    g_SoundTable.sounds[static_cast<size_t>(index)] = std::make_unique<CSound>();
    return g_SoundTable.sounds[static_cast<size_t>(index)]->LoadFromFile(path, kind, preload);
}

bool Sound_Delete(int32_t index) {
    if (!InRange(index) || !g_SoundTable.sounds[static_cast<size_t>(index)]) return false;
    // The entry becomes null instead of being erased, which keeps the indexes of later sounds
    // valid.
    g_SoundTable.sounds[static_cast<size_t>(index)].reset();
    g_SoundTable.names[static_cast<size_t>(index)].clear();
    return true;
}

bool Sound_Exists(int32_t index) { return Sound_Data(index) != nullptr; }

CSound* Sound_Data(int32_t index) {
    return InRange(index) ? g_SoundTable.sounds[static_cast<size_t>(index)].get() : nullptr;
}

const char* Sound_GetName(int32_t index) {
    return Sound_Exists(index) ? g_SoundTable.names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

int32_t Sound_Number() { return static_cast<int32_t>(g_SoundTable.sounds.size()); }

// Exact, case-sensitive search; of duplicate names the lowest index wins.
int32_t Sound_Find(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < g_SoundTable.sounds.size(); ++i)
        if (g_SoundTable.sounds[i] && g_SoundTable.names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

void Sound_Discard(CSound* sound) {
    if (!sound) return;
    // A handle of -1 is harmless here, since Sound_Slot() answers null for it.
    Sound_FreeSample(sound->handle);
    sound->handle = -1;
}

// ---- sample slots -------------------------------------------------------------------------------

int32_t Sound_SlotCount() { return static_cast<int32_t>(g_SoundTable.slots.size()); }

// The pointer holds until the slot list grows or is cleared.
SampleSlot* Sound_Slot(int32_t handle) {
    return handle >= 0 && handle < Sound_SlotCount() ? &g_SoundTable.slots[static_cast<size_t>(handle)] : nullptr;
}

void Sound_ClearSlots() { g_SoundTable.slots.clear(); }

void Sound_FreeSample(int32_t handle) {
    if (SampleSlot* slot = Sound_Slot(handle)) {
        slot->sample.reset();
        slot->inUse = false;
    }
}
