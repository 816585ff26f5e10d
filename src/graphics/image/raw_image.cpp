/*
 * Recognises PNG data by its signature and checks raw images, a 16-byte header followed by pixels,
 * without copying them.
 */
#include "graphics/image/image_decode.h"

#include <cstring>
#include <limits>

namespace {

// Assembles the value byte by byte as little-endian, so neither alignment nor host byte order
// matters.
uint32_t RawImageGetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool Image_IsPng(const void* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool RawImage_Parse(const void* data, size_t size, RawImageHeader* out) {
    constexpr size_t kHeader = 16;
    if (data == nullptr || size < kHeader) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    if (RawImageGetU32(p) != kRawImageMagic) return false;
    uint32_t w = RawImageGetU32(p + 4);
    uint32_t h = RawImageGetU32(p + 8);
    uint32_t kind = RawImageGetU32(p + 12);
    // Kind 1 has two bytes per pixel, any other kind four.
    uint64_t pixelSize = kind == 1 ? 2 : 4;
    constexpr uint32_t kMax = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    if (w > kMax || h > kMax) return false;
    // Two sides below 2^31 and a pixel of 4 bytes cannot overflow 64 bits.
    uint64_t need = static_cast<uint64_t>(w) * h * pixelSize;
    // A 10 x 10 image of kind 1 needs 200 bytes, so 216 in total. Extra trailing bytes are
    // accepted.
    if (need > size - kHeader) return false;
    if (out != nullptr) {
        out->width = static_cast<int32_t>(w);
        out->height = static_cast<int32_t>(h);
        out->kind = kind;
        out->pixelSize = static_cast<int32_t>(pixelSize);
        // Points into the caller's data, which must outlive the header.
        out->pixels = p + kHeader;
    }
    return true;
}
