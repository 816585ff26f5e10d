// Sprites made and changed while the game runs: loading from image and
// vector files, duplicating, assigning, merging, alpha from another sprite,
// and telling instances that a sprite changed.
//
// File names resolve through the save area first, then the game's bundle.
//
// Main thread only.
#pragma once

#include <cstdint>

class CSprite;

// The new index, or -1 (the table is left as it was).
int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth, bool preload,
                   int32_t xorigin, int32_t yorigin);
int32_t Sprite_AddAlpha(const char* name, int32_t frames, bool precise, bool preload, int32_t xorigin, int32_t yorigin);
bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth,
                    bool preload, int32_t xorigin, int32_t yorigin);
bool Sprite_ReplaceAlpha(int32_t index, const char* name, int32_t frames, bool precise, bool preload, int32_t xorigin,
                         int32_t yorigin);
// Loads an image file (JPEG and GIF by their magic, anything else as PNG)
// into the sprite; the sprite is untouched when nothing decodes.
bool Sprite_LoadFromFile(CSprite& sprite, const char* name, int32_t frames, bool precise, bool removeBackground,
                         bool smooth, bool preload, int32_t xorigin, int32_t yorigin, bool keepAlpha);
// Loads a ".kxs" vector sprite file.
bool Sprite_LoadVectorFile(CSprite& sprite, const char* name, int32_t xorigin, int32_t yorigin);
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t destination, int32_t source);
// Appends the source's frames scaled to this sprite's size; reports (non
// fatally) when either sprite holds no frame bitmaps.
void Sprite_Merge(CSprite& destination, const CSprite& source);
void Sprite_SetAlphaFromSprite(CSprite& destination, const CSprite& source);
// Every instance of the current room showing the sprite gets its bounding
// box recomputed before the next collision query.
void Sprite_MarkInstancesDirty(int32_t index);
