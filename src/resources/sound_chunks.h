// Readers of the data file's sound chunks: SOND (the sounds), AGRP (the
// audio groups) and AUDO (the sounds' data), handed to the audio engine.
#pragma once

struct ChunkView;

bool Sound_LoadChunk(const ChunkView& chunk);
bool AudioGroup_LoadChunk(const ChunkView& chunk);
bool AudioData_LoadChunk(const ChunkView& chunk);
