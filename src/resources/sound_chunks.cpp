#include "resources/sound_chunks.h"

#include "audio/engine/audio_engine.h"
#include "resources/game_file.h"

bool Sound_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    return Audio_Load(f.base, f.size, c.offset, c.length);
}

bool AudioGroup_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    return AudioGroup_Load(f.base, f.size, c.offset, c.length);
}

bool AudioData_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    return Audio_WAVs(f.base, f.size, c.offset, c.length, 0);
}
