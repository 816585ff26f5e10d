// Render targets offscreen: a multisampled target resolved before it is read
// or drawn with, several colour targets bound at once, a whole copy between
// targets, which is made only once either is next used, a depth and stencil
// clear made only once a draw tests them, a depth-stencil buffer made only
// then, and a target presented on the window, whose rows run the other way.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/display.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"

namespace {

using gfxtest::BindTarget;
using gfxtest::FillRect;
using gfxtest::kWindowHeight;
using gfxtest::kWindowWidth;
using gfxtest::PixelAt;

constexpr uint32_t kRenderTargetRed = 0xFF0000FFu;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kRenderTargetBlack = 0xFF000000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

class RenderTargetTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gfxtest::DeviceReady()); }
    void TearDown() override {
        GR_Batch_Flush();
        for (int slot = 0; slot < 4; ++slot) GR_SetRenderTarget(slot, nullptr);
        GR_SetMultisampleCount(0);
    }
};

TEST_F(RenderTargetTest, MultisampledTargetIsResolvedForReadsAndDraws) {
    ASSERT_NE(GR_Display().multisampleMask & 4u, 0u) << "the software renderer offers 4 samples";
    GR_SetMultisampleCount(4);
    auto t = BindTarget(8, 8);
    ASSERT_GT(t->device.samples, 1);
    // A triangle's edge is blended with the background where it cuts a pixel.
    struct V {
        float x, y, z;
        uint32_t c;
    };
    auto* v = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 3));
    v[0] = {0, 0, 0, kRenderTargetRed};
    v[1] = {8, 0, 0, kRenderTargetRed};
    v[2] = {0, 8, 0, kRenderTargetRed};
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(t.get(), 7, 7), kRenderTargetBlack);
    const uint32_t edge = PixelAt(t.get(), 4, 3);  // cut by the diagonal
    EXPECT_NE(edge, kRenderTargetRed);
    EXPECT_NE(edge, kRenderTargetBlack);
    // Drawing into it again after a read keeps what is there.
    FillRect(6, 6, 8, 8, kBlue);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 7, 7), kBlue);
    EXPECT_EQ(PixelAt(t.get(), 1, 1), kRenderTargetRed);

    // Drawn as a texture into a plain target, it shows its resolved pixels.
    GR_SetMultisampleCount(0);
    auto plain = GR_Texture_CreateTarget(8, 8, false);
    GR_SetRenderTarget(0, plain.get());
    GR_Clear(kRenderTargetBlack, 1.0f, 0, 1);
    struct TV {
        float u, v;
        uint32_t c;
        float x, y, z;
    };
    auto* q = static_cast<TV*>(GR_Batch_AllocVerts(kPrimTriangleStrip, t.get(), 24, 4));
    q[0] = {0, 0, 0xFFFFFFFFu, 0, 0, 0};
    q[1] = {1, 0, 0xFFFFFFFFu, 8, 0, 0};
    q[2] = {0, 1, 0xFFFFFFFFu, 0, 8, 0};
    q[3] = {1, 1, 0xFFFFFFFFu, 8, 8, 0};
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(plain.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(plain.get(), 7, 7), kBlue);
}

TEST_F(RenderTargetTest, SeveralColourTargetsDrawSlotZeroAndClearEach) {
    auto first = BindTarget(8, 8);
    auto second = GR_Texture_CreateTarget(8, 8, false);
    ASSERT_TRUE(GR_SetRenderTarget(1, second.get()));
    // A clear reaches every bound target.
    GR_Clear(kBlue, 1.0f, 0, 1);
    EXPECT_EQ(PixelAt(first.get(), 0, 0), kBlue);
    EXPECT_EQ(PixelAt(second.get(), 0, 0), kBlue);
    // The built-in programs write slot 0; slot 1 keeps its pixels.
    GR_SetRenderTarget(1, second.get());
    FillRect(0, 0, 4, 4, kRenderTargetRed);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(first.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(first.get(), 6, 6), kBlue);
    EXPECT_EQ(PixelAt(second.get(), 1, 1), kBlue);
    // Slot 4 does not exist.
    EXPECT_FALSE(GR_SetRenderTarget(4, second.get()));
    // Back to one target: drawing goes on into it.
    GR_SetRenderTarget(1, nullptr);
    FillRect(4, 4, 8, 8, kRenderTargetRed);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(first.get(), 6, 6), kRenderTargetRed);
    EXPECT_EQ(PixelAt(second.get(), 6, 6), kBlue);
}

// Draws the whole of a texture into the current target (8 x 8).
void DrawTexture(GR_Texture* t) {
    struct TV {
        float u, v;
        uint32_t c;
        float x, y, z;
    };
    auto* q = static_cast<TV*>(GR_Batch_AllocVerts(kPrimTriangleStrip, t, 24, 4));
    q[0] = {0, 0, 0xFFFFFFFFu, 0, 0, 0};
    q[1] = {1, 0, 0xFFFFFFFFu, 8, 0, 0};
    q[2] = {0, 1, 0xFFFFFFFFu, 0, 8, 0};
    q[3] = {1, 1, 0xFFFFFFFFu, 8, 8, 0};
    GR_Batch_Flush();
}

// After a whole copy the destination shows the source as it was at the
// copy, whatever is done to either next: the source drawn into, cleared
// whole and drawn into (the two then trade storage), freed; the destination
// cleared, drawn into, drawn with.
TEST_F(RenderTargetTest, WholeCopyShowsTheSourceAsAtTheCopy) {
    auto source = BindTarget(8, 8);
    FillRect(0, 0, 8, 8, kRenderTargetRed);
    GR_Batch_Flush();
    auto copy = GR_Texture_CreateTarget(8, 8, true);
    auto third = GR_Texture_CreateTarget(8, 8, false);
    const auto copyWhole = [&] {
        GR_Batch_Flush();
        ASSERT_TRUE(gl::CopyColour(&source->device, 0, 0, 8, 8, &copy->device, 0, 0));
    };
    const auto bind = [](GR_Texture* t) {
        GR_SetRenderTarget(0, t);
        GR_SetViewport(0, 0, 8, 8);
    };

    copyWhole();
    FillRect(0, 0, 4, 4, kBlue);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(copy.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(source.get(), 1, 1), kBlue);
    EXPECT_EQ(PixelAt(source.get(), 6, 6), kRenderTargetRed);

    copyWhole();  // blue corner on red
    GR_Clear(kGreen, 1.0f, 0, 7);
    FillRect(6, 6, 8, 8, kBlue);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(source.get(), 1, 1), kGreen);
    EXPECT_EQ(PixelAt(source.get(), 7, 7), kBlue);
    EXPECT_EQ(PixelAt(copy.get(), 1, 1), kBlue);
    EXPECT_EQ(PixelAt(copy.get(), 7, 7), kRenderTargetRed);
    // Both still draw and are drawn with after trading.
    bind(third.get());
    DrawTexture(copy.get());
    EXPECT_EQ(PixelAt(third.get(), 1, 1), kBlue);
    EXPECT_EQ(PixelAt(third.get(), 5, 5), kRenderTargetRed);
    DrawTexture(source.get());
    EXPECT_EQ(PixelAt(third.get(), 1, 1), kGreen);
    bind(copy.get());
    FillRect(0, 0, 2, 2, kGreen);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(copy.get(), 1, 1), kGreen);
    EXPECT_EQ(PixelAt(copy.get(), 3, 3), kBlue);
    EXPECT_EQ(PixelAt(source.get(), 3, 3), kGreen);

    // The destination drawn into, drawn with, cleared.
    bind(source.get());
    copyWhole();  // green, blue corner
    bind(copy.get());
    FillRect(0, 0, 2, 2, kRenderTargetRed);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(copy.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(copy.get(), 3, 3), kGreen);
    EXPECT_EQ(PixelAt(copy.get(), 7, 7), kBlue);
    bind(source.get());
    copyWhole();
    bind(third.get());
    DrawTexture(copy.get());
    EXPECT_EQ(PixelAt(third.get(), 1, 1), kGreen);
    EXPECT_EQ(PixelAt(third.get(), 7, 7), kBlue);
    bind(source.get());
    copyWhole();
    bind(copy.get());
    GR_Clear(kRenderTargetRed, 1.0f, 0, 1);
    EXPECT_EQ(PixelAt(copy.get(), 7, 7), kRenderTargetRed);
    EXPECT_EQ(PixelAt(source.get(), 7, 7), kBlue);

    // The source freed: the destination keeps its pixels.
    bind(source.get());
    copyWhole();
    GR_SetRenderTarget(0, nullptr);
    source.reset();
    EXPECT_EQ(PixelAt(copy.get(), 1, 1), kGreen);
    EXPECT_EQ(PixelAt(copy.get(), 7, 7), kBlue);
}

// A clear of depth and stencil waits for the first draw that tests one of
// them: draws testing neither leave it waiting, and the first that tests
// depth, or stencil, finds the buffer as the clear left it (depth 1,
// stencil 0), not as the draws before the clear left it.
TEST_F(RenderTargetTest, DepthStencilClearWaitsForADrawThatTestsIt) {
    auto t = BindTarget(8, 8);
    auto& s = GPUState();
    auto testing = [&s](bool depth, bool stencil) {
        s.SetRenderState(kRS_ZTestEnable, depth ? 1 : 0);
        s.SetRenderState(kRS_StencilEnable, stencil ? 1 : 0);
    };
    s.SetRenderState(kRS_ZWriteEnable, 1);
    s.SetRenderState(kRS_StencilPass, 3);  // replace
    for (const bool depth : {true, false}) {
        SCOPED_TRACE(depth ? "depth" : "stencil");
        // Depth 0.5 (z 0 is halfway through the projection's range) and
        // stencil 1 over the whole target.
        testing(true, true);
        s.SetRenderState(kRS_ZFunc, 8);        // always
        s.SetRenderState(kRS_StencilFunc, 8);  // always
        s.SetRenderState(kRS_StencilRef, 1);
        FillRect(0, 0, 8, 8, kRenderTargetRed);
        GR_Batch_Flush();
        GR_Clear(kRenderTargetBlack, 1.0f, 0, 2);
        testing(false, false);
        FillRect(0, 0, 4, 4, kGreen);
        GR_Batch_Flush();
        EXPECT_TRUE(t->device.clearDepthPending);
        // Passes only where the clear was made: depth less than 1, stencil
        // equal to 0.
        testing(depth, !depth);
        s.SetRenderState(kRS_ZFunc, 2);        // less
        s.SetRenderState(kRS_StencilFunc, 3);  // equal
        s.SetRenderState(kRS_StencilRef, 0);
        FillRect(2, 2, 8, 8, kBlue);
        GR_Batch_Flush();
        EXPECT_FALSE(t->device.clearDepthPending);
        EXPECT_EQ(PixelAt(t.get(), 0, 0), kGreen);
        EXPECT_EQ(PixelAt(t.get(), 3, 3), kBlue);
        EXPECT_EQ(PixelAt(t.get(), 6, 6), kBlue);
    }
    testing(false, false);
}

// A target made with a depth-stencil buffer gets it only for the first draw
// that tests depth or stencil or is more than texels sampled nearest (till
// then its drawing may take the software renderer's fast path), and a draw
// that tests depth finds the clear asked for before the buffer was made.
// Texels of a texture drawn one to a pixel come out as they went in,
// whatever order of bytes the driver stores them in.
TEST_F(RenderTargetTest, DepthStencilBufferIsMadeForTheFirstDrawThatTestsIt) {
    auto t = BindTarget(8, 8);
    ASSERT_TRUE(t->depth);
    std::vector<uint8_t> texels(4 * 4 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = i % 4 == 3 ? 0xFF : static_cast<uint8_t>(i * 37 + 11);
    auto page = GR_Texture_Create(4, 4, 1, 0, kTexFormatRGBA);
    page->pixels = texels;
    ASSERT_TRUE(GR_Texture_Ensure(page.get()));
    auto& s = GPUState();
    s.SetSamplerState(0, kSF_MagFilter, 0);  // point
    s.SetSamplerState(0, kSF_MinFilter, 0);
    struct TV {
        float u, v;
        uint32_t colour;
        float x, y, z;
    };
    // A sprite's quad: corners a, b, c, d as the triangles a, b, c and c, d, a.
    auto* q = static_cast<TV*>(GR_Batch_AllocVerts(kPrimTriangleList, page.get(), 24, 6));
    q[0] = {0, 0, 0xFFFFFFFFu, 0, 0, 0};
    q[1] = {1, 0, 0xFFFFFFFFu, 4, 0, 0};
    q[2] = {1, 1, 0xFFFFFFFFu, 4, 4, 0};
    q[3] = q[2];
    q[4] = {0, 1, 0xFFFFFFFFu, 0, 4, 0};
    q[5] = q[0];
    GR_Batch_Flush();
    EXPECT_EQ(t->device.depthStencil, 0u);
    EXPECT_EQ(GR_Texture_ReadPixels(t.get(), 0, 0, 4, 4), texels);

    s.SetRenderState(kRS_ZTestEnable, 1);
    s.SetRenderState(kRS_ZWriteEnable, 1);
    s.SetRenderState(kRS_ZFunc, 2);  // less: passes against the clear's 1
    FillRect(4, 4, 8, 8, kRenderTargetRed);
    GR_Batch_Flush();
    EXPECT_NE(t->device.depthStencil, 0u);
    EXPECT_EQ(PixelAt(t.get(), 5, 5), kRenderTargetRed);
    FillRect(4, 4, 8, 8, kBlue);  // the same depth again: not less
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 5, 5), kRenderTargetRed);
    s.SetRenderState(kRS_ZTestEnable, 0);
}

// What the window shows after the target is presented, rows top first.
std::vector<uint8_t> Presented(GR_Texture* t) {
    GR_Batch_Flush();
    if (!gl::CopyToWindow(&t->device)) return {};
    const size_t row = static_cast<size_t>(kWindowWidth) * 4u;
    std::vector<uint8_t> rows(row * kWindowHeight, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<uint8_t> topFirst(rows.size());
    for (size_t y = 0; y < static_cast<size_t>(kWindowHeight); ++y)
        std::copy_n(&rows[(kWindowHeight - 1 - y) * row], row, &topFirst[y * row]);
    return topFirst;
}

// The window shows a presented target as it reads back: its top row at the
// top, and what the target's winding culled stays culled.
TEST_F(RenderTargetTest, PresentedTargetShowsItsRowsTopFirst) {
    auto t = BindTarget(kWindowWidth, kWindowHeight);
    FillRect(0, 0, 16, 8, kRenderTargetRed);
    FillRect(40, 30, 64, 48, kBlue);
    GR_Batch_Flush();
    GPUState().SetRenderState(kRS_CullMode, 1);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    auto* v = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 6));
    v[0] = {20, 2, 0, kGreen};  // clockwise on screen: culled
    v[1] = {30, 2, 0, kGreen};
    v[2] = {20, 12, 0, kGreen};
    v[3] = {34, 2, 0, kGreen};  // counter-clockwise: drawn
    v[4] = {34, 12, 0, kGreen};
    v[5] = {44, 2, 0, kGreen};
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(t.get(), 60, 46), kBlue);
    EXPECT_EQ(PixelAt(t.get(), 22, 4), kRenderTargetBlack);
    EXPECT_EQ(PixelAt(t.get(), 36, 4), kGreen);
    const std::vector<uint8_t> shown = Presented(t.get());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, GR_Texture_ReadPixels(t.get(), 0, 0, kWindowWidth, kWindowHeight));
}

// Whichever way a target's pixels came, written from memory, through a whole
// copy not yet made, or resolved from a multisampled target, they read back
// as they went in and the window shows each channel where it was.
TEST_F(RenderTargetTest, PresentedTargetsKeepEveryChannelInPlace) {
    const size_t row = static_cast<size_t>(kWindowWidth) * 4u;
    std::vector<uint8_t> pattern(row * kWindowHeight);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = i % 4 == 3 ? uint8_t{0xFF} : static_cast<uint8_t>(i * 7 + i / row * 3 + i % 4 * 85);
    auto written = BindTarget(kWindowWidth, kWindowHeight);
    gl::WriteTexture(&written->device, 0, 0, kWindowWidth, kWindowHeight, pattern.data(), kWindowWidth);
    EXPECT_EQ(GR_Texture_ReadPixels(written.get(), 0, 0, kWindowWidth, kWindowHeight), pattern);
    EXPECT_EQ(Presented(written.get()), pattern);

    auto copy = GR_Texture_CreateTarget(kWindowWidth, kWindowHeight, true);
    ASSERT_TRUE(gl::CopyColour(&written->device, 0, 0, kWindowWidth, kWindowHeight, &copy->device, 0, 0));
    EXPECT_EQ(Presented(copy.get()), pattern);
    EXPECT_EQ(GR_Texture_ReadPixels(copy.get(), 0, 0, kWindowWidth, kWindowHeight), pattern);

    GR_SetMultisampleCount(4);
    auto multi = BindTarget(kWindowWidth, kWindowHeight);
    ASSERT_GT(multi->device.samples, 1);
    FillRect(0, 0, 16, 8, kRenderTargetRed);
    FillRect(40, 30, 64, 48, kBlue);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(multi.get(), 1, 1), kRenderTargetRed);
    EXPECT_EQ(PixelAt(multi.get(), 60, 46), kBlue);
    EXPECT_EQ(Presented(multi.get()), GR_Texture_ReadPixels(multi.get(), 0, 0, kWindowWidth, kWindowHeight));
}

// A target that holds only its clear colour (an idle frame's application
// surface) shows on the window, and copies whole onto another target, as the
// bytes the target reads back, though neither clear is made on the way.
TEST_F(RenderTargetTest, ATargetHoldingOnlyItsClearPresentsAndCopiesAsIt) {
    // Colour channels that round either way; opaque, as the window keeps no
    // alpha of its own.
    constexpr uint32_t kOdd = 0xFFC0401Fu;
    auto cleared = BindTarget(kWindowWidth, kWindowHeight);
    auto copy = GR_Texture_CreateTarget(kWindowWidth, kWindowHeight, true);
    GR_SetRenderTarget(0, copy.get());
    GR_SetViewport(0, 0, kWindowWidth, kWindowHeight);
    FillRect(0, 0, kWindowWidth, kWindowHeight, kBlue);
    GR_Batch_Flush();
    GR_SetRenderTarget(0, cleared.get());
    GR_SetViewport(0, 0, kWindowWidth, kWindowHeight);
    GR_Clear(kOdd, 1.0f, 0, 1);
    ASSERT_TRUE(gl::CopyColour(&cleared->device, 0, 0, kWindowWidth, kWindowHeight, &copy->device, 0, 0));
    const std::vector<uint8_t> shownCopy = Presented(copy.get());
    const std::vector<uint8_t> shown = Presented(cleared.get());
    const std::vector<uint8_t> pixels = GR_Texture_ReadPixels(cleared.get(), 0, 0, kWindowWidth, kWindowHeight);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight * 4u);
    EXPECT_EQ(PixelAt(cleared.get(), 3, 3), kOdd);
    EXPECT_EQ(shown, pixels);
    EXPECT_EQ(shownCopy, pixels);
    EXPECT_EQ(GR_Texture_ReadPixels(copy.get(), 0, 0, kWindowWidth, kWindowHeight), pixels);
}

}  // namespace
