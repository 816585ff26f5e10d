// The texture table, the texture-value resolver and texture-page drawing,
// checked by the batch's counts and by pixels read back from a target.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/backend.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/builtins/texture_uvs.h"
#include "graphics/device_env.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "values/value.h"

namespace {

using gfxtest::PixelAt;

// A cleared target with point sampling, so texels land on pixels exactly.
std::unique_ptr<GR_Texture> TexturePageBindTarget(int32_t w, int32_t h) {
    auto t = gfxtest::BindTarget(w, h);
    Graphics_SetInterpolation(false);
    Graphics_SetDrawDepth(0);
    // The batch's memory grown beforehand, so appends never outgrow it.
    GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 24, 256);
    GR_Batch_ReturnVerts(256);
    GR_Batch_Flush();
    return t;
}

constexpr uint32_t kTexturePageBlack = 0xFF000000u;

class TexturePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        Draw_SetAlpha(1.0);
        Draw_SetCornerIds(false);
    }
    void TearDown() override {
        gfxtest::UnbindTarget();
        Texture_FreeAll();
    }
};

// A 4 x 4 page whose pixel (x, y) is red x * 60, green y * 60, opaque.
int32_t GradientPage() {
    std::vector<uint8_t> p(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* q = &p[static_cast<size_t>(y * 4 + x) * 4];
            q[0] = static_cast<uint8_t>(x * 60);
            q[1] = static_cast<uint8_t>(y * 60);
            q[2] = 0;
            q[3] = 255;
        }
    return Texture_CreateFromRGBA(4, 4, p.data(), p.size());
}

uint32_t PagePixel(int x, int y) {
    return static_cast<uint32_t>(x * 60) | static_cast<uint32_t>(y * 60) << 8 | 0xFF000000u;
}

TEST_F(TexturePageTest, ResolverAcceptsOnlyLiveTexturesAndLiveEntries) {
    const int32_t id = GradientPage();
    ASSERT_GE(id, 0);
    TextureRef ref;
    EXPECT_TRUE(Texture_Resolve(id, &ref));
    EXPECT_EQ(ref.textureId, id);
    EXPECT_EQ(ref.page, nullptr);
    TPageEntry e;
    e.textureId = static_cast<int16_t>(id);
    const int32_t handle = TPageEntry_Add(e);
    EXPECT_TRUE(Texture_Resolve(handle, &ref));
    EXPECT_EQ(ref.page, TPageEntry_Get(handle));
    // Values that name nothing: never dereferenced.
    for (int64_t v : {int64_t{-1}, int64_t{id + 1}, int64_t{handle + 1}, int64_t{0x7FFFFFFF}, int64_t{0x5555'5555'5555},
                      int64_t{-0x1000}})
        EXPECT_FALSE(Texture_Resolve(v, &ref)) << v;
    Texture_Free(id);
    EXPECT_FALSE(Texture_Resolve(id, &ref));
    EXPECT_FALSE(Texture_Resolve(handle, &ref));  // its page is gone
    // A freed id is handed out again.
    EXPECT_EQ(GradientPage(), id);
}

TEST_F(TexturePageTest, UvsOfAnEntryAndTheDefaults) {
    const int32_t id = GradientPage();
    const TPageEntry e{2, 1, 2, 2, 1, 1, 2, 2, 4, 4, static_cast<int16_t>(id)};
    double uvs[8];
    TextureUVs_Compute(&e, uvs);
    const double want[8] = {0.5, 0.25, 1.0, 0.75, 1, 1, 0.5, 0.5};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(uvs[i], want[i]) << i;
    TPageEntry dead = e;
    dead.textureId = 999;
    TextureUVs_Compute(&dead, uvs);
    const double defaults[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(uvs[i], defaults[i]) << i;
}

TEST_F(TexturePageTest, PageDataOfNeitherKindTakesNoEntry) {
    const uint8_t junk[40] = {};
    const int32_t before = Texture_SlotCount();
    EXPECT_EQ(Texture_CreateFromPageData(junk, sizeof junk), -1);
    EXPECT_EQ(Texture_SlotCount(), before);
    // A byte size one short of width x height x 4 is file data: junk here.
    std::vector<uint8_t> pixels(4 * 4 * 4 - 1, 0);
    EXPECT_EQ(Texture_CreateFromRGBA(4, 4, pixels.data(), pixels.size()), -1);
}

TEST_F(TexturePageTest, EntriesFromTheFileAreReadOnceAndReloaded) {
    std::vector<uint8_t> file(64, 0);
    const int16_t fields[11] = {1, 2, 3, 4, 0, 0, 3, 4, 3, 4, 7};
    std::memcpy(&file[31], fields, sizeof fields);  // odd offsets are read safely
    const int32_t h = TPageEntry_FromFile(file.data(), file.size(), 31);
    ASSERT_GE(h, kPageHandleBase);
    EXPECT_EQ(TPageEntry_FromFile(file.data(), file.size(), 31), h);
    EXPECT_EQ(TPageEntry_Get(h)->textureId, 7);
    EXPECT_EQ(TPageEntry_FromFile(file.data(), file.size(), 50), -1);  // runs past the end
    const int16_t id = 2;
    std::memcpy(&file[31 + 20], &id, 2);
    TPageEntry_ReloadAll(file.data(), file.size());
    EXPECT_EQ(TPageEntry_Get(h)->textureId, 2);
}

TEST_F(TexturePageTest, QuadColoursAndCornerIds) {
    uint32_t c[4];
    Draw_QuadColours(0x123456, 0.5f, c);
    for (uint32_t v : c) EXPECT_EQ(v, 0x7F123456u);
    Draw_QuadColours(0xFFFFFF, 2.0f, c);
    EXPECT_EQ(c[0], 0xFFFFFFFFu);
    Draw_SetCornerIds(true);
    Draw_QuadColours(0x123457, 1.0f, c);
    EXPECT_EQ(c[0], 0xFF123456u);
    EXPECT_EQ(c[1], 0xFF123457u);
    EXPECT_EQ(c[2], 0xFF133456u);
    EXPECT_EQ(c[3], 0xFF133457u);
    Draw_QuadColours(0xFFFFFF, 0.0f, c);
    EXPECT_EQ(c[0], 0x00FEFFFEu);
    EXPECT_EQ(c[3], 0x00FFFFFFu);
}

// shader_enable_corner_id switches the ids the quad draws write.
TEST_F(TexturePageTest, CornerIdBuiltinReachesTheQuadColours) {
    BuiltinHandler handler = nullptr;
    for (const BuiltinTableEntry& e : GraphicHandlers_Colour())
        if (std::strcmp(e.name, "shader_enable_corner_id") == 0) handler = e.handler;
    ASSERT_NE(handler, nullptr);
    KXValue result, arg;
    KXValue_SetReal(&result, 0);
    uint32_t c[4];
    for (const bool on : {true, false}) {
        KXValue_SetReal(&arg, on ? 1.0 : 0.0);
        handler(&result, nullptr, nullptr, 1, &arg);
        EXPECT_EQ(Draw_CornerIds(), on);
        Draw_QuadColours(0x123456, 1.0f, c);
        EXPECT_EQ(c[1], on ? 0xFF123457u : 0xFF123456u);
    }
}

TEST_F(TexturePageTest, CroppedEntryDrawsItsSourceAtItsOffset) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    // The 2 x 2 source at (2, 1) is the crop of a 4 x 4 image at (1, 1).
    TPageEntry e{2, 1, 2, 2, 1, 1, 2, 2, 4, 4, static_cast<int16_t>(id)};
    ASSERT_TRUE(TPageEntry_DrawSimple(&e, 0, 0));
    ASSERT_TRUE(TPageEntry_DrawSimple(&e, 4, 4));
    // Two quads of one page share one draw of 12 vertices.
    EXPECT_EQ(GR_Batch_Info().count, 12);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 0, 0), kTexturePageBlack);
    EXPECT_EQ(PixelAt(target.get(), 1, 1), PagePixel(2, 1));
    EXPECT_EQ(PixelAt(target.get(), 2, 2), PagePixel(3, 2));
    EXPECT_EQ(PixelAt(target.get(), 5, 5), PagePixel(2, 1));
    EXPECT_EQ(PixelAt(target.get(), 3, 3), kTexturePageBlack);
}

TEST_F(TexturePageTest, PartDrawsCutTheCroppedBorder) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    TPageEntry e{2, 1, 2, 2, 1, 1, 2, 2, 4, 4, static_cast<int16_t>(id)};
    // The part (0, 0, 2, 2) of the full image keeps only its pixel (1, 1):
    // drawn one pixel in, from the source's first pixel.
    ASSERT_TRUE(TPageEntry_DrawPart(&e, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 1, 1), PagePixel(2, 1));
    EXPECT_EQ(PixelAt(target.get(), 0, 0), kTexturePageBlack);
    EXPECT_EQ(PixelAt(target.get(), 2, 1), kTexturePageBlack);
    // Wholly inside the border: nothing, and true.
    const int32_t before = GR_Batch_Info().count;
    EXPECT_TRUE(TPageEntry_DrawPart(&e, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(GR_Batch_Info().count, before);
}

TEST_F(TexturePageTest, ZeroCropAndRefusedDraws) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    TPageEntry e{0, 0, 1, 1, 0, 0, 0, 0, 1, 1, static_cast<int16_t>(id)};
    ASSERT_TRUE(TPageEntry_Draw(&e, 0, 0, 2, 2, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(e.cropWidth, 1);
    EXPECT_EQ(e.cropHeight, 1);
    EXPECT_FALSE(TPageEntry_DrawTiled(&e, 0, 0, 0, 0, 0.00005f, 1, true, true, 0, 0, 8, 8, 0xFFFFFF, 1));
    // Billions of tiny tiles over the view: nothing is drawn, nothing overflows.
    Graphics_SetViewArea(0, 0, 8, 8, 0);
    const int32_t before = GR_Batch_Info().count;
    EXPECT_TRUE(TPageEntry_DrawTiled(&e, 0, 0, 0, 0, 0.0001f, 0.0001f, true, true, 0, 0, 8, 8, 0xFFFFFF, 1));
    EXPECT_EQ(GR_Batch_Info().count, before);
    TPageEntry dead = e;
    dead.textureId = 999;
    EXPECT_FALSE(TPageEntry_Draw(&dead, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_FALSE(TPageEntry_DrawTiled(nullptr, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 8, 8, 0xFFFFFF, 1));
    EXPECT_FALSE(Texture_Draw(999, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
}

TEST_F(TexturePageTest, TiledDrawsCoverTheView) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    Graphics_SetViewArea(0, 0, 8, 8, 0);
    TPageEntry e{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, static_cast<int16_t>(id)};
    ASSERT_TRUE(TPageEntry_DrawTiled(&e, 0, 0, 1, 1, 1, 1, true, true, 0, 0, 8, 8, 0xFFFFFF, 1));
    GR_Batch_Flush();
    // Tiles start one pixel in: (0, 0) shows the page's (3, 3).
    EXPECT_EQ(PixelAt(target.get(), 0, 0), PagePixel(3, 3));
    EXPECT_EQ(PixelAt(target.get(), 1, 1), PagePixel(0, 0));
    EXPECT_EQ(PixelAt(target.get(), 7, 6), PagePixel(2, 1));
    // Whole textures tile against the view rectangle given.
    GR_Clear(kTexturePageBlack, 1, 0, 1);
    ASSERT_TRUE(Texture_DrawTiled(id, 0, 0, 2, 0, 1, 1, true, false, 0, 0, 8, 8, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 0, 0), PagePixel(2, 0));
    EXPECT_EQ(PixelAt(target.get(), 6, 3), PagePixel(0, 3));
    EXPECT_EQ(PixelAt(target.get(), 6, 4), kTexturePageBlack);
}

// Page entries tile the view bounds from their position: the origin does
// not shift the grid and the area they are given is not read, so a view
// reaching past that area is covered to its edges. Whole textures tile the
// rectangle they are given, shifted by the origin, and reach both its edges.
TEST_F(TexturePageTest, TiledDrawsWithAnOriginCoverTheView) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    Graphics_SetViewArea(0, 0, 8, 8, 0);
    TPageEntry e{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, static_cast<int16_t>(id)};
    // At (1, 0): columns from x = -3, rows from y = 0, over an area 6 wide.
    ASSERT_TRUE(TPageEntry_DrawTiled(&e, 3, -1, 1, 0, 1, 1, true, true, 0, 0, 6, 8, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 0, 0), PagePixel(3, 0));
    EXPECT_EQ(PixelAt(target.get(), 0, 5), PagePixel(3, 1));
    EXPECT_EQ(PixelAt(target.get(), 6, 0), PagePixel(1, 0));
    EXPECT_EQ(PixelAt(target.get(), 7, 7), PagePixel(2, 3));
    GR_Clear(kTexturePageBlack, 1, 0, 1);
    ASSERT_TRUE(Texture_DrawTiled(id, 3, -1, 1, 0, 1, 1, true, true, 0, 0, 7, 8, 0xFFFFFF, 1));
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target.get(), 0, 0), PagePixel(2, 3));
    EXPECT_EQ(PixelAt(target.get(), 6, 0), PagePixel(0, 3));
    EXPECT_EQ(PixelAt(target.get(), 6, 1), PagePixel(0, 0));
}

TEST_F(TexturePageTest, WholeTexturesDrawScaledAndColoured) {
    const int32_t id = GradientPage();
    auto target = TexturePageBindTarget(8, 8);
    // The texture entry's image is 4 x 4 on a 4 x 4 texture: uv width 1.
    EXPECT_FLOAT_EQ(Texture_GetUVWidth(id), 1.0f);
    EXPECT_FLOAT_EQ(Texture_GetUVWidth(12345), 1.0f);
    ASSERT_TRUE(Texture_Draw(id, 0, 0, 0, 0, 2, 2, 0, 0x0000FF, 1));
    GR_Batch_Flush();
    // Red only: (3, 3) is page (1, 1) tinted red.
    EXPECT_EQ(PixelAt(target.get(), 3, 3), 0xFF00003Cu);
    const int32_t blank = Texture_CreateFromRGBA(3, 3, std::vector<uint8_t>(36, 255).data(), 36);
    EXPECT_FLOAT_EQ(Texture_GetUVWidth(blank), 0.75f);
}

}  // namespace
