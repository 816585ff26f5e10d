#include "resources/sound_chunks.h"

#include "audio/engine/audio_engine.h"
#include "audio/engine/sound_table.h"
#include "resources/game_file.h"
#include "resources/options.h"

// Games that use the audio engine hand their sounds to it; every other game
// keeps them in the legacy sound table. The options chunk comes first, so
// the choice is known here.
bool Sound_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    if (!Options().newAudioEngine) return Sound_Init(f.base, f.size, c.offset, c.length);
    return Audio_Load(f.base, f.size, c.offset, c.length);
}

// Audio groups belong to the audio engine: a legacy-sound game passes over
// them, so it has no group table at all.
bool AudioGroup_LoadChunk(const ChunkView& c) {
    if (!Options().newAudioEngine) return true;
    const FileImage& f = GameFile();
    return AudioGroup_Load(f.base, f.size, c.offset, c.length);
}

bool AudioData_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    if (!Options().newAudioEngine) return Wave_Init(f.base, f.size, c.offset, c.length);
    return Audio_WAVs(f.base, f.size, c.offset, c.length, 0);
}
