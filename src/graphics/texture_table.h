// The texture table: small integer ids over the back end's textures, and
// the one resolver that decides what a script's texture value names.
//
// A texture value is either a texture id (0 .. count-1, live entries only)
// or a texture-page entry handle (texture_page.h). Anything else, pointers
// included, names no texture: no value is ever dereferenced as memory.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct GR_Texture;
struct TPageEntry;
class CBitmap32;

struct CTexture {
    std::unique_ptr<GR_Texture> texture;  // null after a free
    uint16_t width = 0, height = 0;       // the image's size
    float texelWidth = 0.0f;              // 1 / width of the back end's texture
    float texelHeight = 0.0f;
    bool inUse = false;
};

// ---- creation (each gives the new id, or -1) ----------------------------------------
int32_t Texture_AllocSlot();
// A texture page's PNG or "RAW " data, decoded on first bind. The data must
// outlive the texture (it lies in the loaded game file); -1 when it is
// neither kind.
int32_t Texture_CreateFromPageData(const uint8_t* data, size_t size);
// As above for fonts and other image data the texture keeps its own copy of.
int32_t Texture_CreateFromImageData(const uint8_t* data, size_t size);
// byteSize == width x height x 4: RGBA pixels into a power-of-two texture;
// anything else is taken as PNG or "RAW " data (copied).
int32_t Texture_CreateFromRGBA(int32_t width, int32_t height, const uint8_t* pixels, size_t byteSize);
// An empty texture of exactly that size. Render targets get a depth buffer
// while the surface-depth flag is on; format 1 and 2 are the special kinds.
int32_t Texture_CreateBlank(int32_t width, int32_t height, bool renderTarget, bool special, int32_t format);
// Takes a texture made elsewhere (a font page or glyph cache) into the
// table; its id, or -1 for null.
int32_t Texture_Register(std::unique_ptr<GR_Texture> texture);

// ---- queries and upkeep -----------------------------------------------------------------
int32_t Texture_SlotCount();
bool Texture_Exists(int32_t id);
CTexture* Texture_Get(int32_t id);
GR_Texture* Texture_GetGRTexture(int32_t id);
// width x texel width (1.0 for an invalid id).
float Texture_GetUVWidth(int32_t id);
float Texture_GetUVHeight(int32_t id);
void Texture_Free(int32_t id);
// Texture_FreeAll is declared in graphics.h.
// Releases the GPU copies; with `all` false the back end's kept targets stay.
void Texture_FlushAll(bool all);

// The surface-depth flag (1 at start).
void Texture_SetSurfaceDepth(bool on);
bool Texture_GetSurfaceDepth();

// ---- texture values -------------------------------------------------------------------
struct TextureRef {
    int32_t textureId = -1;      // the live texture drawn with, -1 for none
    TPageEntry* page = nullptr;  // the page entry when the value is one
};
// What a script's texture value names: a live texture id, or a page-entry
// handle whose page is a live texture. False (and an empty ref) otherwise.
bool Texture_Resolve(int64_t value, TextureRef* out);
