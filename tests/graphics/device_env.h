// One offscreen window with the graphics device for the whole test
// executable (SDL_VIDEODRIVER=offscreen gives a real GL context on the
// software renderer). Tests draw into render targets of their own and read
// them back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gr_texture.h"

namespace gfxtest {

inline constexpr int kWindowWidth = 64;
inline constexpr int kWindowHeight = 48;

// True when the device was made; tests that need it fail (never skip)
// without it.
bool DeviceReady();

// A render target of w x h bound as target 0 with a full viewport and a 2D
// projection of its size; cleared to opaque black.
std::unique_ptr<GR_Texture> BindTarget(int32_t w, int32_t h);
// Unbinds the test target (back to the window).
void UnbindTarget();
// The pixel (x, y) of a texture as 0xAABBGGRR.
uint32_t PixelAt(GR_Texture* texture, int32_t x, int32_t y);
// Draws an axis-aligned rectangle of 16-byte vertices (two triangles).
void FillRect(float x0, float y0, float x1, float y1, uint32_t colour);

}  // namespace gfxtest
