// PVRTC decoding. Every block carries two low-resolution colours (A and B)
// and a modulation weight per pixel; each pixel blends the A and B images,
// both upscaled bilinearly from the block centres.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/image/texture_compression.h"

namespace {

struct TextureCompressionPvrtcColour {
    int r, g, b, a;  // 5-bit colour channels, 4-bit alpha
};

struct Block {
    uint32_t modulation;
    uint32_t colour;
    TextureCompressionPvrtcColour a, b;
};

int Widen4To5(uint32_t v) { return static_cast<int>((v << 1) | (v >> 3)); }
int Widen3To5(uint32_t v) { return static_cast<int>((v << 2) | (v >> 1)); }

TextureCompressionPvrtcColour ColourA(uint32_t c) {
    if (c & 0x8000u)  // opaque: RGB 5-5-4
        return {static_cast<int>((c >> 10) & 31), static_cast<int>((c >> 5) & 31), Widen4To5((c >> 1) & 15), 15};
    // translucent: ARGB 3-4-4-3
    return {Widen4To5((c >> 8) & 15), Widen4To5((c >> 4) & 15), Widen3To5((c >> 1) & 7),
            static_cast<int>(((c >> 12) & 7) << 1)};
}

TextureCompressionPvrtcColour ColourB(uint32_t c) {
    if (c & 0x80000000u)  // opaque: RGB 5-5-5
        return {static_cast<int>((c >> 26) & 31), static_cast<int>((c >> 21) & 31), static_cast<int>((c >> 16) & 31),
                15};
    // translucent: ARGB 3-4-4-4
    return {Widen4To5((c >> 24) & 15), Widen4To5((c >> 20) & 15), Widen4To5((c >> 16) & 15),
            static_cast<int>(((c >> 28) & 7) << 1)};
}

// The position of block (x, y) in the data: the bits of x and y interleaved
// (y in the even bits) as far as the smaller side reaches, the rest of the
// longer side's coordinate above them.
uint64_t BlockIndex(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY) {
    const uint32_t smaller = std::min(blocksX, blocksY);
    uint64_t index = 0;
    int shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift) {
        if (y & bit) index |= uint64_t{1} << (2 * shift);
        if (x & bit) index |= uint64_t{1} << (2 * shift + 1);
    }
    const uint64_t rest = (blocksY < blocksX ? x : y) >> shift;
    return index | (rest << (2 * shift));
}

class Decoder {
  public:
    Decoder(std::vector<Block> blocks, bool twoBit, int32_t blocksX, int32_t blocksY, bool wrap)
        : blocks_(std::move(blocks)),
          twoBit_(twoBit),
          blockWidth_(twoBit ? 8 : 4),
          blocksX_(blocksX),
          blocksY_(blocksY),
          wrap_(wrap) {}

    // Pixel (x, y) as R, G, B, A.
    void Pixel(int32_t x, int32_t y, uint8_t* out) const {
        const TextureCompressionPvrtcColour a = Upscaled(x, y, false), b = Upscaled(x, y, true);
        bool punchThrough = false;
        const int m = Modulation(x, y, &punchThrough);
        out[0] = static_cast<uint8_t>((a.r * (8 - m) + b.r * m) / 8);
        out[1] = static_cast<uint8_t>((a.g * (8 - m) + b.g * m) / 8);
        out[2] = static_cast<uint8_t>((a.b * (8 - m) + b.b * m) / 8);
        out[3] = punchThrough ? 0 : static_cast<uint8_t>((a.a * (8 - m) + b.a * m) / 8);
    }

  private:
    static int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    int32_t Wrapped(int32_t i, int32_t n) const {
        if (wrap_) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    }

    const Block& At(int32_t bx, int32_t by) const {
        bx = Wrapped(bx, blocksX_);
        by = Wrapped(by, blocksY_);
        return blocks_[static_cast<size_t>(by) * static_cast<size_t>(blocksX_) + static_cast<size_t>(bx)];
    }

    // Colour A (or B) at the pixel, filtered between the four block centres
    // around it, widened to 8 bits.
    TextureCompressionPvrtcColour Upscaled(int32_t x, int32_t y, bool second) const {
        const int32_t tx = x - blockWidth_ / 2, ty = y - 2;
        const int32_t bx = FloorDiv(tx, blockWidth_), by = FloorDiv(ty, 4);
        const int fx = tx - bx * blockWidth_, fy = ty - by * 4;
        const TextureCompressionPvrtcColour* c[4] = {
            second ? &At(bx, by).b : &At(bx, by).a, second ? &At(bx + 1, by).b : &At(bx + 1, by).a,
            second ? &At(bx, by + 1).b : &At(bx, by + 1).a, second ? &At(bx + 1, by + 1).b : &At(bx + 1, by + 1).a};
        const int w[4] = {(blockWidth_ - fx) * (4 - fy), fx * (4 - fy), (blockWidth_ - fx) * fy, fx * fy};
        TextureCompressionPvrtcColour sum{0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            sum.r += w[i] * c[i]->r;
            sum.g += w[i] * c[i]->g;
            sum.b += w[i] * c[i]->b;
            sum.a += w[i] * c[i]->a;
        }
        // The weights add up to 16 (4 x 4 blocks) or 32 (8 x 4 blocks).
        if (twoBit_)
            return {(sum.r >> 7) + (sum.r >> 2), (sum.g >> 7) + (sum.g >> 2), (sum.b >> 7) + (sum.b >> 2),
                    (sum.a >> 5) + (sum.a >> 1)};
        return {(sum.r >> 6) + (sum.r >> 1), (sum.g >> 6) + (sum.g >> 1), (sum.b >> 6) + (sum.b >> 1),
                (sum.a >> 4) + sum.a};
    }

    // The weight of colour B, 0 to 8.
    int Modulation(int32_t x, int32_t y, bool* punchThrough) const {
        static constexpr int kStandard[4] = {0, 3, 5, 8};
        const Block& block = At(x / blockWidth_, y / 4);
        const int lx = x % blockWidth_, ly = y % 4;
        const bool modeBit = (block.colour & 1u) != 0;
        if (!twoBit_) {
            const uint32_t v = (block.modulation >> (2 * (ly * 4 + lx))) & 3u;
            if (!modeBit) return kStandard[v];
            // Punch-through mode: 0, 4 (alpha 0), 4, 8.
            if (v == 2) *punchThrough = true;
            return v == 0 ? 0 : v == 3 ? 8 : 4;
        }
        if (!modeBit || ((lx ^ ly) & 1) == 0) return kStandard[TwoBitValue(block, lx, ly)];
        // A pixel between the stored ones takes the average of its
        // neighbours: both directions, or only horizontal / only vertical.
        const auto value = [&](int32_t nx, int32_t ny) {
            const int32_t bx = FloorDiv(nx, blockWidth_), by = FloorDiv(ny, 4);
            return kStandard[TwoBitValue(At(bx, by), nx - bx * blockWidth_, ny - by * 4)];
        };
        const int left = value(x - 1, y), right = value(x + 1, y);
        const int up = value(x, y - 1), down = value(x, y + 1);
        if ((block.modulation & 1u) == 0) return (left + right + up + down + 2) / 4;
        if (block.modulation & (1u << 20)) return (up + down + 1) / 2;
        return (left + right + 1) / 2;
    }

    // The two-bit code of a pixel of a two-bit-mode block: one bit per pixel
    // widened to 0 or 3 in the direct mode; in the interpolated mode the
    // stored code of a checkerboard pixel, where the codes whose low bit
    // carries the mode (the first pixel, and the centre one of the
    // horizontal- and vertical-only modes) repeat their high bit.
    static uint32_t TwoBitValue(const Block& block, int lx, int ly) {
        uint32_t bits = block.modulation;
        if ((block.colour & 1u) == 0) return ((bits >> (ly * 8 + lx)) & 1u) ? 3u : 0u;
        if (bits & 1u) bits = (bits & ~(1u << 20)) | (((bits >> 21) & 1u) << 20);
        bits = (bits & ~1u) | ((bits >> 1) & 1u);
        const int index = ly * 4 + lx / 2;
        return (bits >> (2 * index)) & 3u;
    }

    std::vector<Block> blocks_;  // grid order, row by row
    bool twoBit_;
    int32_t blockWidth_, blocksX_, blocksY_;
    bool wrap_;
};

}  // namespace

size_t PVRTC_DecompressGrid(const uint8_t* data, size_t dataSize, bool twoBitMode, int32_t width, int32_t height,
                            bool wrap, uint8_t* output) {
    if (!data || !output || width <= 0 || height <= 0) return 0;
    const int32_t blockWidth = twoBitMode ? 8 : 4;
    const int32_t blocksX = std::max((width - 1) / blockWidth + 1, 2);
    const int32_t blocksY = std::max((height - 1) / 4 + 1, 2);
    const uint64_t count = static_cast<uint64_t>(blocksX) * static_cast<uint64_t>(blocksY);
    if (dataSize / 8 < count) return 0;
    std::vector<Block> blocks;
    blocks.reserve(static_cast<size_t>(count));
    for (int32_t by = 0; by < blocksY; ++by)
        for (int32_t bx = 0; bx < blocksX; ++bx) {
            const uint64_t index = BlockIndex(static_cast<uint32_t>(bx), static_cast<uint32_t>(by),
                                              static_cast<uint32_t>(blocksX), static_cast<uint32_t>(blocksY));
            // A grid whose sides are no powers of two can place a block
            // past the data.
            if (index >= dataSize / 8) return 0;
            const uint8_t* p = data + index * 8;
            Block b{};
            b.modulation = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            b.colour = static_cast<uint32_t>(p[4]) | static_cast<uint32_t>(p[5]) << 8 |
                       static_cast<uint32_t>(p[6]) << 16 | static_cast<uint32_t>(p[7]) << 24;
            b.a = ColourA(b.colour);
            b.b = ColourB(b.colour);
            blocks.push_back(b);
        }
    const Decoder decoder(std::move(blocks), twoBitMode, blocksX, blocksY, wrap);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            decoder.Pixel(x, y,
                          output + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4);
    return static_cast<size_t>(count) * 8;
}

size_t PVRTC_Decompress(const uint8_t* data, size_t dataSize, bool twoBitMode, int32_t width, int32_t height,
                        uint8_t* output) {
    return PVRTC_DecompressGrid(data, dataSize, twoBitMode, width, height, true, output);
}
