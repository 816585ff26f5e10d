// Backgrounds: images that rooms show behind or before their instances and
// that tilemaps use as tilesets, and the background table.
//
// BGND: u32 count, count record offsets (0 = empty slot). Record:
//   0 name  4 transparent  8 smooth  12 preload  16 TPAG entry offset (0 =
//   none)  20 tileset block version  24 tile width  28 tile height
//   32 border x  36 border y  40 columns  44 frames per tile  48 tile count
//   52 reserved  56 u64 frame length (microseconds)  64 tile table of
//   tile count x frames per tile u32 cell numbers.
// The words from 20 are read only with the version-2 flag and a tileset
// version of 2 or more. Every count and offset is checked against the chunk.
//
// Backgrounds of the data file draw from their page entry; those made at run
// time own a bitmap (and an entry covering it).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/image/bitmap32.h"
#include "resources/game_file.h"
#include "resources/sprite.h"

class IBitmap;

class CBackground {
  public:
    CBackground() = default;
    ~CBackground() { FreeTexture(); }
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    bool LoadFromChunk(uint32_t record, uint32_t chunkStart, uint32_t chunkEnd);
    void Clear();
    // Copies size, flags and image (the tileset geometry is not copied); a
    // data-file page entry is shared.
    void Assign(const CBackground& other);
    void CreateFromBitmap(IBitmap& bitmap, bool removeBackground, bool smooth, bool preloadFlag, bool keepAlpha);
    void CreateFilled(int32_t w, int32_t h, uint32_t colour, bool preloadFlag);
    void CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind, bool preloadFlag);
    // Decodes a JPEG, GIF or PNG image and takes it; the background is
    // changed only when the image decodes.
    bool LoadFromMemory(const char* pathForMessages, const uint8_t* data, size_t size, bool removeBackground,
                        bool smooth, bool preloadFlag, bool keepAlpha);
    bool LoadFromFile(const char* path, bool removeBackground, bool smooth, bool preloadFlag, bool keepAlpha);
    void MakePageEntry();
    bool MakeBitmapFromPage();
    void SetAlphaFromBackground(const CBackground& other);

    // ---- drawing (sprite_draw.cpp); colours 0x00BBGGRR, angles in degrees ----
    void Draw(float x, float y);
    void DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha);
    void DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                  uint32_t colour, float alpha);
    // Corner colours top-left, top-right, bottom-right, bottom-left.
    void DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale, float yscale, float angle,
                     const uint32_t colours[4], float alpha);
    // Repeats the image across `area` (left, top, width, height).
    void DrawTiled(float x, float y, float xscale, float yscale, bool tileH, bool tileV, const float area[4],
                   uint32_t colour, float alpha);
    // The texture id the background draws from (its page's or its own); -1
    // when there is none.
    int32_t TextureId();
    // The texture of the own bitmap, made on first use; -1 without one.
    int32_t Texture();
    void FreeTexture();

    int32_t width = 0, height = 0;
    bool transparent = false, smooth = false, preload = false;
    std::optional<CBitmap32> bitmap;  // own pixels (run-time backgrounds)
    SpritePageEntry entry;            // present when the background has one
    bool ownsEntry = false;
    int32_t textureId = -1;  // of the own bitmap, -1 until drawn
    // Tileset geometry (version-2 games).
    int32_t tileWidth = 0, tileHeight = 0, borderX = 0, borderY = 0, columns = 0;
    int32_t framesPerTile = 0, tileCount = 0;
    uint64_t frameLength = 0;
    uint32_t tileTable = 0;  // file offset of the tile table, 0 = none
};

bool Background_Load(const ChunkView& chunk);
void Background_Clear();
CBackground* Background_Data(int32_t index);
bool Background_Exists(int32_t index);
int32_t Background_Count();
const char* Background_GetName(int32_t index);
int32_t Background_FindByName(const char* name);
int32_t Background_AddEmpty();
int32_t Background_AddFromFile(const char* name, bool removeBackground, bool smooth, bool preload);
bool Background_Replace(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload);
bool Background_Assign(int32_t destination, int32_t source);
int32_t Background_Duplicate(int32_t index);
bool Background_Delete(int32_t index);
