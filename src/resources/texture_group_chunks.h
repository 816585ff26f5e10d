// Readers of the texture-group (TGIN) and embedded-image (EMBI) chunks.
#pragma once

struct ChunkView;

bool TextureGroups_LoadChunk(const ChunkView& chunk);
bool EmbeddedImages_LoadChunk(const ChunkView& chunk);
