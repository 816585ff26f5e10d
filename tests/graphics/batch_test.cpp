// The vertex batch on the real device: what shares a draw, fans, strips,
// returned vertices and the sizes of the dynamic ring's buffers.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/device_env.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/vertex/vertex_format.h"
#include "graphics/vertex_batch.h"

namespace {

using gfxtest::BindTarget;
using gfxtest::PixelAt;

struct V24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

void Sprite(GR_Texture* page, float x, float y, uint32_t colour) {
    auto* v = static_cast<V24*>(GR_Batch_AllocVerts(kPrimTriangleList, page, 24, 6));
    const float x1 = x + 4, y1 = y + 4;
    v[0] = {0, 0, colour, x, y, 0};
    v[1] = {1, 0, colour, x1, y, 0};
    v[2] = {1, 1, colour, x1, y1, 0};
    v[3] = {1, 1, colour, x1, y1, 0};
    v[4] = {0, 1, colour, x, y1, 0};
    v[5] = {0, 0, colour, x, y, 0};
}

class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        target_ = BindTarget(16, 16);
        page_ = GR_WhiteTexture();
        // Warm vertex memory, as after the first frames of a game.
        GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 24, 256);
        GR_Batch_ReturnVerts(256);
        GR_Batch_Flush();
        GR_Batch_TakeDrawCalls();
    }
    void TearDown() override { gfxtest::UnbindTarget(); }
    std::unique_ptr<GR_Texture> target_;
    GR_Texture* page_ = nullptr;
};

TEST_F(BatchTest, TwoSpritesOfOnePageAreOneDrawOfTwelveVertices) {
    Sprite(page_, 0, 0, 0xFF0000FFu);
    Sprite(page_, 8, 8, 0xFF00FF00u);
    EXPECT_EQ(GR_Batch_Info().count, 12);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_TakeDrawCalls(), 1);
    EXPECT_EQ(GR_Batch_Info().lastDrawCount, 12);
    EXPECT_EQ(PixelAt(target_.get(), 1, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(target_.get(), 9, 9), 0xFF00FF00u);
}

// Forty-eight 2 x 2 quads of distinct colours tile most of the target, more
// than one piece of the device's quad draws; in the second case one quad is written
// with its other diagonal, so the list is not all quads of one corner order.
TEST_F(BatchTest, QuadListsDrawEveryQuadWhereItWasWritten) {
    for (const bool otherDiagonal : {false, true}) {
        SCOPED_TRACE(otherDiagonal);
        auto colourOf = [](int q) { return 0xFF000000u | static_cast<uint32_t>(q * 4 + 3) << 8 | (255u - q); };
        for (int q = 0; q < 48; ++q) {
            const float x = static_cast<float>(q % 8 * 2), y = static_cast<float>(q / 8 * 2);
            auto* v = static_cast<V24*>(GR_Batch_AllocVerts(kPrimTriangleList, page_, 24, 6));
            const uint32_t c = colourOf(q);
            const V24 corner[4] = {
                {0, 0, c, x, y, 0}, {1, 0, c, x + 2, y, 0}, {1, 1, c, x + 2, y + 2, 0}, {0, 1, c, x, y + 2, 0}};
            const int order[2][6] = {{0, 1, 2, 2, 3, 0}, {0, 1, 3, 1, 2, 3}};
            for (int k = 0; k < 6; ++k) v[k] = corner[order[otherDiagonal && q == 40][k]];
        }
        GR_Batch_Flush();
        EXPECT_EQ(GR_Batch_TakeDrawCalls(), 1);
        EXPECT_EQ(GR_Batch_Info().lastDrawCount, 6 * 48);
        for (int q = 0; q < 48; ++q)
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(PixelAt(target_.get(), q % 8 * 2 + corner % 2, q / 8 * 2 + corner / 2), colourOf(q))
                    << "quad " << q;
    }
}

// Sprites of opaque white draw the texel itself; one tinted or translucent
// sprite anywhere in the same draw still gets its colour.
TEST_F(BatchTest, WhiteAndTintedSpritesOfOneDrawKeepTheirColours) {
    std::vector<uint8_t> block(4 * 4 * 4);
    for (size_t i = 0; i < block.size(); i += 4) {
        block[i] = 0x30;
        block[i + 1] = 0x60;
        block[i + 2] = 0x90;
        block[i + 3] = 0xFF;
    }
    int32_t w = 0, h = 0;
    auto page = GR_Texture_CreateFromRGBA(block.data(), 4, 4, &w, &h);
    ASSERT_TRUE(page);
    constexpr uint32_t kTexel = 0xFF906030u, kWhite = 0xFFFFFFFFu;
    struct Case {
        uint32_t first, second, expectFirst, expectSecond;
    };
    const Case cases[] = {
        {kWhite, kWhite, kTexel, kTexel},
        {kWhite, 0xFF0000FFu, kTexel, 0xFF000030u},
        {0xFF0000FFu, kWhite, 0xFF000030u, kTexel},
        {kWhite, 0x80FFFFFFu, kTexel, 0x80906030u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        Sprite(page.get(), 0, 0, c.first);
        Sprite(page.get(), 8, 8, c.second);
        GR_Batch_Flush();
        EXPECT_EQ(GR_Batch_TakeDrawCalls(), 1);
        EXPECT_EQ(PixelAt(target_.get(), 1, 1), c.expectFirst);
        EXPECT_EQ(PixelAt(target_.get(), 9, 9), c.expectSecond);
    }
    GR_SetTexture(0, nullptr);
}

TEST_F(BatchTest, StateChangeBetweenSpritesMakesTwoDraws) {
    Sprite(page_, 0, 0, 0xFFFFFFFFu);
    GPUState().SetRenderState(kRS_AlphaTestEnable, 1);
    Sprite(page_, 8, 8, 0xFFFFFFFFu);
    EXPECT_EQ(GR_Batch_Info().count, 6);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_TakeDrawCalls(), 2);
}

TEST_F(BatchTest, StateSetBackBeforeTheFlushChangesNothing) {
    Sprite(page_, 0, 0, 0xFFFFFFFFu);
    GPUState().SetRenderState(kRS_CullMode, 2);
    GPUState().SetRenderState(kRS_CullMode, 0);
    EXPECT_EQ(GPUState().AnyDirty(), 0u);
    Sprite(page_, 8, 8, 0xFFFFFFFFu);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_TakeDrawCalls(), 1);
}

TEST_F(BatchTest, FanOfFiveDrawsAsNineListVertices) {
    struct V16 {
        float x, y, z;
        uint32_t c;
    };
    auto* v = static_cast<V16*>(GR_Batch_AllocVerts(kPrimTriangleFan, nullptr, 16, 5));
    const uint32_t red = 0xFF0000FFu;
    v[0] = {8, 8, 0, red};
    v[1] = {0, 0, 0, red};
    v[2] = {16, 0, 0, red};
    v[3] = {16, 16, 0, red};
    v[4] = {0, 16, 0, red};
    GR_Batch_Flush();
    const BatchInfo info = GR_Batch_Info();
    EXPECT_EQ(info.lastDrawType, kPrimTriangleList);
    EXPECT_EQ(info.lastDrawCount, 9);
    // Triangles (0,1,2), (0,2,3), (0,3,4) cover all but the left quarter.
    EXPECT_EQ(PixelAt(target_.get(), 8, 2), red);
    EXPECT_EQ(PixelAt(target_.get(), 14, 8), red);
    EXPECT_EQ(PixelAt(target_.get(), 8, 14), red);
    EXPECT_EQ(PixelAt(target_.get(), 1, 8), 0xFF000000u);
}

TEST_F(BatchTest, StripsAndLineStripsNeverAppend) {
    for (int32_t type : {kPrimTriangleStrip, kPrimLineStrip, kPrimTriangleFan}) {
        SCOPED_TRACE(type);
        GR_Batch_AllocVerts(type, page_, 16, 4);
        GR_Batch_AllocVerts(type, page_, 16, 4);
        EXPECT_EQ(GR_Batch_Info().count, 4);
        EXPECT_TRUE(GR_Batch_Info().noAppend);
        GR_Batch_Flush();
        EXPECT_EQ(GR_Batch_TakeDrawCalls(), 2);
    }
}

TEST_F(BatchTest, ReturnedVerticesShortenTheDraw) {
    GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, 9);
    GR_Batch_ReturnVerts(3);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_Info().lastDrawCount, 6);
}

TEST_F(BatchTest, EmptyFlushDrawsNothingButAppliesStates) {
    GPUState().SetRenderState(kRS_CullMode, 1);
    ASSERT_NE(GPUState().AnyDirty(), 0u);
    GR_Batch_Flush();
    EXPECT_EQ(GR_Batch_TakeDrawCalls(), 0);
    EXPECT_EQ(GPUState().AnyDirty(), 0u);
}

TEST_F(BatchTest, RingRecordsAreTheBufferSizeOrTheBatchWhenLarger) {
    // A new frame, so every record of the ring can be restarted; then a batch
    // no record can take gets a record of exactly its size.
    GR_Batch_EndFrame();
    std::vector<int32_t> before(64);
    const int n = GR_Batch_RingSizes(before.data(), 64);
    for (int i = 0; i < n; ++i) EXPECT_GE(before[static_cast<size_t>(i)], kBatchBufferBytes);
    GR_Batch_AllocVerts(kPrimPointList, nullptr, 36, 20000);
    GR_Batch_Flush();
    std::vector<int32_t> after(64);
    const int m = GR_Batch_RingSizes(after.data(), 64);
    bool found = false;
    for (int i = 0; i < m; ++i) found |= after[static_cast<size_t>(i)] == 720000;
    EXPECT_TRUE(found);
    EXPECT_EQ(GR_Batch_Info().lastDrawCount, 20000);
}

TEST_F(BatchTest, AWiderFormatKeepsToTheMemoryANarrowerOneGrew) {
    // 16-byte vertices grow the memory to 2 MB; sprites of 24 bytes after
    // them fit 2 MB / 24 vertices, and every one written lies inside it
    // (the sanitizer builds watch the writes).
    constexpr int32_t kNarrow = 1 << 17;
    GR_Batch_AllocVerts(kPrimTriangleList, nullptr, 16, kNarrow);
    ASSERT_EQ(GR_Batch_Info().capacity, kNarrow);
    GR_Batch_ReturnVerts(kNarrow);
    GR_Batch_Flush();
    Sprite(page_, 0, 0, 0xFFFFFFFFu);
    const BatchInfo wide = GR_Batch_Info();
    EXPECT_EQ(wide.capacity, kNarrow * 16 / 24);
    int32_t runs = 1;
    for (int32_t written = 6; runs == 1 && written <= kNarrow; written += 6) {
        const int32_t before = GR_Batch_Info().count;
        Sprite(page_, 0, 0, 0xFFFFFFFFu);
        if (GR_Batch_Info().count != before + 6) ++runs;
    }
    EXPECT_EQ(runs, 2) << "a full run starts the next";
    GR_Batch_Flush();
}

// Other tests in the same process register script formats; with none
// registered, a script format id has no record.
TEST_F(BatchTest, ScriptFormatWithoutRecordHasStrideOne) {
    VertexFormats_FreeAll();
    EXPECT_EQ(GR_FormatStride(0x1000005), 1);
}

}  // namespace
