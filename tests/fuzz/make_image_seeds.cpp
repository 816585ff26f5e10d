// Writes seed files for the image decoders' fuzz target: one small image of
// each kind, made with the libraries' own encoders, behind its selector byte.
//   make_image_seeds DIR
#include <cstdio>
#include <string>

#include "graphics/image_fixtures.h"

using namespace image_fixtures;

namespace {

// The directory must already exist, because fopen does not create it; a file that cannot be opened
// is skipped without a message.
void Put(const std::string& dir, const char* name, uint8_t selector, const Bytes& file) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (f == nullptr) return;
    std::fputc(selector, f);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    const std::string dir = argv[1];

    GifImage image;
    image.left = 1;
    image.top = 1;
    image.width = 3;
    image.height = 2;
    // The four entries give raster indexes 0 to 3, with 3 marked transparent below. The 3 by 2
    // image at (1, 1) stays inside the 5 by 4 screen, so the raster must hold exactly six indexes.
    image.localMap = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
    image.transparent = 3;
    image.raster = {0, 1, 2, 3, 2, 1};
    Put(dir, "gif", 0, EncodeGif(5, 4, {{1, 1, 1}, {2, 2, 2}}, image));

    Bytes grey(16 * 16);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i);
    Put(dir, "jpeg_grey", 1, EncodeJpeg(16, 16, 1, grey, 50));
    Bytes rgb(8 * 8 * 3);
    // The product wraps at 256, so i = 37 gives 259, stored as 3.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    Put(dir, "jpeg_rgb", 1, EncodeJpeg(8, 8, 3, rgb, 50));

    PngImage palette;
    palette.width = 3;
    palette.height = 2;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // PNG treats palette entries beyond this list as opaque: the first colour is fully
    // transparent, the second about half, the third solid.
    palette.trans = {0, 128};
    palette.rows = {{0, 1, 2}, {2, 1, 0}};
    Put(dir, "png_palette", 2 | 0x30, EncodePng(palette));
    PngImage rgb16;
    rgb16.width = 4;
    rgb16.height = 4;
    rgb16.colourType = PNG_COLOR_TYPE_RGB;
    rgb16.bitDepth = 16;
    // A pixel takes 6 bytes, three channels of two bytes each, so a row is 24 bytes.
    rgb16.rows.assign(4, Bytes(4 * 6, 0x5A));
    Put(dir, "png_rgb16", 2, EncodePng(rgb16));
    PngImage grey2;
    grey2.width = 8;
    grey2.height = 1;
    grey2.colourType = PNG_COLOR_TYPE_GRAY;
    grey2.bitDepth = 2;
    // Eight 2-bit pixels fill two bytes: 0x1B unpacks to 0, 1, 2, 3 and 0xE4 to 3, 2, 1, 0.
    grey2.rows = {{0x1B, 0xE4}};
    Put(dir, "png_grey2", 3, EncodePng(grey2));

    Bytes raw = {'R', 'A', 'W', ' ', 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4};
    Put(dir, "raw", 4, raw);
    return 0;
}
