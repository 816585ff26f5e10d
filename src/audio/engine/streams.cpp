// Streams: Ogg Vorbis files from the save area or the game's folder, played
// through an Ogg channel like a streamed sound asset.
#include <filesystem>

#include "audio/engine/audio_engine.h"
#include "audio/engine/engine_state.h"
#include "platform/program_paths.h"
#include "platform/save_area.h"

namespace {

// The error_code overload makes a failing file query answer false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && path.size() <= kResolvedPathMax && std::filesystem::is_regular_file(path, error);
}

}  // namespace

int32_t Audio_CreateStream(const char* name) {
    AudioEngine& e = Engine();
    // The save area wins over the game's folder when both hold the file.
    std::string path = LoadSave_ResolveSavePath(name);
    if (!IsFile(path)) path = LoadSave_ResolveBundlePath(name);
    if (!IsFile(path)) {
        Audio_Log("audio_create_stream : could not file file '%s'\n", name != nullptr ? name : "");
        return -1;
    }
    // Looks for an empty pointer, so a stream merely marked destroyed still occupies its slot.
    size_t slot = 0;
    while (slot < e.streams.size() && e.streams[slot]) ++slot;
    if (slot == e.streams.size()) e.streams.emplace_back();
    auto stream = std::make_unique<CAudioSound>();
    stream->streamedFromFile = stream->compressed = true;
    stream->length = 0.0f;
    stream->fileName = path;
    stream->resolvedPath = path;
    e.streams[slot] = std::move(stream);
    // The id carries the slot: slot 2 becomes kStreamBase + 2, and Audio_DestroyStream() subtracts
    // the base again.
    const int32_t id = kStreamBase + static_cast<int32_t>(slot);
    Audio_Log("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t id) {
    AudioEngine& e = Engine();
    if (id < kStreamBase || id >= kVoiceBase) {
        Audio_Log("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    const size_t slot = static_cast<size_t>(id - kStreamBase);
    if (slot >= e.streams.size() || !e.streams[slot] || e.streams[slot]->destroyed) return -1;
    // Voices still playing the stream are stopped before it is marked destroyed. The object stays
    // in its slot, and a second call for the same id returns -1.
    for (auto& voice : e.voices)
        if (voice->inUse && voice->soundId == id) Audio_StopVoice(voice.get(), true);
    e.streams[slot]->destroyed = true;
    return 1;
}
