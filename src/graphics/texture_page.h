// Texture-page entries and the drawing of textures and page entries.
//
// A page entry is the rectangle of one sprite frame, background, tile set
// or font page on a texture page, with the offsets and crop size the game's
// build step cut away. Entries are read once from the game data file into
// this table and named by handles (kPageHandleBase + index); sprites,
// backgrounds and fonts keep the handle or the pointer TPageEntry_Get gives
// (stable for the run).
//
// Every draw writes six vertices (two triangles) per quad straight into the
// vertex batch. Positions are room coordinates, angles radians, colours
// 0x00BBGGRR, alpha 0..1. A draw returns false, drawing nothing, when the
// entry's texture is not a live texture.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

struct GR_Texture;

struct TPageEntry {
    int16_t x = 0, y = 0, width = 0, height = 0;  // source rectangle on the page
    int16_t xOffset = 0, yOffset = 0;             // where the crop starts in the full image
    int16_t cropWidth = 0, cropHeight = 0;        // size the crop is drawn at (0 is drawn as 1)
    int16_t fullWidth = 0, fullHeight = 0;        // the uncropped image
    int16_t textureId = -1;                       // the page's texture
};
inline constexpr size_t kPageEntryBytes = 22;
inline constexpr int32_t kPageHandleBase = 0x20000000;

// ---- the entry table ------------------------------------------------------------
// The entry at a data-file offset (once per offset): its handle, or -1 when
// the 22 bytes do not lie inside the file.
int32_t TPageEntry_FromFile(const uint8_t* file, size_t fileSize, uint32_t offset);
// An entry made by the engine itself (embedded images); its handle.
int32_t TPageEntry_Add(const TPageEntry& entry);
// The entry of a handle, or null.
TPageEntry* TPageEntry_Get(int64_t handle);
int32_t TPageEntry_Handle(const TPageEntry* entry);
// Reads every entry that came from the file again (after the texture pages
// were loaded and the entries' texture fields became texture ids).
void TPageEntry_ReloadAll(const uint8_t* file, size_t fileSize);
// Forgets every entry, and the corner ids a game turned on.
void TPageEntry_ClearAll();

// ---- colours ------------------------------------------------------------------------
// Corner ids (shader_enable_corner_id): the low bits of red and blue of each
// corner's colour tell the corner apart.
void Draw_SetCornerIds(bool on);
bool Draw_CornerIds();
// The four corner colours (top-left, top-right, bottom-right, bottom-left)
// of a quad of one colour, as 0xAABBGGRR.
void Draw_QuadColours(uint32_t colour, float alpha, uint32_t out[4]);

// ---- page-entry draws ------------------------------------------------------------
bool TPageEntry_DrawSimple(TPageEntry* entry, float x, float y);
bool TPageEntry_Draw(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                     float angle, uint32_t colour, float alpha);
bool TPageEntry_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool TPageEntry_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha);
bool TPageEntry_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, uint32_t colour, float alpha);
// Tiles cover the view bounds along each tiled axis (the area arguments
// are not read); one image without tiling, or in a version-2 game under an
// active camera that is not 2D.
bool TPageEntry_DrawTiled(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileH, bool tileV, float areaX, float areaY, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha);

// ---- whole-texture draws (texture ids) -----------------------------------------------
bool Texture_DrawSimple(int32_t id, float x, float y);
bool Texture_Draw(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale, float angle,
                  uint32_t colour, float alpha);
bool Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, float angle, uint32_t colour, float alpha);
bool Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                         float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
bool Texture_DrawTiled(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                       bool tileH, bool tileV, float viewX, float viewY, float viewWidth, float viewHeight,
                       uint32_t colour, float alpha);
// One quad of a back-end texture: corners top-left, top-right, bottom-right,
// bottom-left; uvs; corner colours in the same order.
void Texture_DrawQuad(GR_Texture* texture, const float corners[8], float uLeft, float vTop, float uRight, float vBottom,
                      const uint32_t colours[4]);
