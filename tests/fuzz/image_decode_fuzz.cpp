// libFuzzer target for the image decoders: the first byte picks GIF, JPEG,
// PNG (decode or header only) or a "RAW " block; the rest is the file. Every
// decoder must give null or a block of exactly width x height x 4 bytes.
#include "graphics/image/image_decode.h"

#include <cstdint>
#include <vector>

namespace {

void CheckBlock(const uint8_t* pixels, int32_t w, int32_t h) {
    if (pixels == nullptr) return;
    if (w <= 0 || h <= 0 || w > kImageMaxSide || h > kImageMaxSide) __builtin_trap();
    // Touch the first and last pixel so a short block shows under the sanitizer.
    volatile uint8_t first = pixels[0];
    volatile uint8_t last = pixels[static_cast<size_t>(w) * h * 4 - 1];
    (void)first;
    (void)last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    // The decoders are handed a copy of exactly the file's size, so a read past
    // its end is caught.
    const size_t n = size - 1;
    const std::vector<uint8_t> copy(data + 1, data + size);
    const uint8_t* file = copy.data();
    int32_t w = 0, h = 0;
    switch (selector % 5) {
        case 0: {
            ImageBlock pixels = GIF_DecodeFromMemory(file, n, &w, &h);
            CheckBlock(pixels.get(), w, h);
            break;
        }
        case 1: {
            ImageBlock pixels = JPEG_DecodeFromMemory(file, n, &w, &h);
            CheckBlock(pixels.get(), w, h);
            break;
        }
        case 2: {
            TextureGlobalScale = 1 << (selector >> 5 & 3);
            const uint8_t* pixels = PNG_Decode(file, n, &w, &h, (selector & 0x10) != 0);
            CheckBlock(pixels, w, h);
            PNG_ReleaseDecoded();
            break;
        }
        case 3:
            PNG_GetSize(file, n, &w, &h);
            break;
        case 4: {
            RawImageHeader header;
            if (RawImage_Parse(file, n, &header) && header.width > 0 && header.height > 0) {
                volatile uint8_t last =
                    header.pixels[static_cast<size_t>(header.width) * header.height * header.pixelSize - 1];
                (void)last;
            }
            break;
        }
    }
    return 0;
}
