// Device textures: power-of-two rounding, the zeroed CPU copy, "RAW " and
// PNG page data, mip levels, the render-target stack's limits and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/gr_texture.h"
#include "graphics/image_fixtures.h"
#include "vm/errors.h"

namespace {

using gfxtest::PixelAt;

// Runs each test on a ready device. The size limit and the render-target stack outlive a single
// test, so TearDown puts both back, even when a test stops early at a failed ASSERT.
class TextureTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gfxtest::DeviceReady()); }
    void TearDown() override {
        // 0 removes the limit a test has set; the rounding test reads at least 2048 afterwards.
        GR_SetMaxTextureSize(0);
        while (GR_RenderTargetDepth() > 0) GR_PopRenderTargets();
        gfxtest::UnbindTarget();
    }
};

// Lays out a 16-byte header of four 32-bit words followed by the pixels as given. The sizes in the
// header are not compared with the pixel bytes, so a test can build a block whose header claims
// more than it holds.
std::vector<uint8_t> RawBlock(uint32_t w, uint32_t h, uint32_t kind, const std::vector<uint8_t>& pixels) {
    const uint32_t header[4] = {0x20574152u, w, h, kind};
    std::vector<uint8_t> b(sizeof header + pixels.size());
    std::memcpy(b.data(), header, sizeof header);
    std::copy(pixels.begin(), pixels.end(), b.begin() + sizeof header);
    return b;
}

TEST_F(TextureTest, RoundsUpToPowersOfTwoWithinTheMaximum) {
    GR_SetMaxTextureSize(2048);
    // 0 gives 1 instead of 0. 3000 would round up to 4096, so the maximum holds it at 2048.
    const struct { int32_t n, want; } cases[] = {{1, 1}, {0, 1}, {33, 64}, {64, 64}, {2048, 2048}, {3000, 2048}};
    for (const auto& c : cases) EXPECT_EQ(GR_RoundUpToPowerOfTwo(c.n), c.want) << c.n;
    GR_SetMaxTextureSize(0);
    EXPECT_GE(GR_GetMaxTextureSize(), 2048);
}

TEST_F(TextureTest, CreateRoundsAndZeroesTheCopy) {
    // 33 x 5 rounds to 64 x 8, so the copy takes 64 * 8 * 4 = 2048 bytes.
    auto t = GR_Texture_Create(33, 5, 0, 0, kTexFormatRGBA);
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 8);
    ASSERT_EQ(t->pixels.size(), 64u * 8u * 4u);
    // ASSERT stops at the first byte that is not zero instead of reporting up to 2048 failures.
    for (uint8_t b : t->pixels) ASSERT_EQ(b, 0);
    // Render targets keep their size and have no copy; 0 x 0 has neither.
    auto rt = GR_Texture_Create(33, 5, 0, kCreateRenderTarget, kTexFormatRGBA);
    EXPECT_EQ(rt->width, 33);
    EXPECT_TRUE(rt->pixels.empty());
    // One zero dimension is enough: the height of 5 does not bring a copy into being.
    auto empty = GR_Texture_Create(0, 5, 0, 0, kTexFormatRGBA);
    EXPECT_EQ(empty->width, 0);
    EXPECT_TRUE(empty->pixels.empty());
}

TEST_F(TextureTest, FromRGBARepeatsTheLastColumnAndRow) {
    std::vector<uint8_t> block(640u * 480u * 4u);
    for (size_t i = 0; i < block.size(); i += 4) {
        const size_t p = i / 4;
        // The cast wraps at 256, so column 639 holds 127 and row 479 holds 223. Both differ from
        // zero, which lets the checks below tell a repeated edge from untouched padding.
        block[i] = static_cast<uint8_t>(p % 640);      // red: column
        block[i + 1] = static_cast<uint8_t>(p / 640);  // green: row
        block[i + 3] = 255;
    }
    int32_t w = 0, h = 0;
    auto t = GR_Texture_CreateFromRGBA(block.data(), 640, 480, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 512);
    // The row stride is the rounded width of 1024, not the 640 of the source block.
    auto at = [&t](int x, int y) { return &t->pixels[(static_cast<size_t>(y) * 1024 + x) * 4]; };
    EXPECT_EQ(at(640, 10)[0], at(639, 10)[0]);
    EXPECT_EQ(at(640, 10)[1], 10);
    EXPECT_EQ(at(10, 480)[1], at(10, 479)[1]);
    // The corner lies past both edges, so it is filled only if the extra column and the extra row
    // meet there.
    EXPECT_EQ(at(640, 480)[3], 255);
    EXPECT_EQ(at(641, 10)[3], 0);  // one column only, the rest stays zero
}

TEST_F(TextureTest, RawBlocksMustHoldTheirPixels) {
    const std::vector<uint8_t> four(2 * 2 * 4, 0x80);
    // 16 header bytes plus 2 * 2 * 4 pixel bytes, an exact fit. The temporary block lives until
    // the end of the full expression, so its pointer holds for the whole call.
    EXPECT_NE(GR_Texture_CreateFromImageData(RawBlock(2, 2, 0, four).data(), 16 + 16, false), nullptr);
    // One byte short, or a header whose product overflows: refused.
    std::vector<uint8_t> shortBlock = RawBlock(2, 2, 0, four);
    EXPECT_EQ(GR_Texture_CreateFromImageData(shortBlock.data(), shortBlock.size() - 1, false), nullptr);
    // 0x10000 x 0x10001 is 4295032832 pixels, more than 32 bits can count, while the block carries
    // only 16 pixel bytes.
    std::vector<uint8_t> huge = RawBlock(0x10000u, 0x10001u, 0, four);
    EXPECT_EQ(GR_Texture_CreateFromImageData(huge.data(), huge.size(), false), nullptr);
    const uint8_t junk[32] = {1, 2, 3};
    EXPECT_EQ(GR_Texture_CreateFromImageData(junk, sizeof junk, false), nullptr);
}

TEST_F(TextureTest, SixteenBitRawPixelsAreWidened) {
    // B5G6R5: red in the high five bits.
    const std::vector<uint8_t> pixels = {0x00, 0xF8, 0x1F, 0x00};  // red, blue
    // Kind 1 stores two bytes per pixel, low byte first: 0x00, 0xF8 is 0xF800, the five red bits
    // all set.
    std::vector<uint8_t> block = RawBlock(2, 1, 1, pixels);
    auto t = GR_Texture_CreateFromImageData(block.data(), block.size(), true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, kTexFormatB5G6R5);
    ASSERT_TRUE(GR_Texture_Ensure(t.get()));
    // Pixels read back with red in the low byte and alpha in the high one. The full five-bit red
    // widens to 255, and alpha comes out opaque although the source has none.
    EXPECT_EQ(PixelAt(t.get(), 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(t.get(), 1, 0), 0xFFFF0000u);
}

TEST_F(TextureTest, PngPagesKeepTheirOwnSize) {
    image_fixtures::PngImage png;
    png.width = 3;
    png.height = 5;
    // Every byte of row y is 40 * y, so row 4 holds 160, which is the 0xA0 expected in all four
    // channels below.
    for (int y = 0; y < 5; ++y) png.rows.push_back(image_fixtures::Bytes(3 * 4, static_cast<uint8_t>(40 * y)));
    const image_fixtures::Bytes data = image_fixtures::EncodePng(png);
    auto t = GR_Texture_CreateFromImageData(data.data(), data.size(), false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 5);
    // Creation records the size but keeps no unpacked pixels; the image can be read back once
    // Ensure has made the device texture.
    EXPECT_TRUE(t->pixels.empty());
    ASSERT_TRUE(GR_Texture_Ensure(t.get()));
    EXPECT_EQ(t->device.width, 3);
    EXPECT_EQ(PixelAt(t.get(), 1, 4), 0xA0A0A0A0u);
    // A damaged header: 1 x 1 of format 0, and nothing to make on the device.
    image_fixtures::Bytes broken(data.begin(), data.begin() + 12);
    // 12 bytes keep the 8-byte PNG signature but end before the width and height. Such data still
    // gives a record, unlike the junk in the raw block test, which gives null.
    auto bad = GR_Texture_CreateFromImageData(broken.data(), broken.size(), false);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->width, 1);
    EXPECT_EQ(bad->format, 0);
    EXPECT_FALSE(GR_Texture_Ensure(bad.get()));
}

TEST_F(TextureTest, MipLevelCountsFollowTheModeAndTheRecord) {
    // Mode 0 counts halvings of the longer side down to 1: 256, 128, 64 and so on to 1 makes 9
    // levels, and 8, 4, 2, 1 makes 4. Mode 2 gives 3 levels for the same 256 x 64.
    EXPECT_EQ(GR_MipLevelCount(256, 64, 0), 9);
    EXPECT_EQ(GR_MipLevelCount(256, 64, 2), 3);
    EXPECT_EQ(GR_MipLevelCount(1, 8, 0), 4);
    auto t = GR_Texture_Create(256, 64, 0, 0, kTexFormatRGBA);
    // Ensure is not a one-time step: a later call with another mode changes the level count of the
    // same record, as the next checks show.
    ASSERT_TRUE(GR_Texture_Ensure(t.get(), kMipOn));
    EXPECT_EQ(t->device.levels, 9);
    // Mode 2 without the record's allowance drops the chain; off keeps one level.
    ASSERT_TRUE(GR_Texture_Ensure(t.get(), kMipOff));
    EXPECT_EQ(t->device.levels, 1);
    ASSERT_TRUE(GR_Texture_Ensure(t.get(), kMipIfAllowed));
    EXPECT_EQ(t->device.levels, 1);
    auto allowed = GR_Texture_Create(256, 64, 2, kCreateMipsAllowed, kTexFormatRGBA);
    ASSERT_TRUE(GR_Texture_Ensure(allowed.get(), kMipIfAllowed));
    EXPECT_EQ(allowed->device.levels, 3);
    // A render target keeps a single level even when mips are switched on.
    auto target = GR_Texture_CreateTarget(64, 64, false);
    ASSERT_TRUE(GR_Texture_Ensure(target.get(), kMipOn));
    EXPECT_EQ(target->device.levels, 1);
}

TEST_F(TextureTest, RenderTargetStackLimitsAndRefusals) {
    auto a = GR_Texture_CreateTarget(4, 4, true);
    for (int i = 0; i < kRenderTargetStackTop; ++i) ASSERT_TRUE(GR_PushRenderTargets()) << i;
    EXPECT_FALSE(GR_PushRenderTargets());
    EXPECT_EQ(GR_RenderTargetDepth(), 8);
    EXPECT_FALSE(GR_SetRenderTarget(4, a.get()));
    // Set at depth 8, so the target belongs to the topmost entry and goes away with the pops
    // below.
    ASSERT_TRUE(GR_SetRenderTarget(0, a.get()));
    // A target of a pushed entry is not bound as a texture; forced it is.
    GR_SetTexture(0, nullptr);
    GR_SetTexture(0, a.get());
    EXPECT_EQ(GR_GetStageTexture(0), nullptr);
    // 12 pops against 8 pushes: the extra ones leave the depth at 0.
    for (int i = 0; i < 12; ++i) GR_PopRenderTargets();
    EXPECT_EQ(GR_RenderTargetDepth(), 0);
    // The pushed copies were popped; entry 0 never held it.
    EXPECT_EQ(GR_GetRenderTarget(0), nullptr);
}

TEST_F(TextureTest, FreeingABoundTargetIsRefused) {
    std::string seen;
    const ErrorHooks saved = Error_Hooks();
    // The hook is a lambda without captures, so it reaches the local string through a static
    // pointer.
    static std::string* sink;
    sink = &seen;
    Error_Hooks().writeOutput = [](const char* line) { *sink += line; };
    Error_Hooks().showDialog = nullptr;
    auto t = GR_Texture_CreateTarget(4, 4, true);
    GR_SetRenderTarget(0, t.get());
    // Free works on the caller's own pointer: a refusal leaves it set, and success clears it.
    EXPECT_FALSE(GR_Texture_Free(t));
    EXPECT_NE(t, nullptr);
    EXPECT_NE(seen.find("Cannot free this surface - call surface_reset_target before calling surface_free"),
              std::string::npos);
    GR_SetRenderTarget(0, nullptr);
    EXPECT_TRUE(GR_Texture_Free(t));
    EXPECT_EQ(t, nullptr);
    // The checks above are all EXPECT, so this line is reached even after a failure. An ASSERT
    // among them could return early and leave the hook writing to a string that no longer exists.
    Error_Hooks() = saved;
}

}  // namespace
