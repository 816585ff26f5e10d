// ETC1 decoding and the PVR layout helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/image/texture_compression.h"

namespace {

TEST(Etc1, SmallImageDecodesOneBlockAndKeepsItsCornerWithRedAndBlueExchanged) {
    // Individual mode, base colours R=0xF, G=0x8, B=0x0 for both halves,
    // table 0, every pixel index 0 (modifier +2).
    const uint8_t block[8] = {0xFF, 0x88, 0x00, 0x00, 0, 0, 0, 0};
    uint8_t out[2 * 2 * 4];
    const int32_t w = 2, h = 2;
    EXPECT_EQ(ETC1_Decompress(block, sizeof block, w, h, out, 0), 8u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(out[4 * p + 0], 2) << "blue + 2 first";
        EXPECT_EQ(out[4 * p + 1], 0x88 + 2);
        EXPECT_EQ(out[4 * p + 2], 255) << "red clamped";
        EXPECT_EQ(out[4 * p + 3], 255);
    }
    EXPECT_EQ(ETC1_Decompress(block, 4, w, h, out, 0), 0u) << "too little data";
}

TEST(Etc1, DifferentialModeAndPixelIndexesPickTheModifiers) {
    // Differential: R base 16 (0x84 -> 0x80 >> 3), delta 0; table 1 for both
    // (5, 17); pixel (0,0) index msb 1 lsb 1 -> -17, pixel (1,0) lsb 1 -> +17.
    uint8_t block[8] = {0x80, 0x80, 0x80, 0x26, 0, 0, 0, 0};
    const int x1y0 = 4;  // pixel index of (1, 0)
    block[5] = 0x01;     // msb of pixel 0
    block[7] = 0x01 | static_cast<uint8_t>(1 << x1y0);
    uint8_t out[4 * 4 * 4];
    const int32_t w = 4, h = 4;
    ASSERT_EQ(ETC1_Decompress(block, sizeof block, w, h, out, 0), 8u);
    const int base = (16 << 3) | (16 >> 2);
    EXPECT_EQ(out[0], base - 17);
    EXPECT_EQ(out[4], base + 17);
    EXPECT_EQ(out[8], base + 5) << "index 0";
}

TEST(PvrHeader, MipLevelsAreRaisedToTheMinimumSize) {
    const PvrBlock b = PVR_CreateHeader(16, 8, 8, 8, 4, true);
    ASSERT_EQ(b.size, 52u + 192u);
    uint32_t words[13];
    std::memcpy(words, b.bytes.get(), sizeof words);
    EXPECT_EQ(words[0], 52u);
    EXPECT_EQ(words[1], 8u);
    EXPECT_EQ(words[2], 16u);
    EXPECT_EQ(words[5], 192u);
    EXPECT_EQ(words[6], 4u);
    EXPECT_EQ(words[12], 1u);
    EXPECT_EQ(PVR_CreateHeader(16, 8, 8, 8, 4, false).size, 52u + 64u);
}

TEST(PvrLayout, MortonOrderAndTiling) {
    uint32_t m = 0;
    Morton_Interleave(&m, 1, 0);
    EXPECT_EQ(m, 2u);
    Morton_Interleave(&m, 0, 1);
    EXPECT_EQ(m, 1u);
    Morton_Interleave(&m, 3, 3);
    EXPECT_EQ(m, 15u);

    const uint8_t source[4] = {10, 11, 12, 13};  // 2 x 2, row order
    uint8_t tiled[16];
    PVR_Twiddle(tiled, 4, 4, source, 2, 2, 1, false);
    EXPECT_EQ(tiled[2], 10) << "the source repeats";
    EXPECT_EQ(tiled[5], 13);
    uint8_t twiddled[4];
    const uint8_t mortonSource[4] = {20, 21, 22, 23};  // Morton index = (x in odd bits, y in even)
    PVR_Twiddle(twiddled, 2, 2, mortonSource, 2, 2, 1, true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(twiddled[i], 20 + i) << "a Morton copy of a Morton source is the same";

    EXPECT_TRUE(IsPowerOfTwo(1));
    EXPECT_TRUE(IsPowerOfTwo(64));
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_FALSE(IsPowerOfTwo(12));
}

}  // namespace
