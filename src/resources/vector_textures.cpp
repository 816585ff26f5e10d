// The textures of vector sprites that are made once while a block is read:
// gradient ramps and the embedded bitmaps of blocks before version 8.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/image/image_decode.h"
#include "graphics/texture_table.h"
#include "platform/memory_stream.h"
#include "resources/sprite_vector.h"

// Turns gradient fills and embedded pictures into textures, and frees them along with the sprite
// data that holds their ids. A gradient is sampled from its stops into a small pixel buffer, while
// a bitmap is decoded or unpacked according to its kind. Both paths end in one RGBA byte buffer
// given to the texture table, and the id that comes back is stored in the item or returned to the
// caller. A negative id means no texture, so the destructor passes over it.
VectorSpriteData::~VectorSpriteData() {
    for (VectorItem& item : items) {
        if (item.texture >= 0) Texture_Free(item.texture);
        for (VectorSubshape& sub : item.subshapes)
            for (VectorFillStyle& style : sub.fillStyles)
                if (style.texture >= 0) Texture_Free(style.texture);
    }
}

// Relies on stops in rising ratio order. A ratio outside them takes the nearest end stop's colour,
// and an empty list gives 0, which is fully clear.
uint32_t VectorGradient_ColourAt(const VectorFillStyle& g, int32_t ratio) {
    if (g.stops.empty()) return 0;
    ratio = std::clamp(ratio, 0, 255);
    if (ratio < g.stops[0].ratio) return g.stops[0].colour;
    size_t i = 1;
    while (i < g.stops.size() && g.stops[i].ratio < ratio) ++i;
    if (i >= g.stops.size()) return g.stops.back().colour;
    const VectorGradientStop& a = g.stops[i - 1];
    const VectorGradientStop& b = g.stops[i];
    // Happens when the first two stops coincide and their own ratio is asked for; the division
    // below would be by zero.
    if (a.ratio == b.ratio) return a.colour;
    // The weight of b in 256ths: ratio 64 between stops at 0 and 128 gives t = 128, so channel
    // values 0 and 200 blend to 100.
    const int32_t t = ((ratio - a.ratio) * 256) / (b.ratio - a.ratio);
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const int32_t ca = static_cast<int32_t>((a.colour >> (8 * k)) & 0xFFu);
        const int32_t cb = static_cast<int32_t>((b.colour >> (8 * k)) & 0xFFu);
        const int32_t v = ((cb * t) >> 8) + ((ca * (256 - t)) >> 8);
        out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << (8 * k);
    }
    return out;
}

namespace {

// The colour's lowest byte goes first and becomes red, whatever the byte order of the machine.
void PutColour(std::vector<uint8_t>& pixels, size_t i, uint32_t colour) {
    for (size_t k = 0; k < 4; ++k) pixels[i * 4 + k] = static_cast<uint8_t>(colour >> (8 * k));
}

int32_t MakeTexture(int32_t width, int32_t height, const std::vector<uint8_t>& pixels) {
    return Texture_CreateFromRGBA(width, height, pixels.data(), pixels.size());
}

}  // namespace

int32_t VectorGradient_CreateTexture(const VectorFillStyle& g) {
    if (g.kind == 0) {
        std::vector<uint8_t> pixels(256 * 4);
        for (int32_t i = 0; i < 256; ++i) PutColour(pixels, static_cast<size_t>(i), VectorGradient_ColourAt(g, i));
        return MakeTexture(256, 1, pixels);
    }
    if (g.kind == 1) {
        std::vector<uint8_t> pixels(64 * 64 * 4);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                // Distance from pixel (31, 31), with 31 pixels out being ratio 255. The corner
                // (63, 63) comes to about 372, which VectorGradient_ColourAt clamps to 255.
                const float d = std::sqrt(static_cast<float>((x - 31) * (x - 31) + (y - 31) * (y - 31)));
                const auto ratio = static_cast<int32_t>(d / 31.0f * 255.0f);
                PutColour(pixels, static_cast<size_t>(y * 64 + x), VectorGradient_ColourAt(g, ratio));
            }
        return MakeTexture(64, 64, pixels);
    }
    return -1;
}

namespace {

// A decoder's block copied out (red, green, blue, alpha bytes).
bool TakeBlock(ImageBlock block, int32_t w, int32_t h, std::vector<uint8_t>* out) {
    if (!block || w <= 0 || h <= 0) return false;
    out->assign(block.get(), block.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, int32_t* w, int32_t* h, std::vector<uint8_t>* out) {
    return TakeBlock(JPEG_DecodeFromMemory(data, size, w, h), *w, *h, out);
}

}  // namespace

// Encoded kinds report their own size, while the raw ones (5 to 9) take it from the item and must
// check it against the data's length.
void VectorBitmap_Decode(VectorItem& item, const VectorBitmapData& in) {
    std::vector<uint8_t> pixels;
    int32_t w = 0, h = 0;
    bool ok = false;
    switch (item.bitmapKind) {
        case 0:
            // Tables stored apart go in front of the picture's data to form one stream; without
            // them the data is decoded as it stands, like kind 1.
            if (in.tablesLength > 0) {
                std::vector<uint8_t> joined(in.tables, in.tables + in.tablesLength);
                joined.insert(joined.end(), in.data, in.data + in.dataLength);
                ok = DecodeJpeg(joined.data(), joined.size(), &w, &h, &pixels);
                break;
            }
            [[fallthrough]];
        case 1:
            ok = DecodeJpeg(in.data, in.dataLength, &w, &h, &pixels);
            break;
        case 2: {
            ok = DecodeJpeg(in.data, in.dataLength, &w, &h, &pixels);
            if (!ok) break;
            CStream packed;
            packed.WriteInteger(static_cast<int32_t>(in.alphaLength));
            packed.WriteBytes(in.alpha, in.alphaLength);
            packed.SetPosition(0);
            const std::unique_ptr<CStream> alpha = ZDecompressStream(packed);
            // ok is already true here, so a picture whose alpha cannot be unpacked is still used,
            // with the alpha its decoder gave.
            if (!alpha) break;
            // Bounded by both sizes: a short alpha plane leaves the remaining pixels as decoded,
            // and a long one is cut off.
            const size_t n = std::min<size_t>(static_cast<size_t>(w) * static_cast<size_t>(h),
                                              static_cast<size_t>(std::max<int64_t>(alpha->GetSize(), 0)));
            for (size_t i = 0; i < n; ++i) pixels[i * 4 + 3] = alpha->GetData()[i];
            break;
        }
        case 3: {
            const uint8_t* p = PNG_Decode(in.data, in.dataLength, &w, &h, false);
            if (p && w > 0 && h > 0) {
                // Copied before PNG_ReleaseDecoded, which runs on failure too.
                pixels.assign(p, p + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
                ok = true;
            }
            PNG_ReleaseDecoded();
            break;
        }
        case 4: {
            // Decoded first: the size it reports is read afterwards.
            ImageBlock block = GIF_DecodeFromMemory(in.data, in.dataLength, &w, &h);
            ok = TakeBlock(std::move(block), w, h, &pixels);
            break;
        }
        case 5:
        case 8: {
            w = item.width;
            h = item.height;
            if (w <= 0 || h <= 0 || w > 16384 || h > 16384) break;
            // Rows of indices are padded to four bytes: a width of 5 takes 8 bytes per row.
            const size_t row = (static_cast<size_t>(w) + 3u) & ~size_t{3};
            if (row * static_cast<size_t>(h) > in.dataLength) break;
            pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const size_t entry = in.data[static_cast<size_t>(y) * row + static_cast<size_t>(x)] * 4u;
                    // An index past the palette leaves the pixel clear.
                    if (entry + 4 > in.paletteLength) continue;
                    uint8_t* p =
                        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                    const uint8_t* e = in.palette + entry;
                    // Palette entries are stored blue, green, red, alpha, so red and blue change
                    // places.
                    p[0] = e[2];
                    p[1] = e[1];
                    p[2] = e[0];
                    p[3] = e[3];
                }
            ok = true;
            break;
        }
        case 6:
        case 7:
        case 9: {
            w = item.width;
            h = item.height;
            const size_t count = in.dataLength / 4u;
            // Four-byte pixels need no row padding, so comparing the pixel count with the data's
            // length is enough to keep the loop's reads inside it.
            if (w <= 0 || h <= 0 || static_cast<size_t>(w) * static_cast<size_t>(h) > count) break;
            pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
            for (size_t i = 0; i < pixels.size() / 4; ++i) {
                const uint8_t* s = in.data + i * 4;
                pixels[i * 4] = s[2];
                pixels[i * 4 + 1] = s[1];
                pixels[i * 4 + 2] = s[0];
                pixels[i * 4 + 3] = s[3];
            }
            ok = true;
            break;
        }
        default:
            break;
    }
    // On failure the item keeps the texture and decoded size it had.
    if (!ok) return;
    item.texture = MakeTexture(w, h, pixels);
    item.decodedWidth = w;
    item.decodedHeight = h;
}
