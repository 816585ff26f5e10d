// The GIF capture's colour quantiser and fixed palette.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/image/gif_capture.h"
#include "graphics/image/neuquant.h"
#include "values/value.h"

namespace {

uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t p = 0;
    std::memcpy(&p, bytes, 4);
    return p;
}

TEST(GifQuantiser, RefusesSmallImagesAndBadSampleFactors) {
    struct Case {
        size_t pixels;
        int factor;
        const char* error;
    };
    const Case cases[] = {
        {400, 30, "Gif too small"},  // a 20 x 20 frame
        {502, 30, "Gif too small"},
        {506, 0, "Sample must be 1..30"},
        {506, 31, "Sample must be 1..30"},
        {506, 30, ""},  // 23 x 22 works
        {503, 1, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto q = NeuQuantizer::Make(std::vector<uint32_t>(c.pixels, Pixel(1, 2, 3)), c.factor, error);
        EXPECT_EQ(q.has_value(), *c.error == 0) << c.pixels << " " << c.factor;
        EXPECT_EQ(error, c.error);
    }
}

// Four flat colours in equal bands: each maps to a palette entry within a
// few steps of itself, and the reserved black and white map exactly.
TEST(GifQuantiser, LearnsTheColoursOfAnImage) {
    const uint32_t colours[] = {Pixel(200, 30, 40), Pixel(20, 180, 60), Pixel(40, 50, 220), Pixel(255, 255, 255)};
    std::vector<uint32_t> pixels;
    for (int i = 0; i < 64 * 64; ++i) pixels.push_back(colours[(i * 7 / 13) % 4]);
    std::string error;
    auto q = NeuQuantizer::Make(pixels, 1, error);
    ASSERT_TRUE(q.has_value());
    q->Run();
    for (uint32_t colour : colours) {
        const auto* c = reinterpret_cast<const uint8_t*>(&colour);
        const int index = q->Search(c[2], c[1], c[0]);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 256);
        const auto found = q->Colour(index);
        EXPECT_LE(std::abs(found[0] - c[0]) + std::abs(found[1] - c[1]) + std::abs(found[2] - c[2]), 12)
            << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << " -> " << int(found[0]) << "," << int(found[1])
            << "," << int(found[2]);
    }
    const auto black = q->Colour(q->Search(0, 0, 0));
    EXPECT_EQ(black[0] + black[1] + black[2], 0);
}

TEST(GifQuantiser, FixedPaletteIndex) {
    EXPECT_EQ(GifCapture_FixedIndex(255, 0, 0), 224);  // pure red
    EXPECT_EQ(GifCapture_FixedIndex(0, 0, 255), 3);    // pure blue
    EXPECT_EQ(GifCapture_FixedIndex(0, 255, 0), 28);
    EXPECT_EQ(GifCapture_FixedIndex(255, 255, 255), 255);
    EXPECT_EQ(GifCapture_FixedIndex(31, 32, 63), 4);
}

TEST(GifCapture, ShortCallsGiveMinusOneWithoutReadingArguments) {
    // No arguments at all: the handlers must not look at the argument array.
    for (auto handler : {F_GifAddSurface, F_GifSave, F_GifSaveBuffer}) {
        KXValue result{};
        KXValue_SetReal(&result, 0);
        handler(&result, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(result.val, -1);
    }
}

}  // namespace
