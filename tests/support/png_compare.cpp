// Compares two PNG images pixel by pixel within a per-channel tolerance.
//
//   dravik-png-compare ACTUAL EXPECTED [TOLERANCE]
//
// Both images are read as 8-bit RGBA. Exit code 0 when they have the same
// size and no channel of any pixel differs by more than TOLERANCE (default
// 2); 1 otherwise, with the size mismatch or the first differing pixels and
// the count of them on standard error; 2 when an image cannot be read.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Image {
    png_uint_32 width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Read(const char* path, Image* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out->width = image.width;
    out->height = image.height;
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s ACTUAL EXPECTED [TOLERANCE]\n", argv[0]);
        return 2;
    }
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : 2;
    Image actual, expected;
    if (!Read(argv[1], &actual) || !Read(argv[2], &expected)) return 2;
    if (actual.width != expected.width || actual.height != expected.height) {
        std::fprintf(stderr, "%s is %ux%u, %s is %ux%u\n", argv[1], actual.width, actual.height, argv[2],
                     expected.width, expected.height);
        return 1;
    }
    long differing = 0;
    for (png_uint_32 y = 0; y < actual.height; ++y) {
        for (png_uint_32 x = 0; x < actual.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * actual.width + x) * 4;
            bool same = true;
            for (size_t c = 0; c < 4; ++c)
                if (std::abs(actual.rgba[at + c] - expected.rgba[at + c]) > tolerance) same = false;
            if (same) continue;
            if (++differing <= 10)
                std::fprintf(stderr, "pixel (%u, %u): %02x%02x%02x%02x, expected %02x%02x%02x%02x\n", x, y,
                             actual.rgba[at], actual.rgba[at + 1], actual.rgba[at + 2], actual.rgba[at + 3],
                             expected.rgba[at], expected.rgba[at + 1], expected.rgba[at + 2], expected.rgba[at + 3]);
        }
    }
    if (differing > 0) {
        std::fprintf(stderr, "%ld pixels differ by more than %d\n", differing, tolerance);
        return 1;
    }
    return 0;
}
