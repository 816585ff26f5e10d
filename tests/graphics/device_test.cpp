// The device offscreen: clears with full and partial viewports, read-back
// orientation, clipped reads and writes, the frame and the present copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/display.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/state_manager.h"
#include "graphics/vertex_batch.h"
#include "platform/window.h"

namespace {

using gfxtest::BindTarget;
using gfxtest::FillRect;
using gfxtest::PixelAt;

constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u;

// The fatal assertion in SetUp keeps GoogleTest from running the test body when there is no
// device. TearDown unbinds the target even when an ASSERT ends a body early.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gfxtest::DeviceReady()); }
    void TearDown() override { gfxtest::UnbindTarget(); }
};

TEST_F(DeviceTest, ClearWithFullAndHalfViewport) {
    auto t = BindTarget(8, 8);
    GR_Clear(kRed, 1.0f, 0, 1);
    EXPECT_EQ(PixelAt(t.get(), 0, 0), kRed);
    EXPECT_EQ(PixelAt(t.get(), 7, 7), kRed);
    GR_Clear(kBlack, 1.0f, 0, 1);
    // The clear must now stop at pixel 3 on both axes. The probes at (7, 0) and (0, 7) also catch
    // a viewport measured from the bottom or from the right.
    GR_SetViewport(0, 0, 4, 4);  // top-left quarter
    GR_Clear(kRed, 1.0f, 0, 1);
    EXPECT_EQ(PixelAt(t.get(), 0, 0), kRed);
    EXPECT_EQ(PixelAt(t.get(), 3, 3), kRed);
    EXPECT_EQ(PixelAt(t.get(), 4, 4), kBlack);
    EXPECT_EQ(PixelAt(t.get(), 7, 0), kBlack);
    EXPECT_EQ(PixelAt(t.get(), 0, 7), kBlack);
    // The quad path leaves the render states as they were.
    EXPECT_EQ(GPUState().GetRenderState(kRS_BlendEnable), 0u);
}

TEST_F(DeviceTest, ReadBackRowsComeTopFirst) {
    auto t = BindTarget(8, 8);
    FillRect(0, 0, 8, 2, kRed);  // the top two rows in room coordinates
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 3, 0), kRed);
    EXPECT_EQ(PixelAt(t.get(), 3, 1), kRed);
    EXPECT_EQ(PixelAt(t.get(), 3, 2), kBlack);
    EXPECT_EQ(PixelAt(t.get(), 3, 7), kBlack);
    // Pixels are four bytes each, rows packed without padding. Row 7 starts at pixel 56, so its
    // red is byte 224 and its alpha byte 227, still 255 from the opaque clear.
    std::vector<uint8_t> all = GR_Texture_ReadPixels(t.get(), 0, 0, 8, 8);
    ASSERT_EQ(all.size(), 8u * 8u * 4u);
    EXPECT_EQ(all[0], 0xFF);            // row 0 red
    EXPECT_EQ(all[(7 * 8) * 4], 0x00);  // row 7 black
    EXPECT_EQ(all[(7 * 8) * 4 + 3], 0xFF);
}

TEST_F(DeviceTest, ReadClipsAndZeroesOutside) {
    auto t = BindTarget(2, 2);
    GR_Clear(kRed, 1.0f, 0, 1);
    // The 4 x 4 block starts two pixels left of and above the texture, so only its columns and
    // rows 2 and 3 overlap it. The result keeps the full requested size, 4 * 4 * 4 = 64 bytes, and
    // the rest is zero in alpha too, which tells it from opaque black.
    std::vector<uint8_t> b = GR_Texture_ReadPixels(t.get(), -2, -2, 4, 4);
    ASSERT_EQ(b.size(), 64u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = &b[static_cast<size_t>(y * 4 + x) * 4];
            const bool inside = x >= 2 && y >= 2;
            EXPECT_EQ(p[0], inside ? 0xFF : 0x00) << x << "," << y;
            EXPECT_EQ(p[3], inside ? 0xFF : 0x00) << x << "," << y;
        }
    // A block with no overlap at all gives an empty vector instead of zeroes.
    EXPECT_TRUE(GR_Texture_ReadPixels(t.get(), 2, 0, 1, 1).empty());
    EXPECT_TRUE(GR_Texture_ReadPixels(t.get(), 0, 5, 1, 1).empty());
}

TEST_F(DeviceTest, WritePixelsChangesExactlyTheBlock) {
    auto t = BindTarget(4, 4);
    // The texture is written while it is not the bound target; it still holds the opaque black
    // that BindTarget cleared it to.
    gfxtest::UnbindTarget();
    const std::vector<uint8_t> block(2 * 2 * 4, 0xFF);
    GR_Texture_WritePixels(block.data(), t.get(), 1, 1, 2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool in = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(PixelAt(t.get(), x, y), in ? 0xFFFFFFFFu : kBlack) << x << "," << y;
        }
    // Clipped on the left and top: the block's lower-right pixel lands at (0, 0).
    std::vector<uint8_t> two(2 * 2 * 4, 0);
    // Bytes 12 to 15 are pixel (1, 1) of the 2 x 2 block, set to FF 00 00 FF, which reads back as
    // kRed. Written at (-1, -1), that pixel is the only one left inside the texture.
    for (int i = 0; i < 4; ++i) two[12 + static_cast<size_t>(i)] = i == 0 || i == 3 ? 0xFF : 0x00;
    GR_Texture_WritePixels(two.data(), t.get(), -1, -1, 2, 2);
    EXPECT_EQ(PixelAt(t.get(), 0, 0), kRed);
}

TEST_F(DeviceTest, WriteBlockRepeatsTheEdges) {
    auto t = GR_Texture_CreateBlank(4, 4);
    std::vector<uint8_t> block(3 * 2 * 4);
    // Only the red bytes are set, each to a different value: 1, 2, 3 in the first row and 11, 12,
    // 13 in the second, so a repeated texel shows where it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) block[static_cast<size_t>(y * 3 + x) * 4] = static_cast<uint8_t>(10 * y + x + 1);
    EXPECT_TRUE(GR_Texture_WriteBlock(t.get(), 3, 2, block.data()));
    // Looks at the pixels held in memory, before anything is on the device.
    auto red = [&](int x, int y) { return t->pixels[static_cast<size_t>(y * 4 + x) * 4]; };
    EXPECT_EQ(red(0, 0), 1);
    EXPECT_EQ(red(2, 1), 13);
    EXPECT_EQ(red(3, 0), 3);  // last column repeated
    EXPECT_EQ(red(3, 1), 13);
    EXPECT_EQ(red(1, 2), 12);  // last row repeated
    EXPECT_EQ(red(3, 2), 13);  // corner
    EXPECT_EQ(red(0, 3), 0);   // row 3 untouched
    // Uploaded once the device objects exist.
    ASSERT_TRUE(GR_Texture_Ensure(t.get()));
    EXPECT_EQ(PixelAt(t.get(), 3, 2) & 0xFF, 13u);
    GR_Texture_ReleaseDevice(t.get());
}

// The target is wider than high, so swapped axes would show. One-pixel squares go in opposite
// corners, and the black pixel at (1, 1) proves the first one does not spill over.
TEST_F(DeviceTest, OrthoProjectionMapsRoomCornersToTargetCorners) {
    auto t = BindTarget(16, 8);
    Graphics_SetProjectionOrtho(0, 0, 16, 8, 0);
    FillRect(0, 0, 1, 1, kRed);
    FillRect(15, 7, 16, 8, 0xFF00FF00u);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 0, 0), kRed);
    EXPECT_EQ(PixelAt(t.get(), 15, 7), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(t.get(), 1, 1), kBlack);
    EXPECT_TRUE(Graphics_GetUserOrtho());
}

TEST_F(DeviceTest, CullingKeepsTheScreenClockwiseFace) {
    auto t = BindTarget(8, 8);
    // Set after BindTarget, because that call resets the states.
    GPUState().SetRenderState(kRS_CullMode, 2);  // cull counter-clockwise (back) faces
    struct V {
        float x, y, z;
        uint32_t c;
    };
    // Clockwise on screen (y down): kept.
    auto* v = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 3));
    v[0] = {0, 0, 0, kRed};
    v[1] = {8, 0, 0, kRed};
    v[2] = {0, 8, 0, kRed};
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 1, 1), kRed);
    // Counter-clockwise on screen: culled.
    v = static_cast<V*>(GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 3));
    // Pixel (6, 6) lies inside this triangle and outside the first one, so it would turn green if
    // the face were drawn.
    v[0] = {8, 8, 0, 0xFF00FF00u};
    v[1] = {8, 0, 0, 0xFF00FF00u};
    v[2] = {0, 8, 0, 0xFF00FF00u};
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 6, 6), kBlack);
    GPUState().SetRenderState(kRS_CullMode, 0);
}

TEST_F(DeviceTest, AlphaTestDiscardsAtOrBelowTheReference) {
    auto t = BindTarget(4, 1);
    GPUState().SetRenderState(kRS_AlphaTestEnable, 1);
    // The comparison is strict: 0x80 is 128, equal to the reference, and fails; 0x81 is 129 and
    // passes. Blending is off from BindTarget, so the drawn pixel keeps its own alpha of 0x81.
    GPUState().SetRenderState(kRS_AlphaRef, 128);
    FillRect(0, 0, 2, 1, 0x800000FFu);  // alpha 128: discarded
    FillRect(2, 0, 4, 1, 0x810000FFu);  // alpha 129: drawn
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(t.get(), 0, 0), kBlack);
    EXPECT_EQ(PixelAt(t.get(), 3, 0), 0x810000FFu);
    GPUState().SetRenderState(kRS_AlphaTestEnable, 0);
}

TEST_F(DeviceTest, FramesNestOnceAndPresentCopiesTheBackBuffer) {
    gfxtest::UnbindTarget();
    GR_BeginFrame();
    EXPECT_EQ(GR_Display().frameNesting, 1);
    // Beginning a frame makes the back buffer render target 0, so the clear below lands there
    // without an explicit bind.
    EXPECT_EQ(GR_GetRenderTarget(0), GR_BackBufferTexture());
    GR_BeginFrame();  // a second begin changes nothing
    EXPECT_EQ(GR_Display().frameNesting, 1);
    GR_SetViewport(0, 0, gfxtest::kWindowWidth, gfxtest::kWindowHeight);
    GR_Clear(kRed, 1.0f, 0, 1);
    EXPECT_EQ(PixelAt(GR_BackBufferTexture(), 0, 0), kRed);
    GR_EndFrame();
    EXPECT_EQ(GR_Display().frameNesting, 0);
    GR_EndFrame();  // without a begun frame: nothing
    GR_Pacing().sleepTiming = true;
    EXPECT_TRUE(GR_PresentFrame());
    GR_Pacing().sleepTiming = false;
    EXPECT_EQ(GR_RenderTargetDepth(), 0);
    // The copy leaves blending on.
    EXPECT_TRUE(GR_StateManager_Block().alphaBlend);
}

TEST(DevicePacingTest, NoVerticalBlankToWaitOnFallsBackToSleep) {
    GRPacing& p = GR_Pacing();
    // The pacing record is shared by the whole executable, so all of it is copied here and put
    // back at the end.
    const GRPacing saved = p;
    p.fallBackToSleep = false;
    p.displayResetCountdown = 1;
    EXPECT_FALSE(GR_WaitForVSync());  // a display reset is due: no wait
    p.displayResetCountdown = 0;
    // With no vertical blanks to wait for, the call succeeds at once.
    p.vblanksPerFrame = 0;
    EXPECT_TRUE(GR_WaitForVSync());
    p.vblanksPerFrame = 1;
    p.frameRate = 1000000;  // a frame of 1 microsecond is already late
    p.lastTime = -1;
    p.phaseOffset = -5;
    EXPECT_TRUE(GR_WaitForVSync());
    EXPECT_FALSE(p.fallBackToSleep);
    // One frame a second lasts 1000000 microseconds, unlike the late frame above. This time the
    // wait reports failure and switches fallBackToSleep on, which the late frame left off.
    p.frameRate = 1;
    p.lastTime = -1;
    p.phaseOffset = -990000;  // due, but asks no sleep
    EXPECT_FALSE(GR_WaitForVSync());
    EXPECT_TRUE(p.fallBackToSleep);
    p.vblanksPerFrame = 0;
    EXPECT_TRUE(GR_WaitForVSync());
    // One refresh period in microseconds, for example 16666 at 60 Hz. The offset was set to
    // -990000 above, so at such a rate a wait since then must have brought it back within one
    // period.
    const int64_t limit = static_cast<int64_t>(1000000.0f / p.refreshRate);
    EXPECT_LE(p.phaseOffset, limit);
    EXPECT_GE(p.phaseOffset, -limit);
    p = saved;
}

TEST(DeviceSizingTest, MultisampleCountNeedsASupportedBit) {
    GRDisplay& d = GR_Display();
    const uint32_t mask = d.multisampleMask;
    // The requested count is itself the bit looked up in the mask: 4 is in 4 | 8 and is accepted,
    // while 2 is not and turns multisampling off instead of keeping the earlier 4.
    d.multisampleMask = 4 | 8;
    GR_SetMultisampleCount(4);
    EXPECT_EQ(d.multisampleCount, 4);
    GR_SetMultisampleCount(2);
    EXPECT_EQ(d.multisampleCount, 0);
    GR_SetMultisampleCount(0);
    EXPECT_EQ(d.multisampleCount, 0);
    d.multisampleMask = mask;
}

TEST(DeviceSizingTest, ANewWindowSizeIsCentredAndTheSameSizeStaysInPlace) {
    ASSERT_TRUE(gfxtest::DeviceReady());
    WindowState& s = Window_State();
    const WindowState saved = s;
    SDL_Window* window = GR_Display().window;
    // The resize works on the shared window state, so that state is pointed at the test window
    // first.
    s.handle = window;
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    // The new size is passed through the pending fields, not as arguments; GR_ResizeWindow
    // consumes them and sets the width to -1.
    auto resize = [&s](int32_t w, int32_t h) {
        s.pendingWidth = w;
        s.pendingHeight = h;
        GR_ResizeWindow();
    };
    // Starts in the corner so that centring is a visible move. On a screen 1920 wide, a width of
    // 40 puts x at 940 from the screen's left edge.
    SDL_SetWindowPosition(window, 0, 0);
    resize(40, 30);
    int x = -1, y = -1;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, screen.x + (screen.w - 40) / 2);
    EXPECT_EQ(y, screen.y + (screen.h - 30) / 2);
    EXPECT_EQ(GR_Display().displayWidth, 40);
    EXPECT_EQ(s.pendingWidth, -1) << "the pending size is used up";
    // An off-centre position, so centring the window again would show.
    SDL_SetWindowPosition(window, 3, 4);
    resize(40, 30);  // the size it has: the window is not moved
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // Gives the window its usual size back for later tests, before the saved state replaces the
    // handle in use.
    resize(gfxtest::kWindowWidth, gfxtest::kWindowHeight);
    s = saved;
}

TEST(DeviceMatrixTest, SetMatricesRecomputesTheProductsItShould) {
    float m[16], wv[16], before[16];
    GR_GetMatrix(kMatrixWorldView, before);
    Matrix_SetIdentity(m);
    m[0] = 2.0f;
    // The null arguments leave world and view as they are, so the world-view product must stay
    // identical and only the product with the projection changes.
    GR_SetMatrices(nullptr, nullptr, m);
    GR_GetMatrix(kMatrixWorldView, wv);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(wv[i], before[i]);
    float wvp[16];
    GR_GetMatrix(kMatrixWorldViewProj, wvp);
    // The new projection is diagonal with 2 in its first element, so the first element of the
    // product is exactly twice that of world-view, whatever the earlier matrices were.
    EXPECT_FLOAT_EQ(wvp[0], 2.0f * wv[0]);
}

}  // namespace
