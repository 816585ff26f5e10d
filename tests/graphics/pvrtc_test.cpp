// PVRTC decoding against hand-computed blocks: the colour unpacking and the
// modulation weights of both bit rates, the filtering between block centres
// with wrapped or clamped neighbours, the Morton order of the blocks and the
// minimum grid.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "graphics/image/texture_compression.h"

namespace {

using PvrtcRgba = std::array<int, 4>;

// Colour A opaque red (5-5-4), colour B opaque blue (5-5-5).
constexpr uint32_t kRedBlue = 0x801F0000u | 0xFC00u;
// Colour A opaque white, colour B opaque black; and both black.
constexpr uint32_t kWhiteBlack = 0x80000000u | 0xFFFEu;
constexpr uint32_t kPvrtcBlack = 0x80000000u | 0x8000u;

void Put(std::vector<uint8_t>& data, size_t index, uint32_t modulation, uint32_t colour) {
    if (data.size() < (index + 1) * 8) data.resize((index + 1) * 8);
    for (int i = 0; i < 4; ++i) {
        data[index * 8 + i] = static_cast<uint8_t>(modulation >> (8 * i));
        data[index * 8 + 4 + i] = static_cast<uint8_t>(colour >> (8 * i));
    }
}

std::vector<uint8_t> Uniform(size_t blocks, uint32_t modulation, uint32_t colour) {
    std::vector<uint8_t> data;
    for (size_t i = 0; i < blocks; ++i) Put(data, i, modulation, colour);
    return data;
}

struct Image {
    int32_t width;
    std::vector<uint8_t> pixels;
    PvrtcRgba At(int x, int y) const {
        const size_t p = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[p], pixels[p + 1], pixels[p + 2], pixels[p + 3]};
    }
};

Image Decode(const std::vector<uint8_t>& data, bool twoBit, int32_t w, int32_t h, bool wrap = true) {
    Image image{w, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0xCD)};
    const size_t read = PVRTC_DecompressGrid(data.data(), data.size(), twoBit, w, h, wrap, image.pixels.data());
    EXPECT_EQ(read, data.size());
    return image;
}

TEST(Pvrtc, FourBitModulationWeightsAndPunchThrough) {
    struct Case {
        uint32_t modulation;
        bool punchThroughMode;
        PvrtcRgba expected;
    } cases[] = {
        {0x00000000u, false, {255, 0, 0, 255}},   // weight 0: colour A
        {0xFFFFFFFFu, false, {0, 0, 255, 255}},   // weight 8: colour B
        {0x55555555u, false, {159, 0, 95, 255}},  // weight 3
        {0xAAAAAAAAu, false, {95, 0, 159, 255}},  // weight 5
        {0x55555555u, true, {127, 0, 127, 255}},  // weight 4
        {0xAAAAAAAAu, true, {127, 0, 127, 0}},    // weight 4, alpha punched out
    };
    for (const Case& c : cases) {
        // A 4 x 4 image still reads the minimum 2 x 2 grid of blocks.
        const Image image = Decode(Uniform(4, c.modulation, kRedBlue | (c.punchThroughMode ? 1u : 0u)), false, 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(image.At(x, y), c.expected) << std::hex << c.modulation;
    }
}

TEST(Pvrtc, TranslucentColoursWidenTheirChannels) {
    // A: alpha 3, R 0xF, G 0x8, B 0x7 (3-4-4-3); B: alpha 7, R 0x1, G 0x0, B 0xF (3-4-4-4).
    const uint32_t colour =
        (7u << 28 | 0x1u << 24 | 0x0u << 20 | 0xFu << 16) | (3u << 12 | 0xFu << 8 | 0x8u << 4 | 7u << 1);
    const Image a = Decode(Uniform(4, 0, colour), false, 4, 4);
    // 5-bit channels 31, 17, 31 and 4-bit alpha 6, widened to 8 bits.
    EXPECT_EQ(a.At(1, 1), (PvrtcRgba{255, 140, 255, 102}));
    const Image b = Decode(Uniform(4, 0xFFFFFFFFu, colour), false, 4, 4);
    // 5-bit channels 2, 0, 31 and alpha 14.
    EXPECT_EQ(b.At(1, 1), (PvrtcRgba{16, 0, 255, 238}));
}

TEST(Pvrtc, ColoursFilterBetweenBlockCentresWithWrapOrClamp) {
    // 8 x 8 pixels, 2 x 2 blocks; only block (0, 0) (stored first) has a white A.
    std::vector<uint8_t> data = Uniform(4, 0, kPvrtcBlack);
    Put(data, 0, 0, kWhiteBlack);
    const Image wrapped = Decode(data, false, 8, 8, true);
    const Image clamped = Decode(data, false, 8, 8, false);
    struct Case {
        int x, y, wrapped, clamped;
    } cases[] = {
        {2, 2, 255, 255},  // the block's centre
        {4, 2, 127, 127},  // half way to the next centre
        {0, 0, 63, 255},   // a quarter of the four corners around it / the edge block alone
        {6, 6, 0, 0},      // the centre of the opposite block
        {7, 7, 15, 0},     // 1/16 of the wrapped corner block / nothing past the edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped.At(c.x, c.y), (PvrtcRgba{c.wrapped, c.wrapped, c.wrapped, 255})) << c.x << "," << c.y;
        EXPECT_EQ(clamped.At(c.x, c.y), (PvrtcRgba{c.clamped, c.clamped, c.clamped, 255})) << c.x << "," << c.y;
    }
    // PVRTC_Decompress wraps.
    std::vector<uint8_t> out(8 * 8 * 4);
    EXPECT_EQ(PVRTC_Decompress(data.data(), data.size(), false, 8, 8, out.data()), 32u);
    EXPECT_EQ(out, wrapped.pixels);
}

TEST(Pvrtc, BlocksAreStoredInMortonOrder) {
    // Stored block 2 is grid block (1, 0): x takes the odd bits of the index.
    std::vector<uint8_t> data = Uniform(4, 0, kPvrtcBlack);
    Put(data, 2, 0, kWhiteBlack);
    const Image image = Decode(data, false, 8, 8, false);
    EXPECT_EQ(image.At(6, 2), (PvrtcRgba{255, 255, 255, 255}));
    EXPECT_EQ(image.At(2, 6), (PvrtcRgba{0, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 2), (PvrtcRgba{0, 0, 0, 255}));

    // A grid twice as wide as high keeps the extra x bit above the pairs:
    // grid block (2, 0) of a 4 x 2 grid is stored at index 4.
    std::vector<uint8_t> wide = Uniform(8, 0, kPvrtcBlack);
    Put(wide, 4, 0, kWhiteBlack);
    const Image w = Decode(wide, false, 16, 8, false);
    EXPECT_EQ(w.At(10, 2), (PvrtcRgba{255, 255, 255, 255}));
    EXPECT_EQ(w.At(2, 6), (PvrtcRgba{0, 0, 0, 255}));
}

TEST(Pvrtc, TwoBitModes) {
    struct Case {
        const char* what;
        uint32_t modulation;
        bool interpolated;
        int x, y;
        PvrtcRgba expected;
    } cases[] = {
        // One bit per pixel: row 0 of every block is colour B.
        {"direct, set bit", 0x000000FFu, false, 3, 0, {0, 0, 255, 255}},
        {"direct, clear bit", 0x000000FFu, false, 3, 1, {255, 0, 0, 255}},
        {"direct, next block", 0x000000FFu, false, 11, 4, {0, 0, 255, 255}},
        // Stored code 3 at (2, 0), all other stored codes 0.
        {"stored pixel", 0x0000000Cu, true, 2, 0, {0, 0, 255, 255}},
        {"both directions", 0x0000000Cu, true, 2, 1, {191, 0, 63, 255}},
        {"both directions, neighbour in the block above", 0x0000000Cu, true, 1, 0, {191, 0, 63, 255}},
        {"horizontal only", 0x0000000Du, true, 1, 0, {127, 0, 127, 255}},
        {"horizontal only, no stored neighbour set", 0x0000000Du, true, 2, 1, {255, 0, 0, 255}},
        {"vertical only", 0x0010000Du, true, 2, 1, {127, 0, 127, 255}},
        {"vertical only, no stored neighbour set", 0x0010000Du, true, 1, 0, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const Image image = Decode(Uniform(4, c.modulation, kRedBlue | (c.interpolated ? 1u : 0u)), true, 16, 8);
        EXPECT_EQ(image.At(c.x, c.y), c.expected) << c.what;
    }
}

TEST(Pvrtc, ShortDataWritesNothing) {
    const std::vector<uint8_t> data = Uniform(3, 0, kRedBlue);
    std::vector<uint8_t> out(4 * 4 * 4, 0xCD);
    EXPECT_EQ(PVRTC_Decompress(data.data(), data.size(), false, 4, 4, out.data()), 0u);
    EXPECT_EQ(PVRTC_Decompress(data.data(), data.size(), true, 4, 4, out.data()), 0u);
    EXPECT_EQ(PVRTC_Decompress(nullptr, 0, false, 4, 4, out.data()), 0u);
    for (uint8_t b : out) ASSERT_EQ(b, 0xCD);
}

}  // namespace
