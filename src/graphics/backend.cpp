/*
 * Keeps the transform matrices and the viewport in one file-wide state, and performs clears, pixel
 * transfers and texture copies on top of the vertex batch and the GL layer. A matrix setter
 * flushes the batch, replaces a base matrix, then rebuilds the products and marks the matrices
 * dirty. A clear of part of a target and a texture copy borrow the same state: they save the
 * matrices, draw a quad through the batch, flush it and put the matrices back. Rectangle reads and
 * writes share one clipping helper and go to the texture's device object.
 */
#include "graphics/backend.h"

#include <algorithm>
#include <cstring>

#include "graphics/display.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/shaders/shader.h"
#include "graphics/state_manager.h"
#include "graphics/vertex_batch.h"
#include "platform/matrix.h"

namespace {

// The matrices last given to the device and the viewport. Reset() leaves
// the values of process start (identities, an empty viewport): the next
// run's first draw does not use this run's view.
struct BackendState {
    // Indexed by MatrixKind. Slots 0 to 2 are set by callers; slots 3 and 4 are products that
    // Recompute derives from them and must not be written on their own.
    float matrices[5][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    int32_t viewport[4] = {0, 0, 0, 0};

    // Identity times identity is identity, so the two product slots agree with the base matrices
    // without a Recompute.
    void Reset() { *this = BackendState{}; }
};
BackendState g_Backend;

// Pass false only when neither world nor view changed, since the stored world-view product is then
// still right. That product has to be rebuilt first because the second multiplication reads it.
void Recompute(bool worldView) {
    if (worldView)
        Matrix_Multiply(g_Backend.matrices[kMatrixWorldView], g_Backend.matrices[kMatrixWorld],
                        g_Backend.matrices[kMatrixView]);
    Matrix_Multiply(g_Backend.matrices[kMatrixWorldViewProj], g_Backend.matrices[kMatrixWorldView],
                    g_Backend.matrices[kMatrixProjection]);
    GR_StateManager_MarkDirty(kDirtyMatrices);
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Clipping of a block against a texture: offsets into the block and the
// copied size.
struct Clip {
    int32_t x, y, column, row, width, height;
};
// On a texture 8 wide, x = -3 with width 10 gives column 3, x 0 and width 7. A block that lies
// outside ends with a zero or negative size (x = 12, width 4 gives -4), so callers must test the
// size before using it.
Clip ClipTo(const GR_Texture* t, int32_t x, int32_t y, int32_t width, int32_t height) {
    Clip c{x, y, 0, 0, width, height};
    if (c.x < 0) {
        c.column = -c.x;
        c.width += c.x;
        c.x = 0;
    }
    if (c.y < 0) {
        c.row = -c.y;
        c.height += c.y;
        c.y = 0;
    }
    if (c.x + c.width > t->width) c.width = t->width - c.x;
    if (c.y + c.height > t->height) c.height = t->height - c.y;
    return c;
}

}  // namespace

void GR_GetMatrix(int n, float out[16]) {
    if (n < 0 || n > 4 || !out) return;
    std::memcpy(out, g_Backend.matrices[n], sizeof g_Backend.matrices[n]);
}

void GR_SetMatrix(int n, const float m[16]) {
    // The product slots 3 and 4 are refused here although GR_GetMatrix can read them.
    if (!GR_DeviceExists() || n < 0 || n > 2 || !m) return;
    GR_Batch_Flush();
    std::memcpy(g_Backend.matrices[n], m, sizeof g_Backend.matrices[n]);
    Recompute(true);
}

void GR_SetMatrices(const float* world, const float* view, const float* projection) {
    if (!GR_DeviceExists()) return;
    GR_Batch_Flush();
    if (world) std::memcpy(g_Backend.matrices[kMatrixWorld], world, sizeof g_Backend.matrices[0]);
    if (view) std::memcpy(g_Backend.matrices[kMatrixView], view, sizeof g_Backend.matrices[0]);
    if (projection) std::memcpy(g_Backend.matrices[kMatrixProjection], projection, sizeof g_Backend.matrices[0]);
    // A new projection alone reuses the stored world-view product. Setting several matrices in one
    // call costs a single flush and a single rebuild.
    Recompute(world || view);
}

void GR_ComputeWorldViewProjection(float out[16]) {
    Matrix_Multiply(out, g_Backend.matrices[kMatrixWorldView], g_Backend.matrices[kMatrixProjection]);
}

// The stored copy matters beyond GR_GetViewport: GR_Clear compares it with the target size to
// choose its path, and GR_CopyTextureRect applies it again when it ends.
void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    g_Backend.viewport[0] = x;
    g_Backend.viewport[1] = y;
    g_Backend.viewport[2] = width;
    g_Backend.viewport[3] = height;
    gl::SetViewport(x, y, width, height);
}

void GR_GetViewport(int32_t out[4]) { std::memcpy(out, g_Backend.viewport, sizeof g_Backend.viewport); }

void GR_ResetMatrices() { g_Backend.Reset(); }

// Takes one of two paths: a direct GL clear when the viewport covers the whole target, else a quad
// drawn inside the viewport, so that pixels around it survive.
void GR_Clear(uint32_t colour, float depth, int32_t, uint32_t flags) {
    if (!GR_DeviceExists() || flags == 0) return;
    GR_Batch_Flush();
    // The targets: the colour slots that hold a texture, else the window.
    GR_Texture* targets[4] = {};
    int count = 0;
    // The size to compare with starts as the window's and is replaced by that of the first usable
    // colour target; later targets do not change it.
    int32_t tw = GR_Display().displayWidth, th = GR_Display().displayHeight;
    for (int s = 0; s < 4; ++s) {
        GR_Texture* t = GR_GetRenderTarget(s);
        if (!t || !GR_Texture_Ensure(t)) continue;
        if (count == 0) {
            tw = t->width;
            th = t->height;
        }
        targets[count++] = t;
    }
    // With a 1280x720 target, a viewport of 0, 0, 1280, 720 is cleared directly, while 0, 0, 640,
    // 720 goes on to the quad below.
    if (g_Backend.viewport[0] == 0 && g_Backend.viewport[1] == 0 && g_Backend.viewport[2] == tw &&
        g_Backend.viewport[3] == th) {
        GR_SaveRenderStates();
        // GL clears obey the colour write mask, so a mask narrowed by earlier drawing would leave
        // channels uncleared.
        GR_SetRenderState(kRS_ColourWriteMask, 15);
        // Red sits in the low byte: 0xFF0000FF becomes {1, 0, 0, 1}.
        const float rgba[4] = {
            static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
        // The GL layer clears one target at a time: each colour target in
        // turn, then the window's framebuffer stays as it was.
        if (count == 0) {
            gl::ClearTarget((flags & 1) != 0, rgba, false);
        } else {
            for (int i = 0; i < count; ++i) {
                gl::SetTarget(&targets[i]->device);
                gl::ClearTarget((flags & 1) != 0, rgba, (flags & 2) != 0 && i == 0);
            }
            // The loop leaves the last texture bound alone, so the full set of targets has to be
            // bound again.
            GR_ApplyRenderTargets();
        }
        GR_RestoreRenderStates();
        return;
    }
    // Only the three base matrices are kept, because setting them back rebuilds both products.
    float world[16], view[16], projection[16];
    GR_GetMatrix(kMatrixWorld, world);
    GR_GetMatrix(kMatrixView, view);
    GR_GetMatrix(kMatrixProjection, projection);
    // With all three matrices at identity, the corners at -1 and 1 are already clip coordinates
    // and the quad fills the viewport exactly. GR_SetMatrix does not invalidate the cull bounds
    // itself, so each change is followed by that call.
    GR_SetMatrix(kMatrixWorld, kIdentity);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixView, kIdentity);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixProjection, kIdentity);
    Graphics_InvalidateCullBounds();
    GR_SaveRenderStates();
    GR_SetRenderState(kRS_CullMode, 0);
    GR_SetRenderState(kRS_AlphaTestEnable, 0);
    GR_SetRenderState(kRS_BlendEnable, 0);
    // Without the colour flag the quad is still drawn, but with every channel masked off, so that
    // it can only affect depth.
    GR_SetRenderState(kRS_ColourWriteMask, (flags & 1) ? 15 : 0);
    if (flags & 2) {
        // GL writes no depth while the depth test is off, so the test is enabled even though the
        // quad only needs to write.
        GR_SetRenderState(kRS_ZTestEnable, 1);
        GR_SetRenderState(kRS_ZFunc, 8);
        GR_SetRenderState(kRS_ZWriteEnable, 1);
    } else {
        GR_SetRenderState(kRS_ZTestEnable, 0);
    }
    const int passes = count == 0 ? 1 : count;
    // The clearing quad is the engine's own: a game shader does not draw it.
    Shader_SetSuspended(true);
    // With several targets each pass puts one of them in slot 0, so the caller's set is pushed
    // first and popped after the last pass.
    if (count > 1) GR_PushRenderTargets();
    struct V {
        float x, y, z;
        uint32_t colour;
    };
    for (int i = 0; i < passes; ++i) {
        if (count > 1) GR_SetRenderTarget(0, targets[i]);
        // The stride of 16 is the size of V (three floats and a colour) and must change with it.
        // If no vertices are handed out, the pass draws nothing.
        if (auto* p = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleStrip, nullptr, 16, 4))) {
            p[0] = {-1, -1, depth, colour};
            p[1] = {-1, 1, depth, colour};
            p[2] = {1, -1, depth, colour};
            p[3] = {1, 1, depth, colour};
        }
        // Has to happen inside the loop, before the next pass switches the target and before game
        // shaders are resumed.
        GR_Batch_Flush();
    }
    if (count > 1) GR_PopRenderTargets();
    Shader_SetSuspended(false);
    GR_SetMatrix(kMatrixWorld, world);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixView, view);
    Graphics_InvalidateCullBounds();
    GR_SetMatrix(kMatrixProjection, projection);
    Graphics_InvalidateCullBounds();
    GR_RestoreRenderStates();
}

std::vector<uint8_t> GR_Texture_ReadPixels(GR_Texture* t, int32_t x, int32_t y, int32_t width, int32_t height) {
    GR_Batch_Flush();
    if (!t || width <= 0 || height <= 0) return {};
    const Clip c = ClipTo(t, x, y, width, height);
    if (c.width <= 0 || c.height <= 0) return {};
    // Sized for the whole request, not the clipped part, so callers can index it by their own
    // width. It is also what they get, all zero, when the texture cannot be made ready or read.
    std::vector<uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    if (!GR_Texture_Ensure(t)) return block;
    std::vector<uint8_t> rows(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4u, 0);
    if (!gl::ReadTexture(&t->device, c.x, c.y, c.width, c.height, rows.data())) return block;
    // Moves the tightly packed clipped rows to their place in the block. Reading 4x1 pixels at x =
    // -2 gives column 2 and a clipped width of 2: bytes 8 to 15 are filled and bytes 0 to 7 stay
    // 0.
    for (int32_t r = 0; r < c.height; ++r) {
        std::memcpy(
            &block[(static_cast<size_t>(c.row + r) * static_cast<size_t>(width) + static_cast<size_t>(c.column)) * 4u],
            &rows[static_cast<size_t>(r) * static_cast<size_t>(c.width) * 4u], static_cast<size_t>(c.width) * 4u);
    }
    return block;
}

std::vector<uint8_t> GR_ReadScreenPixels(int32_t x, int32_t y, int32_t width, int32_t height) {
    GR_Batch_Flush();
    return GR_Texture_ReadPixels(GR_BackBufferTexture(), x, y, width, height);
}

void GR_Texture_WritePixels(const uint8_t* pixels, GR_Texture* t, int32_t x, int32_t y, int32_t width, int32_t height) {
    GR_Batch_Flush();
    if (!t || !pixels || width <= 0 || height <= 0) return;
    const Clip c = ClipTo(t, x, y, width, height);
    if (c.width < 1 || c.height < 1) return;
    if (!GR_Texture_Ensure(t)) return;
    // Skips the source rows and columns that were clipped away. The unclipped width is passed on
    // as the row length, so each following row starts at the right pixel.
    const uint8_t* first =
        pixels + (static_cast<size_t>(c.row) * static_cast<size_t>(width) + static_cast<size_t>(c.column)) * 4u;
    gl::WriteTexture(&t->device, c.x, c.y, c.width, c.height, first, width);
}

// Returns true on every path, also when the arguments or the size of the CPU copy make it write
// nothing.
bool GR_Texture_WriteBlock(GR_Texture* t, int32_t width, int32_t height, const uint8_t* pixels) {
    if (!t || !pixels || t->width == 0 || t->height == 0 || width <= 0 || height <= 0) return true;
    if (t->pixels.size() != static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4u) return true;
    const int32_t cw = std::min(width, t->width), ch = std::min(height, t->height);
    auto at = [t](int32_t px, int32_t py) {
        return &t->pixels[(static_cast<size_t>(py) * static_cast<size_t>(t->width) + static_cast<size_t>(px)) * 4u];
    };
    auto src = [pixels, width](int32_t px, int32_t py) {
        return pixels + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4u;
    };
    // A 3x2 block in a 4x4 texture fills columns 0 to 2 of rows 0 and 1. Column 3 then repeats
    // column 2, row 2 repeats row 1, and pixel (3, 2) takes the corner (2, 1); row 3 keeps its
    // content. Filtering at the block's edge thus blends with the same colour.
    for (int32_t r = 0; r < ch; ++r) std::memcpy(at(0, r), src(0, r), static_cast<size_t>(cw) * 4u);
    if (width < t->width)
        for (int32_t r = 0; r < ch; ++r) std::memcpy(at(width, r), src(width - 1, r), 4u);
    if (height < t->height) std::memcpy(at(0, height), src(0, height - 1), static_cast<size_t>(cw) * 4u);
    if (width < t->width && height < t->height) std::memcpy(at(width, height), src(width - 1, height - 1), 4u);
    // Uploads the whole CPU copy, which also replaces pixels that GR_Texture_WritePixels had put
    // only into the device copy.
    if (t->device.name) gl::WriteTexture(&t->device, 0, 0, t->width, t->height, t->pixels.data(), t->width);
    return true;
}

// The destination only supplies the size for the projection; nothing here binds it, so the caller
// must have made it the render target.
void GR_CopyTextureRect(GR_Texture* destination, int32_t x, int32_t y, GR_Texture* source, int32_t sourceX,
                        int32_t sourceY, int32_t width, int32_t height) {
    if (!destination || !source || source->width <= 0 || source->height <= 0) return;
    GR_Batch_Flush();
    float kept[5][16];
    for (int i = 0; i < 5; ++i) GR_GetMatrix(i, kept[i]);
    Graphics_SetProjectionOrtho(0, 0, static_cast<float>(destination->width), static_cast<float>(destination->height),
                                0);
    const float sw = static_cast<float>(source->width), sh = static_cast<float>(source->height);
    // Texture coordinates are fractions of the source size: sourceX 64 and width 64 in a source
    // 256 wide run from 0.25 to 0.5.
    const float u0 = static_cast<float>(sourceX) / sw, v0 = static_cast<float>(sourceY) / sh;
    const float u1 = static_cast<float>(sourceX + width) / sw, v1 = static_cast<float>(sourceY + height) / sh;
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + width), y1 = static_cast<float>(y + height);
    const float z = Graphics_GetDrawDepth();
    struct V {
        float u, v;
        uint32_t colour;
        float x, y, z;
    };
    // Six vertices of 24 bytes, the size of V, form two triangles that share the diagonal from top
    // left to bottom right.
    if (auto* p = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, source, 24, 6))) {
        p[0] = {u0, v0, 0xFFFFFFFFu, x0, y0, z};
        p[1] = {u1, v0, 0xFFFFFFFFu, x1, y0, z};
        p[2] = {u1, v1, 0xFFFFFFFFu, x1, y1, z};
        p[3] = {u1, v1, 0xFFFFFFFFu, x1, y1, z};
        p[4] = {u0, v1, 0xFFFFFFFFu, x0, y1, z};
        p[5] = {u0, v0, 0xFFFFFFFFu, x0, y0, z};
    }
    // The quad must be drawn before the matrices and the viewport go back, and GR_SetViewport does
    // no flush of its own.
    GR_Batch_Flush();
    GR_SetMatrix(kMatrixView, kept[kMatrixView]);
    GR_SetMatrix(kMatrixProjection, kept[kMatrixProjection]);
    GR_SetMatrix(kMatrixWorld, kept[kMatrixWorld]);
    GR_SetViewport(g_Backend.viewport[0], g_Backend.viewport[1], g_Backend.viewport[2], g_Backend.viewport[3]);
}
