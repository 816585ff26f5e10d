// The back end's texture record, the two default textures (the white
// texture that stands in for no texture, and the window-sized back-buffer
// render texture every frame is drawn into), the eight texture stages and the
// render-target stack.
//
// A record keeps its size and CPU pixel copy; its device objects are made on
// first use (GR_Texture_Ensure) and can be dropped at any time without losing
// the record. Pixels are RGBA bytes, rows top first.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gl/gl_layer.h"

struct GR_Texture {
    int32_t width = 0, height = 0;
    bool renderTarget = false;
    bool depth = false;           // render targets: with a depth-stencil buffer
    std::vector<uint8_t> pixels;  // CPU copy (none for render targets)
    gl::Texture device;
};

// A texture of width x height with a zeroed CPU copy; nothing is made on the
// device yet.
std::unique_ptr<GR_Texture> GR_Texture_CreateBlank(int32_t width, int32_t height);
// A render target; its device objects are made at once.
std::unique_ptr<GR_Texture> GR_Texture_CreateTarget(int32_t width, int32_t height, bool depth);
// Makes the device objects when missing; false when they cannot be made.
bool GR_Texture_Ensure(GR_Texture* texture);
void GR_Texture_ReleaseDevice(GR_Texture* texture);

// ---- default textures -----------------------------------------------------------
void GR_InitDefaultTextures();
void GR_FreeDefaultTextures();
GR_Texture* GR_WhiteTexture();
GR_Texture* GR_BackBufferTexture();
// Makes the back-buffer texture again at the window's current size.
void GR_ResizeBackBufferTexture();

// ---- stages ---------------------------------------------------------------------------
// Binds a texture on a stage 0..7 (null: the white texture).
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
