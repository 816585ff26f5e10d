/*
 * Expands ETC1 blocks to pixels and produces PVR headers and twiddled element order.
 * ETC1_Decompress has DecodeBlock fill a temporary image of whole blocks, then copies the
 * requested part out with two channels exchanged. The PVR functions are separate from that path;
 * PVR_Twiddle relies on Morton_Interleave for its source index. No state is kept between calls.
 */
#include "graphics/image/texture_compression.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The row is chosen by a half-block's 3-bit table number, the column by a pixel's low bit; its
// high bit makes the value negative.
const int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
// Repeating the top bits in the low ones maps the full range onto 0 to 255: 15 becomes 255 here,
// and 31 becomes 255 in Extend5.
int Extend4(int v) { return (v << 4) | v; }
int Extend5(int v) { return (v << 3) | (v >> 2); }

// One 4 x 4 block into RGBA pixels at `out` with `pitch` pixels per row.
void DecodeBlock(const uint8_t* b, uint8_t* out, int pitch) {
    int base[2][3];
    const bool diff = (b[3] & 2) != 0, flip = (b[3] & 1) != 0;
    for (int c = 0; c < 3; ++c) {
        if (diff) {
            const int v = b[c] >> 3;
            int d = b[c] & 7;
            // The three bits are a signed difference from -4 to 3, so 6 means -2.
            if (d >= 4) d -= 8;
            base[0][c] = Extend5(v);
            // The mask keeps the sum within five bits, which Extend5 needs to stay at or below
            // 255.
            base[1][c] = Extend5((v + d) & 31);
        } else {
            base[0][c] = Extend4(b[c] >> 4);
            base[1][c] = Extend4(b[c] & 15);
        }
    }
    const int table[2] = {b[3] >> 5, (b[3] >> 2) & 7};
    // The selector word is stored high byte first, unlike the little-endian words of PVRTC.
    const uint32_t bits =
        static_cast<uint32_t>(b[4]) << 24 | static_cast<uint32_t>(b[5]) << 16 | static_cast<uint32_t>(b[6]) << 8 | b[7];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            // Selectors run down the columns. Pixel (2, 1) has index 9, so its low bit is bit 9
            // and its high bit is bit 25.
            const int i = x * 4 + y;
            // Flipped blocks are split into an upper and a lower half, others into a left and a
            // right one. Each half has its own base colour and table.
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int msb = (bits >> (16 + i)) & 1, lsb = (bits >> i) & 1;
            const int* m = kModifiers[table[sub]];
            // For table 0 the codes 00, 01, 10 and 11 give +2, +8, -2 and -8.
            const int modifier = msb ? (lsb ? -m[1] : -m[0]) : (lsb ? m[1] : m[0]);
            uint8_t* p = out + (static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 3; ++c) p[c] = Clamp(base[sub][c] + modifier);
            p[3] = 255;
        }
}

}  // namespace

size_t ETC1_Decompress(const uint8_t* data, size_t dataSize, const int32_t& width, const int32_t& height,
                       uint8_t* output, int32_t) {
    if (!data || !output || width <= 0 || height <= 0) return 0;
    const int32_t w = std::max(width, 4), h = std::max(height, 4);
    const int32_t blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    // Eight bytes per block, partial blocks counted whole: a 5 x 5 image takes 2 x 2 blocks, or 32
    // bytes.
    const size_t needed = static_cast<size_t>(blocksX) * static_cast<size_t>(blocksY) * 8;
    if (dataSize < needed) return 0;
    const int32_t pitch = blocksX * 4;
    // DecodeBlock always writes 16 pixels, so edge blocks need room beyond the image. Decoding
    // here keeps them from overrunning the output, which holds only width x height pixels.
    std::vector<uint8_t> image(static_cast<size_t>(pitch) * static_cast<size_t>(blocksY) * 4 * 4);
    for (int32_t by = 0; by < blocksY; ++by)
        for (int32_t bx = 0; bx < blocksX; ++bx)
            DecodeBlock(
                data + (static_cast<size_t>(by) * static_cast<size_t>(blocksX) + static_cast<size_t>(bx)) * 8,
                &image[(static_cast<size_t>(by) * 4 * static_cast<size_t>(pitch) + static_cast<size_t>(bx) * 4) * 4],
                pitch);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* s =
                &image[(static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)) * 4];
            uint8_t* d = output + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    return static_cast<size_t>(w) * static_cast<size_t>(h) / 2;
}

// Sums the bits of each level, with every side raised to its minimum. An 8 x 8 mipmapped image at
// 4 bits with a 4 x 4 minimum counts 256 + 64 + 64 + 64 bits, giving 56 data bytes and a block of
// 108.
PvrBlock PVR_CreateHeader(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight, int32_t bitsPerPixel,
                          bool mipMapped) {
    uint64_t bits = 0;
    int32_t w = width, h = height;
    for (;;) {
        bits += static_cast<uint64_t>(std::max(w, minWidth)) * static_cast<uint64_t>(std::max(h, minHeight)) *
                static_cast<uint64_t>(std::max(bitsPerPixel, 0));
        // The last level counted is the first whose halves are both 0.
        if (!mipMapped || (w / 2 == 0 && h / 2 == 0)) break;
        w /= 2;
        h /= 2;
    }
    const uint32_t dataSize = static_cast<uint32_t>(bits / 8);
    PvrBlock block;
    block.size = 52 + static_cast<size_t>(dataSize);
    block.bytes = std::make_unique<uint8_t[]>(block.size);
    std::memset(block.bytes.get(), 0, block.size);
    // Height precedes width, and the words are copied in the host's byte order.
    const uint32_t words[13] = {52,
                                static_cast<uint32_t>(height),
                                static_cast<uint32_t>(width),
                                0,
                                0,
                                dataSize,
                                static_cast<uint32_t>(bitsPerPixel),
                                0,
                                0,
                                0,
                                0,
                                0,
                                1};
    std::memcpy(block.bytes.get(), words, sizeof words);
    return block;
}

// For example, u = 1 and v = 2 give 2 + 4 = 6.
void Morton_Interleave(uint32_t* out, uint32_t u, uint32_t v) {
    uint32_t r = 0;
    for (int i = 0; i < 16; ++i) {
        r |= ((v >> i) & 1u) << (2 * i);
        r |= ((u >> i) & 1u) << (2 * i + 1);
    }
    *out = r;
}

void PVR_Twiddle(uint8_t* output, int32_t width, int32_t height, const uint8_t* source, int32_t sourceWidth,
                 int32_t sourceHeight, int32_t elementSize, bool morton) {
    if (!output || !source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || elementSize <= 0)
        return;
    const uint32_t total = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    for (uint32_t i = 0; i < total; ++i) {
        uint32_t x = i % static_cast<uint32_t>(width), y = i / static_cast<uint32_t>(width);
        if (morton) {
            // Undoes Morton_Interleave: odd bits of i form x and even bits form y, so i = 6 gives
            // x = 1, y = 2.
            x = y = 0;
            for (int b = 0; b < 16; ++b) {
                x |= ((i >> (2 * b + 1)) & 1u) << b;
                y |= ((i >> (2 * b)) & 1u) << b;
            }
        }
        // The remainder repeats the source as a tile when the output is larger.
        const uint32_t sx = x % static_cast<uint32_t>(sourceWidth), sy = y % static_cast<uint32_t>(sourceHeight);
        uint32_t index = sy * static_cast<uint32_t>(sourceWidth) + sx;
        if (morton) Morton_Interleave(&index, sx, sy);
        // A Morton index past the source (a source that is no power of two)
        // is taken in row order instead.
        if (index >= static_cast<uint32_t>(sourceWidth) * static_cast<uint32_t>(sourceHeight))
            index = sy * static_cast<uint32_t>(sourceWidth) + sx;
        std::memcpy(output + static_cast<size_t>(i) * static_cast<size_t>(elementSize),
                    source + static_cast<size_t>(index) * static_cast<size_t>(elementSize),
                    static_cast<size_t>(elementSize));
    }
}

// n & (n - 1) clears the lowest set bit: 16 leaves 0, 12 leaves 8. Zero needs its own test, as it
// would pass otherwise.
bool IsPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }
