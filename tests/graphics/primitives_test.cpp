// 2D primitives on the real device: the filled-rectangle coverage rule,
// circle precision and the vertex counts it gives, the script-built
// primitive's vertex cap and its too-short primitives, and health bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

using gfxtest::BindTarget;
using gfxtest::PixelAt;

// Pixels hold alpha in the top byte and red in the lowest, so 0xFF0000FF is opaque red.
// Comparisons cover all four bytes, alpha included.
constexpr uint32_t kPrimitivesBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class PrimitivesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and the framework then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(gfxtest::DeviceReady());
        target_ = BindTarget(16, 16);
        // Draw colour, alpha, precision and depth are shared state that outlives a test, so each
        // test starts from known values.
        Draw_SetAlpha(1.0);
        Draw_SetColour(0xFFFFFF);
        Draw_SetCirclePrecision(24);
        Graphics_SetDrawDepth(0);
    }
    void TearDown() override { gfxtest::UnbindTarget(); }

    // The rows of the target as text, '#' where the pixel is not black.
    std::vector<std::string> Picture() {
        // Shapes wait in the batch until it is flushed; without this the target would be read
        // before they are drawn.
        GR_Batch_Flush();
        std::vector<std::string> rows;
        for (int y = 0; y < 16; ++y) {
            std::string row;
            for (int x = 0; x < 16; ++x) row += PixelAt(target_.get(), x, y) == kPrimitivesBlack ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<GR_Texture> target_;
};

TEST_F(PrimitivesTest, FilledRectangleCoversItsFarEdgeWhicheverWayItIsGiven) {
    // The same rectangle from its first corner, from the opposite one, and with only x swapped.
    // Both edges count, so 0 to 10 covers 11 columns and 11 rows.
    const float corners[][4] = {{0, 0, 10, 10}, {10, 10, 0, 0}, {10, 0, 0, 10}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " - " << c[2] << "," << c[3]);
        GR_Clear(kPrimitivesBlack, 1.0f, 0, 1);
        Draw_Rectangle(c[0], c[1], c[2], c[3], false);
        const std::vector<std::string> rows = Picture();
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(rows[y], y <= 10 ? "###########....." : "................") << "row " << y;
    }
}

TEST_F(PrimitivesTest, RectangleOutlineRunsOnTheFilledRectanglesBorderPixels) {
    // The outline of (2, 2)-(9, 9) is the border of the pixels the filled
    // rectangle of the same corners covers, corners included.
    GR_Clear(kPrimitivesBlack, 1.0f, 0, 1);
    // The corners are given in reverse, so this also checks that they are put in order. Columns
    // and rows 2 to 9 make the border eight pixels long.
    Draw_Rectangle(9, 9, 2, 2, true);
    const std::vector<std::string> want = {
        "................", "................", "..########......", "..#......#......",
        "..#......#......", "..#......#......", "..#......#......", "..#......#......",
        "..#......#......", "..########......", "................", "................",
        "................", "................", "................", "................",
    };
    EXPECT_EQ(Picture(), want);
}

TEST_F(PrimitivesTest, CirclePrecisionIsAMultipleOfFourFromFourToSixtyFour) {
    // The value is rounded down to a multiple of four and kept within 4 and 64: 30 becomes 28, 3
    // would become 0 and is raised to 4, and 70 is held at 64.
    const int cases[][2] = {{3, 4}, {70, 64}, {30, 28}, {24, 24}, {-5, 4}, {64, 64}};
    for (const auto& c : cases) {
        Draw_SetCirclePrecision(c[0]);
        EXPECT_EQ(Draw_GetCirclePrecision(), c[1]) << "asked " << c[0];
    }
}

TEST_F(PrimitivesTest, CirclesEllipsesAndRoundedRectanglesUseThePrecisionsVertexCounts) {
    struct Case {
        const char* what;
        void (*draw)();
        int32_t type;
        int32_t count;  // for precision 12
    };
    // A filled circle is 12 triangles of three vertices, 36 in all. Its outline is a strip of 12
    // points and the first one again to close it, hence 13.
    const Case cases[] = {
        {"filled circle", [] { Draw_Circle(8, 8, 5, false); }, kPrimTriangleList, 36},
        {"circle outline", [] { Draw_Circle(8, 8, 5, true); }, kPrimLineStrip, 13},
        {"filled ellipse", [] { Draw_Ellipse(1, 2, 14, 9, false); }, kPrimTriangleList, 36},
        {"filled roundrect", [] { Draw_Roundrect(1, 1, 14, 14, 4, 4, false); }, kPrimTriangleFan, 18},
        {"roundrect outline", [] { Draw_Roundrect(1, 1, 14, 14, 4, 4, true); }, kPrimLineStrip, 18},
    };
    Draw_SetCirclePrecision(12);
    for (const Case& c : cases) {
        // Flushing first empties the batch, so the info read after the draw describes this shape
        // alone. It must be read before the next flush.
        GR_Batch_Flush();
        c.draw();
        const BatchInfo info = GR_Batch_Info();
        EXPECT_EQ(info.type, c.type) << c.what;
        EXPECT_EQ(info.count, c.count) << c.what;
    }
    GR_Batch_Flush();
}

TEST_F(PrimitivesTest, FilledCircleCoversItsCentreAndNotTheCorners) {
    GR_Clear(kPrimitivesBlack, 1.0f, 0, 1);
    Draw_Circle(7, 7, 5, false);
    GR_Batch_Flush();
    // Measured from (7, 7), the first two points are about 1.4 and 3.2 away, inside the radius of
    // 5; (3, 3) is about 5.7 away and (13, 13) about 8.5, so both stay black.
    EXPECT_EQ(PixelAt(target_.get(), 8, 8), kWhite);
    EXPECT_EQ(PixelAt(target_.get(), 4, 8), kWhite);
    EXPECT_EQ(PixelAt(target_.get(), 3, 3), kPrimitivesBlack);
    EXPECT_EQ(PixelAt(target_.get(), 13, 13), kPrimitivesBlack);
}

TEST_F(PrimitivesTest, ScriptPrimitiveKeepsAtMost1001Vertices) {
    GR_Batch_Flush();
    Draw_PrimitiveBegin(kPrimPointList, nullptr, nullptr);
    // Nine calls more than the store can hold; the extra vertices are dropped and the primitive is
    // still drawn. The remainder keeps x within the 16 pixel target.
    for (int i = 0; i < 1010; ++i) Draw_Vertex(static_cast<float>(i % 16), 0);
    EXPECT_EQ(Draw_PrimitiveVertexCount(), kPrimitiveMaxVertices);
    Draw_PrimitiveEnd();
    EXPECT_EQ(GR_Batch_Info().count, 1001);
    GR_Batch_Flush();
    // The next begin starts a fresh store.
    Draw_PrimitiveBegin(kPrimLineList, nullptr, nullptr);
    EXPECT_EQ(Draw_PrimitiveVertexCount(), 0);
}

TEST_F(PrimitivesTest, ScriptPrimitiveDrawsOnlyWhenItMakesAWholePrimitive) {
    struct Case {
        int32_t kind;
        int vertices;
        int32_t drawn;
    };
    // A list or fan of triangles needs three vertices, lines need two and a point one. The last
    // case has plenty of vertices but a kind that is not known, and draws nothing.
    const Case cases[] = {
        {kPrimTriangleList, 2, 0}, {kPrimLineStrip, 2, 2}, {kPrimTriangleFan, 2, 0},
        {kPrimLineList, 1, 0},     {kPrimPointList, 1, 1}, {7, 6, 0},
    };
    for (const Case& c : cases) {
        GR_Batch_Flush();
        Draw_PrimitiveBegin(c.kind, nullptr, nullptr);
        for (int i = 0; i < c.vertices; ++i) Draw_VertexColour(static_cast<float>(2 + 8 * i), 4, 0x0000FF, 1.0);
        Draw_PrimitiveEnd();
        EXPECT_EQ(GR_Batch_Info().count, c.drawn) << "kind " << c.kind << " with " << c.vertices;
    }
    GR_Batch_Flush();
}

TEST_F(PrimitivesTest, TexturedPrimitiveMapsUvOntoThePageEntrysCrop) {
    // Columns red, green, blue, white; the entry is the right half.
    const uint32_t columns[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    uint32_t pixels[8];
    for (int i = 0; i < 8; ++i) pixels[i] = columns[i % 4];
    const int32_t id = Texture_CreateFromRGBA(4, 2, reinterpret_cast<const uint8_t*>(pixels), sizeof pixels);
    GR_Texture* texture = Texture_GetGRTexture(id);
    ASSERT_NE(texture, nullptr);
    // The map below gives a texture width of 4. A texture of another width would move the sampled
    // columns, so the test stops here.
    ASSERT_EQ(texture->width, 4);
    // Without smoothing each pixel takes one column's exact colour. The setting is shared, so it
    // is turned on again at the end.
    Graphics_SetInterpolation(false);
    PrimitivePageMap map;
    // The crop starts at column 2 and is 2 wide, so u goes to column 2 + 2u. The centre of pixel 2
    // has u near 0.16, column 2.3, which is blue; pixel 13 has u near 0.84, column 3.7, which is
    // white.
    map.sourceX = 2;
    map.cropWidth = 2;
    map.cropHeight = 2;
    map.textureWidth = 4;
    map.textureHeight = 2;
    Draw_SetColour(0xFFFFFF);
    Draw_PrimitiveBegin(kPrimTriangleStrip, texture, &map);
    Draw_VertexTexture(0, 0, 0, 0);
    Draw_VertexTexture(16, 0, 1, 0);
    Draw_VertexTexture(0, 16, 0, 1);
    Draw_VertexTexture(16, 16, 1, 1);
    Draw_PrimitiveEnd();
    // The batched vertices still refer to the texture, so they must be drawn before it is freed.
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target_.get(), 2, 8), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target_.get(), 13, 8), 0xFFFFFFFFu);
    Graphics_SetInterpolation(true);
    Texture_Free(id);
}

TEST_F(PrimitivesTest, HealthBarClampsItsAmount) {
    // 150 is a full bar in the max colour; 0 leaves only the back.
    GR_Clear(kPrimitivesBlack, 1.0f, 0, 1);
    Draw_Healthbar(0, 0, 15, 3, 150, 0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0, true, false);
    Draw_Healthbar(0, 8, 15, 11, 0, 0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0, true, false);
    GR_Batch_Flush();
    // Samples near both ends show that the bar fills its whole length and that the amount 150 does
    // not carry the colour past the one for the maximum.
    EXPECT_EQ(PixelAt(target_.get(), 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(target_.get(), 14, 2), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(target_.get(), 7, 9), 0xFF808080u);
}

TEST_F(PrimitivesTest, ShapesTakeTheDrawAlpha) {
    Draw_SetAlpha(0.5);
    Draw_RectangleColour(0, 0, 3, 3, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, false);
    // The alpha goes into the vertices when the shape is drawn, so setting it back before the
    // flush does not change them. Half of 255 is 127.5, cut to 0x7F.
    Draw_SetAlpha(1.0);
    GR_Batch_Flush();
    // Blending is off in the test target: the alpha byte is written as is.
    EXPECT_EQ(PixelAt(target_.get(), 1, 1), 0x7F0000FFu);
}

// A filled rectangle drawn after filled triangles joins their draw, and its
// pixels are those it has drawn alone (with the white texture), for opaque
// and translucent colours blended onto a coloured background.
TEST_F(PrimitivesTest, FilledRectangleJoinsTrianglesWithItsOwnPixels) {
    // The test target has blending off, and the comparison needs it; it is turned off again at the
    // end for the tests that follow.
    GPUState().SetRenderState(kRS_BlendEnable, 1);
    const auto rectangle = [this](bool afterTriangle, uint32_t colour, double alpha) {
        GR_Clear(0xFF4080C0u, 1.0f, 0, 1);
        GR_Batch_Flush();
        // Taking the count also resets it, so the number read after the lambda covers just the
        // shapes drawn in its last run.
        GR_Batch_TakeDrawCalls();
        Draw_SetColour(colour);
        Draw_SetAlpha(alpha);
        // The triangle lies from 12 to 15, outside the 11 by 11 area read back, so it can affect
        // the compared pixels only through the way the rectangle is drawn.
        if (afterTriangle) Draw_Triangle(12, 12, 15, 12, 12, 15, false);
        Draw_Rectangle(1, 2, 9, 7, false);
        GR_Batch_Flush();
        return GR_Texture_ReadPixels(target_.get(), 0, 0, 11, 11);
    };
    for (const double alpha : {1.0, 0.8, 0.33}) {
        for (const uint32_t colour : {0xFFFFFFu, 0x98E5CCu, 0x102030u}) {
            SCOPED_TRACE(testing::Message() << std::hex << colour << " alpha " << alpha);
            const std::vector<uint8_t> alone = rectangle(false, colour, alpha);
            const std::vector<uint8_t> joined = rectangle(true, colour, alpha);
            // One call for both shapes proves that they were joined; equal pixels alone would not
            // show it.
            EXPECT_EQ(GR_Batch_TakeDrawCalls(), 1);
            EXPECT_EQ(joined, alone);
        }
    }
    GPUState().SetRenderState(kRS_BlendEnable, 0);
    Draw_SetAlpha(1.0);
}

TEST_F(PrimitivesTest, ClearAlphaPutsTheAlphaByteOnTop) {
    // An alpha above 1 is held at 1 and gives 0xFF. With 0 the colour is still written in full,
    // because a clear replaces pixels and does not blend.
    Draw_ClearAlpha(0x00FF00, 2.0);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target_.get(), 5, 5), 0xFF00FF00u);
    Draw_ClearAlpha(0x00FF00, 0.0);
    GR_Batch_Flush();
    EXPECT_EQ(PixelAt(target_.get(), 5, 5), 0x0000FF00u);
}

}  // namespace
