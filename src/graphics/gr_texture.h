// The back end's texture record, the two default textures (the white
// texture that stands in for no texture, and the window-sized back-buffer
// render texture every frame is drawn into), the eight texture stages and the
// render-target stack.
//
// A record keeps its size, format and pixel source: a zeroed CPU copy, or a
// still-encoded PNG or "RAW " block of a texture page. Its device objects are
// made on first use (GR_Texture_Ensure) and can be dropped at any time
// without losing the record; the next use makes them again (a PNG source is
// decoded again each time). Pixels are RGBA bytes, rows top first.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gl/gl_layer.h"

// Engine format codes.
inline constexpr int32_t kTexFormatRGBA = 6;
inline constexpr int32_t kTexFormatB5G6R5 = 11;

// Record flags.
inline constexpr uint32_t kTexMipsAllowed = 0x10;
inline constexpr uint32_t kTexDeviceMade = 0x80;
inline constexpr uint32_t kTexKeepOnFlushAll = 0x100;

// Creation flags of GR_Texture_Create.
inline constexpr uint32_t kCreateRenderTarget = 2;
inline constexpr uint32_t kCreateDepth = 4;
inline constexpr uint32_t kCreateMipsAllowed = 32;
inline constexpr uint32_t kCreateKeep = 64;

// Mip modes of GR_Texture_Ensure.
inline constexpr int kMipNoPreference = -1;
inline constexpr int kMipOff = 0;
inline constexpr int kMipOn = 1;
inline constexpr int kMipIfAllowed = 2;

// Destroying a record releases its device objects and forgets it in the
// batch, the stages and the render-target stack.
struct GR_Texture {
    GR_Texture() = default;
    GR_Texture(const GR_Texture&) = delete;
    GR_Texture& operator=(const GR_Texture&) = delete;
    ~GR_Texture();

    int32_t format = 0;
    int32_t width = 0, height = 0;
    // 0: the whole chain when mip-mapped; n > 0: at most n levels below the
    // base level.
    int32_t mipLevels = 0;
    int32_t textureId = -1;  // the owning texture-table entry
    uint32_t flags = 0;
    bool renderTarget = false;
    bool depth = false;           // render targets: with a depth-stencil buffer
    std::vector<uint8_t> pixels;  // CPU copy (none for render targets and page data)
    // Encoded PNG or "RAW " source; `ownedSource` holds it when the record
    // owns it, otherwise it lies in memory that outlives the record.
    const uint8_t* source = nullptr;
    size_t sourceSize = 0;
    std::vector<uint8_t> ownedSource;
    gl::Texture device;
    bool mayHaveMips = false;  // device: 4-byte pixels and not a render target
    bool mipChainBuilt = false;
};

// ---- creation -----------------------------------------------------------------------
// Flags: kCreateRenderTarget keeps the size exactly (no CPU copy, no mips);
// otherwise the size is rounded up to powers of two and a zeroed CPU copy
// made. A zero or negative size gives a record of 0 x 0 with no CPU copy.
// Nothing is made on the device.
std::unique_ptr<GR_Texture> GR_Texture_Create(int32_t width, int32_t height, int32_t mipLevels, uint32_t flags,
                                              int32_t format);
// A power-of-two texture with the block in its top-left corner (edges
// repeated one pixel outwards). widthOut/heightOut get the texture's size.
std::unique_ptr<GR_Texture> GR_Texture_CreateFromRGBA(const uint8_t* pixels, int32_t width, int32_t height,
                                                      int32_t* widthOut, int32_t* heightOut);
// A record over a PNG or "RAW " block (null for anything else, or a "RAW "
// block whose pixels do not fit it). Nothing is decoded here; a PNG's size
// comes from its header (1 x 1 with format 0 when the header is unreadable).
// With `copy` the record keeps its own copy of the data.
std::unique_ptr<GR_Texture> GR_Texture_CreateFromImageData(const uint8_t* data, size_t size, bool copy);
// A texture of width x height with a zeroed CPU copy of exactly that size.
std::unique_ptr<GR_Texture> GR_Texture_CreateBlank(int32_t width, int32_t height);
// A render target; its device objects are made at once.
std::unique_ptr<GR_Texture> GR_Texture_CreateTarget(int32_t width, int32_t height, bool depth);

// Makes the device objects when missing, or again when the mip mode asks for
// a chain the objects lack (or have). False when they cannot be made.
bool GR_Texture_Ensure(GR_Texture* texture, int mipMode = kMipNoPreference);
// Drops the device objects (record, CPU copy and source stay).
void GR_Texture_ReleaseD3D(GR_Texture* texture);
// Releases the device objects and forgets the texture in the batch, the
// stages and the render-target stack.
void GR_Texture_Flush(GR_Texture* texture);
void GR_Texture_ReleaseDevice(GR_Texture* texture);
// Frees the record unless it is bound as a colour target (then reports
// "Cannot free this surface - call surface_reset_target before calling
// surface_free" as a runtime error, keeps it and gives false). The
// back-buffer texture is never refused.
bool GR_Texture_Free(std::unique_ptr<GR_Texture>& texture);
// Releases the device objects of every record; with `all` false the records
// kept by the flush-all stay.
void GR_Texture_FlushAll(bool all);

// ---- sizes ---------------------------------------------------------------------------
void GR_InitMaxTextureSize();
int32_t GR_GetMaxTextureSize();
// Tests: a device maximum of their choosing (the GL device's otherwise).
void GR_SetMaxTextureSize(int32_t size);
// The smallest power of two >= n that is at most the maximum texture size;
// the maximum itself when there is none or the maximum is below 1.
int32_t GR_RoundUpToPowerOfTwo(int32_t n);
// Bytes per pixel of an engine format code's uploads.
int32_t GR_GetFormatPixelSize(int32_t format);
// Level count a texture of this size gets: the halvings of its larger side
// down to 1, plus one, at most mipLevels + 1 when mipLevels is above 0.
int32_t GR_MipLevelCount(int32_t width, int32_t height, int32_t mipLevels);

// ---- default textures -----------------------------------------------------------
void GR_InitDefaultTextures();
void GR_FreeDefaultTextures();
GR_Texture* GR_WhiteTexture();
GR_Texture* GR_BackBufferTexture();
// Makes the back-buffer texture again at the window's current size.
void GR_ResizeBackBufferTexture();

// ---- stages ---------------------------------------------------------------------------
// Binds a texture on a stage 0..7 (null: the white texture). Unless forced,
// a texture bound as a target of a pushed render-target entry is refused.
void GR_SetTextureStage(int stage, GR_Texture* texture, bool force);
void GR_SetTexture(int stage, GR_Texture* texture);
void GR_ResetTextureStages();
GR_Texture* GR_GetStageTexture(int stage);
// Binds counted since the last call (the debug overlay's texture-switch count).
int32_t GR_TakeTextureBindCount();

// ---- render-target stack (9 entries) -----------------------------------------------
inline constexpr int kRenderTargetStackTop = 8;
bool GR_PushRenderTargets();
bool GR_PopRenderTargets();
bool GR_SetRenderTarget(int slot, GR_Texture* texture);
void GR_RemoveRenderTarget(GR_Texture* texture);
void GR_ApplyRenderTargets();
GR_Texture* GR_GetRenderTarget(int slot);
int GR_RenderTargetDepth();
// Forgets the stack (device start-up and shut-down).
void GR_ResetRenderTargetStack();
// Frees the device's own textures and forgets the stack, the stages and the
// largest side (device shut-down).
void GR_ResetTextureDevice();
