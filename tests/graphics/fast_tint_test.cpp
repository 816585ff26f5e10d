// Tinted and translucent quads on the software renderer's fast path: a
// target made with a depth-stencil buffer has none until a draw needs it,
// and meanwhile plain textured drawing takes that path. Quads whose colours
// it multiplies exactly stay there and give the bytes of the general path
// (a target made without the buffer never takes the fast path); any other
// colour gives the target its buffer first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/backend.h"
#include "graphics/device_env.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"

namespace {

constexpr int kSize = 256;

struct TintedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// A quad of the texture's whole width over row y of the target, as the
// sprite drawers write it (a, b, c, c, d, a), each corner with its colour.
void Row(GR_Texture* texture, int y, const uint32_t (&corners)[4]) {
    auto* q = static_cast<TintedVertex*>(GR_Batch_AllocVerts(kPrimTriangleList, texture, 24, 6));
    const float top = static_cast<float>(y), bottom = top + 1.0f;
    q[0] = {0, 0, corners[0], 0, top, 0};
    q[1] = {1, 0, corners[1], kSize, top, 0};
    q[2] = {1, 1, corners[2], kSize, bottom, 0};
    q[3] = q[2];
    q[4] = {0, 1, corners[3], 0, bottom, 0};
    q[5] = q[0];
}

void Bind(GR_Texture* target) {
    GR_SetRenderTarget(0, target);
    GR_SetViewport(0, 0, kSize, kSize);
    Graphics_SetProjectionOrtho(0, 0, kSize, kSize, 0);
    GPUState().SetSamplerState(0, kSF_MagFilter, 0);  // point
    GPUState().SetSamplerState(0, kSF_MinFilter, 0);
    GPUState().SetRenderState(kRS_SrcBlend, 5);  // source alpha and its inverse
    GPUState().SetRenderState(kRS_DestBlend, 6);
    GPUState().SetRenderState(kRS_SrcBlendAlpha, 5);
    GPUState().SetRenderState(kRS_DestBlendAlpha, 6);
    GR_Clear(0xFF000000u, 1.0f, 0, 7);
}

std::unique_ptr<GR_Texture> Texture(int w, const std::vector<uint8_t>& texels) {
    auto t = GR_Texture_Create(w, static_cast<int>(texels.size()) / (4 * w), 1, 0, kTexFormatRGBA);
    t->pixels = texels;
    EXPECT_TRUE(GR_Texture_Ensure(t.get()));
    return t;
}

class FastTintTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gfxtest::DeviceReady()); }
    void TearDown() override {
        GR_Batch_Flush();
        GPUState().SetRenderState(kRS_BlendEnable, 0);
        gfxtest::UnbindTarget();
    }
};

// Every texel value of every channel times every colour channel value the
// fast path is trusted with, written as it is and blended onto a varied
// background, comes out the same on both paths; the fast target is left
// without its buffer throughout, so the fast path drew it.
TEST_F(FastTintTest, ExactTintsGiveTheGeneralPathsBytes) {
    gfxtest::BindTarget(8, 8);  // projection and states as a test starts
    std::vector<uint8_t> exact;
    for (int c = 0; c < 256; ++c)
        if (gl::TintIsExactOnFastPath(static_cast<uint8_t>(c))) exact.push_back(static_cast<uint8_t>(c));
    ASSERT_EQ(exact.size(), 232u);

    // Along a row, each channel runs through all 256 values in its own order.
    std::vector<uint8_t> texels(4 * kSize), background(4 * kSize * kSize);
    for (int x = 0; x < kSize; ++x) {
        const uint8_t t[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x * 3),
                              static_cast<uint8_t>(x ^ 0x5A)};
        for (int k = 0; k < 4; ++k) texels[4 * x + k] = t[k];
    }
    for (int i = 0; i < 4 * kSize * kSize; ++i) background[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7 / 3);
    auto strip = Texture(kSize, texels);
    auto under = Texture(kSize, background);

    // Row y's colour: four trusted channel values, each channel running
    // through all of them over the rows.
    const auto colourOf = [&](int y) {
        uint32_t colour = 0;
        for (int k = 0; k < 4; ++k) colour |= uint32_t{exact[(y + 59 * k) % exact.size()]} << (8 * k);
        return colour;
    };
    const auto draw = [&](GR_Texture* target, bool blended) {
        Bind(target);
        GPUState().SetRenderState(kRS_BlendEnable, 0);
        if (blended) {
            auto* q = static_cast<TintedVertex*>(GR_Batch_AllocVerts(kPrimTriangleList, under.get(), 24, 6));
            q[0] = {0, 0, 0xFFFFFFFFu, 0, 0, 0};
            q[1] = {1, 0, 0xFFFFFFFFu, kSize, 0, 0};
            q[2] = {1, 1, 0xFFFFFFFFu, kSize, kSize, 0};
            q[3] = q[2];
            q[4] = {0, 1, 0xFFFFFFFFu, 0, kSize, 0};
            q[5] = q[0];
            GR_Batch_Flush();
            GPUState().SetRenderState(kRS_BlendEnable, 1);
        }
        for (int y = 0; y < kSize; ++y) {
            const uint32_t c = colourOf(y);
            Row(strip.get(), y, {c, c, c, c});
        }
        GR_Batch_Flush();
        return GR_Texture_ReadPixels(target, 0, 0, kSize, kSize);
    };
    for (bool blended : {false, true}) {
        SCOPED_TRACE(blended ? "blended" : "written");
        auto fast = GR_Texture_CreateTarget(kSize, kSize, true);
        auto general = GR_Texture_CreateTarget(kSize, kSize, false);
        const std::vector<uint8_t> onFast = draw(fast.get(), blended);
        EXPECT_EQ(fast->device.depthStencil, 0u);
        const std::vector<uint8_t> onGeneral = draw(general.get(), blended);
        ASSERT_EQ(onFast.size(), onGeneral.size());
        size_t differing = 0, first = onFast.size();
        for (size_t i = 0; i < onFast.size(); ++i)
            if (onFast[i] != onGeneral[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 << " channel " << first % 4;
        GR_SetRenderTarget(0, nullptr);
    }
}

// A quad the fast path would draw otherwise than the general path gives the
// target its depth-stencil buffer first, whatever came before it in the
// batch; white and trusted tints leave it without.
TEST_F(FastTintTest, OtherColoursGiveTheTargetItsBuffer) {
    gfxtest::BindTarget(8, 8);
    auto strip = Texture(1, {200, 100, 50, 255});
    constexpr uint32_t kWhite = 0xFFFFFFFFu, kTrusted = 0xCC80FF40u;
    struct Case {
        const char* name;
        uint32_t first[4], second[4];
        bool buffer;
    };
    const Case cases[] = {
        {"white", {kWhite, kWhite, kWhite, kWhite}, {kWhite, kWhite, kWhite, kWhite}, false},
        {"white and a trusted tint", {kWhite, kWhite, kWhite, kWhite}, {kTrusted, kTrusted, kTrusted, kTrusted}, false},
        {"red of 152",
         {kTrusted, kTrusted, kTrusted, kTrusted},
         {0xFF000098u, 0xFF000098u, 0xFF000098u, 0xFF000098u},
         true},
        {"alpha of 229", {0xE5FFFFFFu, 0xE5FFFFFFu, 0xE5FFFFFFu, 0xE5FFFFFFu}, {kWhite, kWhite, kWhite, kWhite}, true},
        {"colours over a quad", {kWhite, kWhite, kWhite, kWhite}, {kTrusted, kTrusted, kWhite, kTrusted}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = GR_Texture_CreateTarget(kSize, kSize, true);
        Bind(target.get());
        GPUState().SetRenderState(kRS_BlendEnable, 1);
        Row(strip.get(), 0, c.first);
        Row(strip.get(), 1, c.second);
        GR_Batch_Flush();
        EXPECT_EQ(target->device.depthStencil != 0, c.buffer);
        GR_SetRenderTarget(0, nullptr);
    }
}

}  // namespace
