/*
 * Reads the sound table, the audio groups and the embedded audio from a game data image, and loads
 * and unloads groups while the game runs. Audio_Load fills the assets and AudioGroup_Load the
 * groups; Audio_WAVs needs both to point sounds at their bytes, and Audio_PrepareGroups then
 * counts members and prepares group 0. Other groups come from files of their own:
 * AudioGroup_LoadGroup reads one and starts a thread, and AudioGroup_Tick completes loads and
 * unloads. Sounds keep pointers into the image, so it must outlive their use.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/engine/audio_engine.h"
#include "audio/engine/chunk_image.h"
#include "audio/engine/engine_state.h"
#include "audio/engine/ogg_decoder.h"
#include "audio/mixer/al_api.h"
#include "ds/ds_helpers.h"
#include "platform/console.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"

namespace {

constexpr int kAsyncSaveLoadEvent = 72;
// A group's state, 0 to 3, indexes this list. Loading goes 0, 1, 2 and unloading 2, 3, 0.
constexpr const char* kStateNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};

using Image = ChunkImage;

// Values 1 to 100 select a compressed file streamed from disk, 102 compressed data in memory and
// 103 data decoded while loading. The rest, such as 0 or 101, leave the flags clear, and Prepare
// then takes the entry as WAV data.
void SetFlags(CAudioSound& sound, int32_t flags) {
    sound.streamedFromFile = sound.compressed = sound.decompressOnLoad = false;
    if (flags < 100) {
        sound.streamedFromFile = sound.compressed = flags > 0;
    } else if (flags == 100) {
        sound.streamedFromFile = sound.compressed = true;
    } else if (flags == 102) {
        sound.compressed = true;
    } else if (flags == 103) {
        sound.decompressOnLoad = true;
    }
}

// Turns a sound's data entry into what it plays from.
void Prepare(CAudioSound& sound, int32_t group) {
    AudioEngine& e = Engine();
    if (e.noAudio || !sound.audioData) return;
    if (e.groups.empty())
        sound.audioGroup = 0;
    else if (sound.audioGroup != group)
        return;
    if (sound.streamedFromFile) {
        sound.resolvedPath.clear();
        return;
    }
    // Nothing is built for a sound kept compressed: it plays from the Ogg bytes in its data entry.
    if (sound.compressed) return;
    if (sound.decompressOnLoad) {
        if (const uint32_t buffer = DecompressOgg(sound); buffer != 0) sound.mixerBuffer = static_cast<int32_t>(buffer);
        return;
    }
    if (sound.audioDataLimit < 4) return;
    uint32_t length = 0;
    std::memcpy(&length, sound.audioData, 4);
    // The entry starts with a 4-byte length. The subtraction cannot wrap because the limit is
    // already known to be at least 4: a limit of 1000 admits up to 996 bytes.
    if (length > sound.audioDataLimit - 4) {
        Audio_Log("error on loading sfx\n");
        return;
    }
    const uint32_t buffer = WAV_CreateBuffer(sound.audioData + 4, length);
    if (alGetError() == 0 && buffer != 0) sound.mixerBuffer = static_cast<int32_t>(buffer);
}

CAudioGroup* Group(int32_t g) {
    AudioEngine& e = Engine();
    if (g < 0 || g >= static_cast<int32_t>(e.groups.size())) return nullptr;
    return e.groups[static_cast<size_t>(g)].get();
}

void SetState(CAudioGroup& group, int32_t state) {
    group.state = state;
    Audio_Log("Audio group %d -> %s\n", group.index, kStateNames[state]);
}

// Runs on the group's loader thread. Prepare is called outside the lock so that progress can be
// read while a long sound decodes; the lock covers only the counters and threadDone. With 3 of 4
// sounds done the percentage is 75. The state is left for AudioGroup_Tick to change.
void LoadThread(CAudioGroup* group) {
    AudioEngine& e = Engine();
    for (auto& sound : e.assets) {
        if (!sound || sound->audioGroup != group->index) continue;
        Prepare(*sound, group->index);
        std::lock_guard<std::mutex> lock(group->mutex);
        ++group->soundsLoaded;
        group->percent = group->soundCount > 0 ? group->soundsLoaded * 100 / group->soundCount : 100;
    }
    std::lock_guard<std::mutex> lock(group->mutex);
    group->threadDone = true;
}

bool AnyVoicePlaysGroup(int32_t g) {
    for (const auto& voice : Engine().voices) {
        if (!voice->inUse) continue;
        const CAudioSound* sound = Audio_GetSound(voice->soundId);
        if (sound && sound->audioGroup == g) return true;
    }
    return false;
}

}  // namespace

bool Audio_Load(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length) {
    AudioEngine& e = Engine();
    TraceConsole().Output("Audio_Load()\n");
    const Image f{base, size};
    if (length < 4) return true;
    const uint32_t count = f.U32(payload);
    // The chunk is a count followed by that many 4-byte offsets, so a length of 44 allows 10.
    // Dividing the length instead of multiplying the count keeps a huge count from wrapping.
    if (count > (length - 4) / 4) return false;
    e.assets.clear();
    e.assets.resize(count);
    e.assetNames.assign(count, std::string{});
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = f.U32(payload + 4 + 4 * i);
        // Offset 0 marks an empty entry. Its null keeps the place, so later sounds retain their
        // indexes.
        if (at == 0) continue;
        // 36 bytes reach to the end of the last field read, the four bytes at offset 32.
        if (!f.Has(at, 36)) return false;
        auto sound = std::make_unique<CAudioSound>();
        sound->fileName = f.Text(f.U32(at + 12));
        sound->gain = f.F32(at + 20);
        sound->audioFileIndex = static_cast<int32_t>(f.U32(at + 32));
        sound->audioGroup = static_cast<int32_t>(f.U32(at + 28));
        SetFlags(*sound, static_cast<int32_t>(f.U32(at + 4)));
        e.assetNames[i] = f.Text(f.U32(at));
        e.assets[i] = std::move(sound);
    }
    return true;
}

bool AudioGroup_Load(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length) {
    AudioEngine& e = Engine();
    TraceConsole().Output("AudioGroup_Load()\n");
    const Image f{base, size};
    if (length < 4) return true;
    const uint32_t count = f.U32(payload);
    if (count > (length - 4) / 4) return false;
    AudioGroup_FreeAll();
    for (uint32_t i = 0; i < count; ++i) {
        auto group = std::make_unique<CAudioGroup>();
        group->index = static_cast<int32_t>(i);
        const uint32_t at = f.U32(payload + 4 + 4 * i);
        if (at != 0) group->name = f.Text(f.U32(at));
        e.groups.push_back(std::move(group));
    }
    return true;
}

bool Audio_WAVs(const uint8_t* base, uint32_t size, uint32_t payload, uint32_t length, int32_t group) {
    AudioEngine& e = Engine();
    TraceConsole().Output("Audio_WAVs()\n");
    const Image f{base, size};
    const uint32_t count = length >= 4 ? f.U32(payload) : 0;
    const uint32_t entries = length >= 4 ? (length - 4) / 4 : 0;
    for (auto& sound : e.assets) {
        if (!sound) continue;
        if (e.groups.empty()) sound->audioGroup = 0;
        if (sound->audioGroup != group) continue;
        // Cleared first, so a sound without a usable entry is left with null, which Prepare skips.
        sound->audioData = nullptr;
        sound->audioDataLimit = 0;
        const uint32_t index = static_cast<uint32_t>(sound->audioFileIndex);
        // An audioFileIndex of -1 becomes 4294967295 and fails here. The second test covers a
        // count larger than the chunk has room for.
        if (index >= count || index >= entries) continue;
        const uint32_t at = f.U32(payload + 4 + 4 * index);
        if (at == 0 || !f.Has(at, 4)) continue;
        sound->audioData = base + at;
        // The limit runs to the end of the image, not of the entry; Prepare checks the entry's own
        // length against it.
        sound->audioDataLimit = size - at;
    }
    return true;
}

void Audio_PrepareGroups() {
    AudioEngine& e = Engine();
    if (e.noAudio || !e.active) return;
    for (auto& group : e.groups) {
        // These counts must exist before a group is loaded: AudioGroup_LoadGroup refuses a group
        // with none, and LoadThread works out its percentage from them.
        group->soundCount = 0;
        group->sounds.clear();
    }
    for (auto& sound : e.assets)
        if (sound) {
            if (CAudioGroup* group = Group(sound->audioGroup)) {
                ++group->soundCount;
                group->sounds.push_back(sound.get());
            }
        }
    for (auto& sound : e.assets)
        if (sound) Prepare(*sound, 0);
}

bool AudioGroup_LoadGroup(int32_t g) {
    CAudioGroup* group = g == 0 ? nullptr : Group(g);
    if (!group || group->soundCount == 0 || group->state != 0) return false;
    char name[32];
    std::snprintf(name, sizeof name, "audiogroup%d.dat", g);
    std::ifstream in(GetGameDirectory() + name, std::ios::binary);
    if (!in) {
        Audio_Log("Failed to load %s\n", name);
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Image f{data.data(), static_cast<uint32_t>(data.size())};
    // A valid file has a 16-byte header with the tag AUDO at offset 8 and, at offset 12, a
    // non-zero length that fits behind the header.
    if (data.size() > 0xffffffffu || !f.Has(0, 16) || std::memcmp(data.data() + 8, "AUDO", 4) != 0 || f.U32(12) == 0 ||
        !f.Has(16, f.U32(12))) {
        Audio_Log("Format error loading %s\n", name);
        return false;
    }
    // Moved into the group before Audio_WAVs runs, because that stores addresses inside these
    // bytes. The vector must then stay unchanged until AudioGroup_Tick unloads the group.
    group->fileData = std::move(data);
    SetState(*group, 1);
    group->soundsLoaded = 0;
    {
        std::lock_guard<std::mutex> lock(group->mutex);
        group->percent = 0;
        group->threadDone = false;
    }
    const Image image{group->fileData.data(), static_cast<uint32_t>(group->fileData.size())};
    Audio_WAVs(image.base, image.size, 16, image.U32(12), g);
    // Assigning to a std::thread that is still joinable ends the program. The new thread starts
    // last, once the sounds point at their data.
    if (group->loadThread.joinable()) group->loadThread.join();
    group->loadThread = std::thread(LoadThread, group);
    return true;
}

bool AudioGroup_Unload(int32_t g) {
    CAudioGroup* group = g == 0 ? nullptr : Group(g);
    // Only a loaded group qualifies, so one whose thread is still at work is refused. The memory
    // itself is freed later, in AudioGroup_Tick.
    if (!group || group->state != 2) return false;
    SetState(*group, 3);
    AudioGroup_StopAll(g);
    return true;
}

bool AudioGroup_IsLoadedInternal(int32_t g) {
    if (g == 0) return true;
    const CAudioGroup* group = Group(g);
    return group && group->state == 2;
}

bool AudioGroup_IsLoaded(int32_t g) { return AudioGroup_IsLoadedInternal(g); }

double AudioGroup_LoadProgress(int32_t g) {
    if (g == 0) return 100;
    CAudioGroup* group = Group(g);
    if (!group) return 0;
    if (group->state == 2) return 100;
    if (group->state == 1) {
        std::lock_guard<std::mutex> lock(group->mutex);
        // This can already read 100 while AudioGroup_IsLoaded is still false, until the next
        // AudioGroup_Tick moves the state on.
        return group->percent;
    }
    return 0;
}

std::string AudioGroup_GetName(int32_t g) {
    const CAudioGroup* group = Group(g);
    return group ? group->name : "<undefined>";
}

void AudioGroup_Tick() {
    AudioEngine& e = Engine();
    for (size_t g = 1; g < e.groups.size(); ++g) {
        CAudioGroup& group = *e.groups[g];
        if (group.state == 3) {
            // Freeing is put off to a later tick for as long as a voice in use still refers to the
            // group.
            if (AnyVoicePlaysGroup(group.index)) continue;
            for (CAudioSound* sound : group.sounds) {
                if (sound->mixerBuffer > 0 && alIsBuffer(static_cast<uint32_t>(sound->mixerBuffer))) {
                    const uint32_t id = static_cast<uint32_t>(sound->mixerBuffer);
                    alDeleteBuffers(1, &id);
                }
                sound->mixerBuffer = -1;
                sound->audioData = nullptr;
                sound->audioDataLimit = 0;
            }
            group.fileData.clear();
            // clear() alone keeps the vector's memory. The sounds' pointers into it were set to
            // null in the loop above.
            group.fileData.shrink_to_fit();
            SetState(group, 0);
        } else if (group.state == 1) {
            bool done = false;
            {
                std::lock_guard<std::mutex> lock(group.mutex);
                done = group.threadDone;
            }
            if (!done) continue;
            SetState(group, 2);
            // Setting threadDone is the thread's last step, so this waits only for it to return.
            if (group.loadThread.joinable()) group.loadThread.join();
            const DSMapPair pairs[] = {{"type", 0.0, "audiogroup_load"},
                                       {"group_id", static_cast<double>(group.index), nullptr}};
            const int map = DSMap_CreateWithPairs(pairs);
            if (map >= 0) AsyncEvent_PostMap(map, kAsyncSaveLoadEvent);
        }
    }
}

void AudioGroup_FreeAll() {
    // Destroying a joinable std::thread ends the program, and a running loader still uses its
    // group.
    for (auto& group : Engine().groups)
        if (group->loadThread.joinable()) group->loadThread.join();
    Engine().groups.clear();
}
