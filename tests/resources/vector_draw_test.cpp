// Vector drawing rules that are easier to see here than in a saved frame:
// gradient ramps, the colour terms, fringes only with anti-aliasing, the
// draw_shape mask stack's limit, palette bitmaps and the texture states a
// frame leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "resources/game_file.h"
#include "resources/sprite.h"
#include "resources/sprite_vector.h"
#include "resources/vector_draw.h"

namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u;

// Little-endian words of a vector block.
struct VectorDrawWords {
    std::vector<uint8_t> bytes;
    VectorDrawWords& operator()(std::initializer_list<uint32_t> words) {
        for (uint32_t w : words)
            for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(w >> (8 * k)));
        return *this;
    }
    VectorDrawWords& F(std::initializer_list<float> values) {
        for (float v : values) {
            uint32_t w;
            std::memcpy(&w, &v, 4);
            (*this)({w});
        }
        return *this;
    }
};

// Version 6: shape 1, a 10 x 10 pixel square filled with `colour` with a
// fringe on each edge; one frame placing it once (clip depth `clip`).
VectorDrawWords SquareBlock(uint32_t colour, int32_t clip = 0) {
    VectorDrawWords b;
    b({0x80000000u, 6, 1});
    b({1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, colour});
    b({0, 0, 0xFFFFFFFFu, 4, 0, 2, 0, 0, 4, 4, 0, 0});
    b.F({0, 0, 200, 0, 200, 200, 0, 200});
    b({0, 1, 2, 0, 2, 3, 0, 1, 1, 2, 2, 3, 3, 0});
    b.F({-1, -1, 1, -1, 1, 1, -1, 1});
    b({0, 1}).F({0, 200, 0, 200})({0, 0, 0});
    b({1}).F({0, 200, 0, 200});
    b({1, 0, 1, static_cast<uint32_t>(clip), 256, 256, 256, 256, 0, 0, 0, 0});
    b.F({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    return b;
}

std::unique_ptr<CSprite> VectorDrawLoad(const VectorDrawWords& b) {
    auto s = std::make_unique<CSprite>();
    const FileImage file{const_cast<uint8_t*>(b.bytes.data()), static_cast<uint32_t>(b.bytes.size())};
    std::string error;
    EXPECT_TRUE(s->LoadVectorData(file, 0, file.size, 0, 0, &error)) << error;
    return s;
}

// The texture's pixel, four bytes; a pixel the texture does not hold fails
// the test and reads as zeros.
std::array<uint8_t, 4> Pixel(int32_t texture, int32_t x, int32_t y) {
    std::array<uint8_t, 4> pixel{};
    const GR_Texture* t = Texture_GetGRTexture(texture);
    const size_t at = t ? (static_cast<size_t>(y) * static_cast<size_t>(t->width) + static_cast<size_t>(x)) * 4 : 0;
    if (!t || t->pixels.size() < at + pixel.size()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in texture " << texture;
        return pixel;
    }
    std::memcpy(pixel.data(), &t->pixels[at], pixel.size());
    return pixel;
}

TEST(VectorDraw, GradientRampsFollowTheirStops) {
    VectorFillStyle g;
    g.type = 2;
    g.stops = {{0, kRed}, {255, kBlue}};
    EXPECT_EQ(VectorGradient_ColourAt(g, -5), kRed);
    EXPECT_EQ(VectorGradient_ColourAt(g, 300), kBlue);
    // t = 128 x 256 / 255 = 128: half of each end, each product shifted.
    EXPECT_EQ(VectorGradient_ColourAt(g, 128), 0xFE7F007Fu);
    VectorFillStyle none;
    EXPECT_EQ(VectorGradient_ColourAt(none, 10), 0u);

    g.kind = 0;
    const int32_t linear = VectorGradient_CreateTexture(g);
    ASSERT_GE(linear, 0);
    EXPECT_EQ(Pixel(linear, 0, 0)[0], 255);
    EXPECT_EQ(Pixel(linear, 255, 0)[2], 255);
    g.kind = 1;
    const int32_t radial = VectorGradient_CreateTexture(g);
    ASSERT_GE(radial, 0);
    // The corner's ratio 360 clamps to the last stop; the centre is the first.
    EXPECT_EQ(std::memcmp(Pixel(radial, 0, 0).data(), "\x00\x00\xFF\xFF", 4), 0);
    EXPECT_EQ(std::memcmp(Pixel(radial, 31, 31).data(), "\xFF\x00\x00\xFF", 4), 0);
    g.kind = 7;
    EXPECT_EQ(VectorGradient_CreateTexture(g), -1);
    Texture_Free(linear);
    Texture_Free(radial);
}

TEST(VectorDraw, ColourTermsShiftEachProduct) {
    const int32_t tint[4] = {255, 255, 255, 255};
    int32_t v[4];
    Vector_TintComponents(0xFFFFFFFFu, tint, v);
    // A sprite drawer's object: multiply 256, add 0.
    const int32_t full[4] = {256, 256, 256, 256}, zero[4] = {};
    EXPECT_EQ(Vector_ColourTerms(v, full, zero), 0xFEFEFEFEu);
    // draw_shape: multiply 255, the alpha's add term 255.
    const int32_t shape[4] = {255, 255, 255, 255}, alphaAdd[4] = {0, 0, 0, 255};
    EXPECT_EQ(Vector_ColourTerms(v, shape, alphaAdd), 0xFFFDFDFDu);
    const int32_t negative[4] = {-256, 0, 0, 0}, large[4] = {300, 0, 0, 0};
    EXPECT_EQ(Vector_ColourTerms(v, negative, zero) & 0xFFu, 0u);
    EXPECT_EQ(Vector_ColourTerms(v, full, large) & 0xFFu, 255u);
}

TEST(VectorDraw, FringesAreEmittedOnlyWithAntialiasing) {
    const std::unique_ptr<CSprite> s = VectorDrawLoad(SquareBlock(kRed));
    ASSERT_TRUE(s->vector);
    const VectorItem* shape = VectorSprite_FindItem(*s->vector, 1);
    ASSERT_NE(shape, nullptr);
    VectorAffine m;
    m.m00 = m.m11 = 0.05f;
    GR_Batch_Flush();
    EXPECT_EQ(Vector_DrawShape(*s, *shape, m, 20.0f, false, VectorTints{}), 2);
    const BatchInfo plain = GR_Batch_Info();
    EXPECT_EQ(plain.format, 16) << "solid fills draw untextured";
    EXPECT_EQ(plain.count % 6, 0);
    // Two triangles per fringe edge.
    EXPECT_EQ(Vector_DrawShape(*s, *shape, m, 20.0f, true, VectorTints{}), 2 + 8);
    GR_Batch_Flush();
}

TEST(VectorDraw, FramesLeaveTheStencilAndAddressStatesAsTheyWere) {
    std::unique_ptr<CSprite> s = VectorDrawLoad(SquareBlock(kRed, 3));
    CGPUState& st = GPUState();
    st.SetRenderState(kRS_StencilEnable, 0);
    st.SetRenderState(kRS_ColourWriteMask, 15);
    st.SetSamplerState(0, kSF_AddressU, 0);
    s->DrawVectorFrame(0, 0, 0, 5, 5, 1, 1, 0, 0xFFFFFFFFu, 1);
    EXPECT_EQ(st.GetRenderState(kRS_StencilEnable), 0u);
    EXPECT_EQ(st.GetRenderState(kRS_ColourWriteMask), 15u);
    EXPECT_EQ(st.GetSamplerState(0, kSF_AddressU), 0u);
    GR_Batch_Flush();
}

TEST(VectorDraw, DrawShapeRefusesMasksPastItsStack) {
    Sprite_Clear();
    const int32_t index = Sprite_Append(VectorDrawLoad(SquareBlock(kRed)));
    Draw_Shape(index, -1, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    for (int32_t i = 0; i < kDrawShapeMaskLimit + 5; ++i)
        Draw_Shape(index, 1, i + 1, 100000, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    EXPECT_EQ(Draw_ShapeMaskCount(), kDrawShapeMaskLimit);
    // A shape deeper than a mask's clip depth takes that mask off.
    Draw_Shape(index, 1, 100001, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    EXPECT_EQ(Draw_ShapeMaskCount(), 0);
    Draw_Shape(index, 1, 1, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    EXPECT_EQ(Draw_ShapeMaskCount(), 1);
    // Deleting the sprite before the end call leaves nothing to redraw.
    EXPECT_TRUE(Sprite_Delete(index));
    const int32_t other = Sprite_Append(VectorDrawLoad(SquareBlock(kBlue)));
    Draw_Shape(other, -2, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
    EXPECT_EQ(Draw_ShapeMaskCount(), 0);
    EXPECT_EQ(GPUState().GetRenderState(kRS_StencilEnable), 0u);
    GR_Batch_Flush();
    Sprite_Clear();
}

TEST(VectorDraw, PaletteAndPixelBitmapsSwapRedAndBlue) {
    // Two pixels: palette entries (bytes 0..3) 10 20 30 40 and 1 2 3 4.
    const uint8_t indices[4] = {1, 0, 0, 0};
    const uint8_t palette[8] = {10, 20, 30, 40, 1, 2, 3, 4};
    VectorItem item;
    item.type = 2;
    item.bitmapKind = 5;
    item.width = 2;
    item.height = 1;
    VectorBitmap_Decode(item, VectorBitmapData{indices, 4, nullptr, 0, palette, 8, nullptr, 0});
    ASSERT_GE(item.texture, 0);
    EXPECT_EQ(std::memcmp(Pixel(item.texture, 0, 0).data(), "\x03\x02\x01\x04", 4), 0);
    EXPECT_EQ(std::memcmp(Pixel(item.texture, 1, 0).data(), "\x1E\x14\x0A\x28", 4), 0);
    Texture_Free(item.texture);

    VectorItem cut = item;
    cut.texture = -1;
    // Rows of a palette image are padded to 4 bytes: 2 rows need 8.
    cut.height = 2;
    VectorBitmap_Decode(cut, VectorBitmapData{indices, 4, nullptr, 0, palette, 8, nullptr, 0});
    EXPECT_EQ(cut.texture, -1);

    const uint8_t pixels[4] = {1, 2, 3, 4};
    VectorItem direct;
    direct.type = 2;
    direct.bitmapKind = 9;
    direct.width = direct.height = 1;
    VectorBitmap_Decode(direct, VectorBitmapData{pixels, 4, nullptr, 0, nullptr, 0, nullptr, 0});
    ASSERT_GE(direct.texture, 0);
    EXPECT_EQ(std::memcmp(Pixel(direct.texture, 0, 0).data(), "\x03\x02\x01\x04", 4), 0);
    Texture_Free(direct.texture);
}

}  // namespace
