// The back end's transform state and the operations outside the vertex
// batch: the world, view and projection matrices with their products, the
// viewport (which is also the scissor rectangle), clears, pixel read-back
// and writes, and copies between textures. Every operation that changes
// device state flushes the batch first, so earlier requests are drawn with
// the earlier state.
//
// Matrices are 16 floats, row vectors, translation in elements 12..14.
// Pixels are RGBA bytes, rows packed, top row first.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct GR_Texture;

enum MatrixKind : int {
    kMatrixView = 0,
    kMatrixProjection = 1,
    kMatrixWorld = 2,
    kMatrixWorldView = 3,
    kMatrixWorldViewProj = 4,
};

// Copies matrix n (0..4); other indexes leave out untouched.
void GR_GetMatrix(int n, float out[16]);
// Sets view (0), projection (1) or world (2); nothing without a device.
void GR_SetMatrix(int n, const float m[16]);
// Each may be null (kept).
void GR_SetMatrices(const float* world, const float* view, const float* projection);
// world-view x projection, computed now.
void GR_ComputeWorldViewProjection(float out[16]);

void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_GetViewport(int32_t out[4]);
// Identity matrices and an empty viewport, as at process start.
void GR_ResetMatrices();

// Flags 1 colour, 2 depth and stencil, 4 stencil. Colour is 0xAABBGGRR.
void GR_Clear(uint32_t colour, float depth, int32_t stencil, uint32_t flags);

// A width x height block of the texture from (x, y); pixels outside the
// texture are 0. Empty when the rectangle lies wholly outside the texture.
std::vector<uint8_t> GR_Texture_ReadPixels(GR_Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
// The same from the back-buffer render texture, after a flush.
std::vector<uint8_t> GR_ReadScreenPixels(int32_t x, int32_t y, int32_t width, int32_t height);
// Writes a width x height block into the texture's device copy at (x, y),
// clipped to the texture.
void GR_Texture_WritePixels(const uint8_t* pixels, GR_Texture* texture, int32_t x, int32_t y, int32_t width,
                            int32_t height);
// Writes the block into the top-left of the CPU copy with its edges repeated
// one pixel outwards, and uploads the copy when the device objects exist.
bool GR_Texture_WriteBlock(GR_Texture* texture, int32_t width, int32_t height, const uint8_t* pixels);
// Draws the source rectangle at (x, y) into the current render target, whose
// size is the destination's.
void GR_CopyTextureRect(GR_Texture* destination, int32_t x, int32_t y, GR_Texture* source, int32_t sourceX,
                        int32_t sourceY, int32_t width, int32_t height);

inline bool GR_ShadersSupported() { return true; }
inline int GR_GetFogCapability() { return 1; }
