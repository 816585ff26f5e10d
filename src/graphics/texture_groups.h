// Texture groups (which texture pages, sprites, fonts and tile sets belong
// together) and the embedded images, as the game data file lists them.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TPageEntry;

struct TextureGroup {
    std::string name;
    // Texture-page indices of the file's list until resolved to texture ids,
    // then the atlas pages of its skeleton sprites (texture ids already).
    std::vector<int32_t> textures;
    int32_t listedTextures = 0;  // how many of `textures` came from the list
    std::vector<int32_t> sprites, skeletonSprites, fonts, tilesets;
};

void TextureGroups_Clear();
// The groups, the embedded images and the debug-message level go back to
// those of process start.
void TextureGroups_Reset();
void TextureGroups_Add(TextureGroup group);
// Replaces each listed page index below pageCount with that page's texture id.
void TextureGroups_ResolveTextures(int32_t pageCount, int (*pageTextureId)(int page));
const TextureGroup* TextureGroup_FindByName(const char* name);
// The first group whose textures hold the id.
const TextureGroup* TextureGroup_FindByTexture(int32_t textureId);
int32_t TextureGroups_Count();

// texture_debug_messages: above 0 the output console gets a line for every
// texture of a group flushed or unpacked, above 1 also for textures of no
// group.
void Texture_SetDebugMessages(int32_t level);
// "flushed" or "unpacked": one log line for the texture (nothing for a
// texture record without a texture id).
void Texture_LogEvent(int32_t textureId, int32_t width, int32_t height, const char* what);

void EmbeddedImages_Clear();
// An embedded image: its name and its page entry's handle (-1: none).
void EmbeddedImages_Add(const char* name, int32_t pageHandle);
// The entry of the first image whose name equals the key, or with
// `partial` contains it; null when none does or it has no entry.
TPageEntry* EmbeddedImage_Find(const char* key, bool partial);
