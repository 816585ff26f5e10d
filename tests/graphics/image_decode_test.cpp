// The decoders against files made here with libpng, libjpeg and giflib.
#include "graphics/image/image_decode.h"
#include "graphics/image/png_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "image_fixtures.h"
#include "platform/save_area.h"
#include "../platform/temp_save_area.h"

using namespace image_fixtures;

namespace {

// Runs the PNG, JPEG and GIF decoders and the raw block parser on files encoded in memory, and
// compares the result as RGBA pixels. The PNG decoder keeps its image in shared state until it is
// released, so a test must copy the pixels and release them before the next decode. The JPEG and
// GIF decoders hand back a block that the caller owns, so they need no such step. Another shared
// value, the global texture scale, is set and put back by the test that uses it. The last tests
// write a PNG into a temporary save area and read it back through the same decoder.
struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The casts to int make the channels print as numbers; a uint8_t would be streamed as a character.
// Test failure messages use this operator.
std::ostream& operator<<(std::ostream& os, const Rgba& p) {
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// Rows are packed without padding, so in a 3-wide image pixel (0, 1) starts at byte 12. The
// coordinates are not checked and must lie inside the image.
Rgba ImageDecodePixelAt(const uint8_t* pixels, int width, int x, int y) {
    const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Decodes through the shared state and copies the pixels out.
struct Decoded {
    // Both start at -1, the value the damaged-file test expects after a failed decode.
    int32_t width = -1, height = -1;
    std::vector<uint8_t> pixels;
    bool ok = false;
};

// Calls the decoder once and leaves the shared state empty again, so tests that use it cannot see
// each other's image.
Decoded DecodePng(const Bytes& file, bool scale = false) {
    Decoded d;
    const uint8_t* p = PNG_Decode(file.data(), file.size(), &d.width, &d.height, scale);
    if (p != nullptr) {
        d.ok = true;
        // The copy has to come before the release, because p points at the image the decoder
        // holds.
        d.pixels.assign(p, p + static_cast<size_t>(d.width) * d.height * 4);
    }
    // Runs after a failure as well. If an image stayed held, the next PNG_Decode would return it
    // and not look at its new file.
    PNG_ReleaseDecoded();
    return d;
}

// Keeps the first half, rounded down. For the files used here the signature survives, so the
// failure comes later, in the headers or the image data.
Bytes Truncated(const Bytes& file) { return Bytes(file.begin(), file.begin() + static_cast<long>(file.size() / 2)); }

PngImage PalettePngWithTransparency() {
    PngImage s;
    s.width = 3;
    s.height = 2;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.bitDepth = 8;
    s.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    s.trans = {0, 128};  // entry 2 has no alpha entry: opaque
    // One index per byte at this depth. The second row is the first reversed, so swapped rows
    // would show.
    s.rows = {{0, 1, 2}, {2, 1, 0}};
    return s;
}

// Each row is 2 pixels * 3 channels * 2 bytes = 12 bytes. High and low bytes differ in most
// channels, so taking the wrong half shows.
PngImage Rgb16Png() {
    PngImage s;
    s.width = 2;
    s.height = 2;
    s.colourType = PNG_COLOR_TYPE_RGB;
    s.bitDepth = 16;
    // Big-endian 16-bit channels; the high byte is what remains.
    s.rows = {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0x00, 0x01, 0x80, 0x00, 0x7F, 0xFF},
              {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54}};
    return s;
}

}  // namespace

TEST(ImagePngDecode, PaletteWithTransparencyKeepsPerEntryAlpha) {
    Decoded d = DecodePng(EncodePng(PalettePngWithTransparency()));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    // Alpha 0 must not wipe the colour: the palette entry's 10, 20, 30 comes through unchanged.
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 0, 0), (Rgba{10, 20, 30, 0}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 1, 0), (Rgba{40, 50, 60, 128}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 2, 0), (Rgba{70, 80, 90, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 0, 1), (Rgba{70, 80, 90, 255}));
}

TEST(ImagePngDecode, PaletteWithoutTransparencyIsOpaque) {
    PngImage s = PalettePngWithTransparency();
    // With no alpha entries the fixture writes no transparency chunk, so entry 0 changes from
    // alpha 0 to 255.
    s.trans.clear();
    Decoded d = DecodePng(EncodePng(s));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 3, 1, 0), (Rgba{40, 50, 60, 255}));
}

TEST(ImagePngDecode, SixteenBitChannelsBecomeEightBit) {
    Decoded d = DecodePng(EncodePng(Rgb16Png()));
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.pixels.size(), 2u * 2u * 4u);
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 2, 0, 0), (Rgba{0x12, 0xAB, 0xFF, 255}));
    // The low byte does not round the result up: 0x7FFF becomes 0x7F.
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 2, 1, 0), (Rgba{0x00, 0x80, 0x7F, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 2, 0, 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 2, 1, 1), (Rgba{0xFE, 0xBA, 0x76, 255}));
}

TEST(ImagePngDecode, SixteenBitGreyAlphaAndSubByteGreyAreWidened) {
    PngImage ga;
    ga.width = 1;
    ga.height = 1;
    ga.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    ga.bitDepth = 16;
    // Grey 0x4000 and alpha 0xC011, each high byte first. The grey's 0x40 is copied to red, green
    // and blue, and the alpha becomes 0xC0.
    ga.rows = {{0x40, 0x00, 0xC0, 0x11}};
    Decoded d = DecodePng(EncodePng(ga));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 1, 0, 0), (Rgba{0x40, 0x40, 0x40, 0xC0}));

    // 2-bit grey: levels 0..3 scale to 0, 85, 170, 255.
    PngImage g2;
    g2.width = 4;
    g2.height = 1;
    g2.colourType = PNG_COLOR_TYPE_GRAY;
    g2.bitDepth = 2;
    // One byte packs four pixels, the leftmost in the top two bits, which gives levels 0, 1, 2, 3.
    // Each is multiplied by 255 / 3 = 85.
    g2.rows = {{0b00011011}};
    d = DecodePng(EncodePng(g2));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 4, 0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 4, 1, 0), (Rgba{85, 85, 85, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 4, 2, 0), (Rgba{170, 170, 170, 255}));
    EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), 4, 3, 0), (Rgba{255, 255, 255, 255}));
}

TEST(ImagePngDecode, InterlacedRgbaReadsWhole) {
    PngImage s;
    // Neither side is a multiple of 8, the Adam7 pattern size, so the passes meet cut-off blocks
    // at the right and bottom edges.
    s.width = 9;
    s.height = 7;
    s.interlaced = true;
    for (uint32_t y = 0; y < s.height; ++y) {
        Bytes row;
        // Red holds x and green holds y, so a pixel put in the wrong place by a pass names where
        // it came from. Alpha x * y is at most 8 * 6 = 48 and fits a byte.
        for (uint32_t x = 0; x < s.width; ++x)
            row.insert(row.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, static_cast<uint8_t>(x * y)});
        s.rows.push_back(row);
    }
    Decoded d = DecodePng(EncodePng(s));
    ASSERT_TRUE(d.ok);
    for (uint32_t y = 0; y < s.height; ++y)
        EXPECT_EQ(std::memcmp(d.pixels.data() + y * s.width * 4, s.rows[y].data(), s.width * 4), 0) << y;
}

TEST(ImagePngDecode, ScaleHalvesWhileTheGlobalScaleLasts) {
    // Scale 4 allows two halvings, 4 to 2 to 1, so 256 x 128 becomes 128 x 64 and then 64 x 32.
    // The 3 x 100 image stops after one, at 1 x 50.
    struct Case {
        uint32_t w, h;
        int32_t scale;
        bool apply;
        int32_t outW, outH;
    } cases[] = {
        {256, 128, 4, true, 64, 32},
        {3, 100, 4, true, 1, 50},  // stops once a side is below 2
        {256, 128, 4, false, 256, 128},
        {8, 8, 1, true, 8, 8},
    };
    for (const Case& c : cases) {
        PngImage s;
        s.width = c.w;
        s.height = c.h;
        // With every byte at 200, any average is 200 again, so the corner check below holds at
        // each output size.
        s.rows.assign(c.h, Bytes(c.w * 4, 200));
        TextureGlobalScale = c.scale;
        Decoded d = DecodePng(EncodePng(s), c.apply);
        // The scale is global, so it is put back before the first ASSERT, which could leave the
        // test early and pass the value on to later tests.
        TextureGlobalScale = 1;
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(d.height, c.outH) << c.w << "x" << c.h;
        EXPECT_EQ(ImageDecodePixelAt(d.pixels.data(), d.width, d.width - 1, d.height - 1), (Rgba{200, 200, 200, 200}));
    }
}

TEST(ImagePngDecode, HalvingAveragesTwoByTwoBlocks) {
    // 2 x 2 to 1 x 1: each byte the truncated mean of the four.
    uint8_t px[16] = {0, 10, 255, 1, 4, 10, 255, 1, 8, 10, 255, 1, 13, 11, 255, 2};
    // Source and destination are the same buffer, so halving must work in place.
    HalfTextureRGBA(1, 1, px, 2, 2, px);
    // The first channel is (0 + 4 + 8 + 13) / 4 = 25 / 4, cut to 6, and the last is 5 / 4, cut to
    // 1.
    EXPECT_EQ((Rgba{px[0], px[1], px[2], px[3]}), (Rgba{6, 10, 255, 1}));
}

TEST(ImagePngDecode, HeldImageIsGivenAgainUntilReleased) {
    Bytes first = EncodePng(PalettePngWithTransparency());
    Bytes second = EncodePng(Rgb16Png());
    int32_t w = 0, h = 0;
    ASSERT_NE(PNG_Decode(first.data(), first.size(), &w, &h, false), nullptr);
    // The first image is still held, so this call ignores its own file and reports 3 x 2 again,
    // not the second file's 2 x 2.
    ASSERT_NE(PNG_Decode(second.data(), second.size(), &w, &h, false), nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    PNG_ReleaseDecoded();
    // The same call after a release decodes the second file.
    ASSERT_NE(PNG_Decode(second.data(), second.size(), &w, &h, false), nullptr);
    EXPECT_EQ(w, 2);
    PNG_ReleaseDecoded();
}

TEST(ImagePngDecode, GetSizeReadsOnlyTheHeader) {
    Bytes file = EncodePng(PalettePngWithTransparency());
    int32_t w = 0, h = 0;
    EXPECT_TRUE(PNG_GetSize(file.data(), file.size(), &w, &h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The chunks before the image data answer; the data itself is not needed.
    const uint8_t idat[4] = {'I', 'D', 'A', 'T'};
    // Points just past the chunk type, so the shortened file includes the IDAT length and name but
    // none of its data.
    size_t dataStart = static_cast<size_t>(std::search(file.begin(), file.end(), idat, idat + 4) - file.begin()) + 4;
    ASSERT_LT(dataStart, file.size());
    EXPECT_TRUE(PNG_GetSize(file.data(), dataStart, &w, &h));
    // 20 bytes hold the 8-byte signature, the chunk length, its type and the width, but not the
    // height. On failure both outputs are set to -1.
    EXPECT_FALSE(PNG_GetSize(file.data(), 20, &w, &h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST(ImagePngDecode, DamagedFilesGiveNullAndMinusOne) {
    Bytes good = EncodePng(Rgb16Png());
    Bytes badCrc = good;
    // Byte 20 is the first byte of the height. Changing it without updating the chunk's checksum
    // makes the header fail its CRC check.
    badCrc[20] ^= 0xFF;  // inside IHDR
    // In order: half a file, the signature alone, bytes that are no PNG, a wrong checksum, and an
    // empty file.
    const Bytes cases[] = {Truncated(good), Bytes(good.begin(), good.begin() + 8), Bytes{1, 2, 3}, badCrc, Bytes{}};
    for (const Bytes& file : cases) {
        // The decoder reports failures on standard output. Which of the two messages appears
        // depends on how far the file was read, so either is accepted.
        testing::internal::CaptureStdout();
        Decoded d = DecodePng(file);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(d.ok) << file.size();
        EXPECT_EQ(d.width, -1);
        EXPECT_EQ(d.height, -1);
        EXPECT_TRUE(printed.find("ReadPNG :: a PNG error occured") != std::string::npos ||
                    printed.find("Not a PNG") != std::string::npos)
            << printed;
    }
}

TEST(ImageJpegDecode, GreyDecodesToEqualOpaqueChannels) {
    Bytes samples(16 * 8);
    // A ramp from 0 to 240 in steps of 16. The width is 16 too, so every row is the same.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i % 16 * 16);
    Bytes file = EncodeJpeg(16, 8, 1, samples);
    int32_t w = 0, h = 0;
    ImageBlock pixels = JPEG_DecodeFromMemory(file.data(), file.size(), &w, &h);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    for (int i = 0; i < w * h; ++i) {
        Rgba p = ImageDecodePixelAt(pixels.get(), w, i % w, i / w);
        ASSERT_EQ(p.r, p.g);
        ASSERT_EQ(p.g, p.b);
        ASSERT_EQ(p.a, 255);
        // JPEG is lossy even at quality 100, so the samples are compared with a tolerance, while
        // the equality of the three channels is exact.
        ASSERT_NEAR(p.r, samples[static_cast<size_t>(i)], 8);
    }
}

TEST(ImageJpegDecode, ColourDecodesToRgb) {
    Bytes samples;
    // A single flat colour has no edges for the compression to blur, so a tolerance of 4 is enough
    // for the trip through the JPEG colour space.
    for (int i = 0; i < 8 * 8; ++i) samples.insert(samples.end(), {200, 40, 90});
    Bytes file = EncodeJpeg(8, 8, 3, samples);
    int32_t w = 0, h = 0;
    ImageBlock pixels = JPEG_DecodeFromMemory(file.data(), file.size(), &w, &h);
    ASSERT_TRUE(pixels);
    Rgba p = ImageDecodePixelAt(pixels.get(), w, 3, 3);
    EXPECT_NEAR(p.r, 200, 4);
    EXPECT_NEAR(p.g, 40, 4);
    EXPECT_NEAR(p.b, 90, 4);
    // JPEG stores no alpha; the decoder fills in 255.
    EXPECT_EQ(p.a, 255);
}

// Before, a libjpeg error ended the process: these return null instead.
TEST(ImageJpegDecode, DamagedFilesGiveNull) {
    Bytes samples(32 * 32, 77);
    Bytes good = EncodeJpeg(32, 32, 1, samples);
    Bytes noHeader = good;
    // Breaks the 0xFF that starts the opening marker, so the data is not recognised as a JPEG.
    noHeader[0] = 0;
    // The half file matters most: libjpeg by default treats an early end as a warning and fills in
    // the remainder, while this decoder must return null.
    const Bytes cases[] = {Truncated(good), Bytes(good.begin(), good.begin() + 4), noHeader, Bytes{0xFF, 0xD8},
                           Bytes{}};
    for (const Bytes& file : cases) {
        int32_t w = 5, h = 5;
        // Captured to keep libjpeg's messages out of the test output; the text itself is not
        // checked.
        testing::internal::CaptureStderr();
        ImageBlock pixels = JPEG_DecodeFromMemory(file.data(), file.size(), &w, &h);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(pixels) << file.size();
    }
}

// The local map must win over the global one, whose entries are the greys 1 to 4, so use of the
// wrong map shows in every pixel of the rectangle.
TEST(ImageGifDecode, TransparencyAndLocalMapInTheImageRectangle) {
    std::vector<GifColorType> global = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    GifImage image;
    // The 2 x 2 image sits at (1, 1) on a 4 x 3 screen, so raster index 0 belongs at screen pixel
    // (1, 1).
    image.left = 1;
    image.top = 1;
    image.width = 2;
    image.height = 2;
    image.localMap = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
    image.transparent = 3;
    image.raster = {0, 1, 2, 3};
    Bytes file = EncodeGif(4, 3, global, image);
    int32_t w = 0, h = 0;
    ImageBlock pixels = GIF_DecodeFromMemory(file.data(), file.size(), &w, &h);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 3);
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), w, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), w, 2, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), w, 1, 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), w, 2, 2), (Rgba{9, 8, 7, 0}));  // transparent keeps its colour
    // Outside the image's rectangle the screen stays empty.
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}, {1, 0}})
        EXPECT_EQ(ImageDecodePixelAt(pixels.get(), w, x, y), (Rgba{0, 0, 0, 0})) << x << "," << y;
}

TEST(ImageGifDecode, GlobalMapWithTransparentIndex) {
    std::vector<GifColorType> global = {{10, 0, 0}, {0, 20, 0}, {0, 0, 30}, {40, 40, 40}};
    GifImage image;
    image.width = 2;
    image.height = 2;
    image.transparent = 3;
    // Without a local map the indices go to the global one. The first and last pixels use the
    // transparent index: they keep 40, 40, 40 and get alpha 0.
    image.raster = {3, 0, 1, 3};
    Bytes file = EncodeGif(2, 2, global, image);
    int32_t w = 0, h = 0;
    ImageBlock pixels = GIF_DecodeFromMemory(file.data(), file.size(), &w, &h);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), 2, 0, 0), (Rgba{40, 40, 40, 0}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), 2, 1, 0), (Rgba{10, 0, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), 2, 0, 1), (Rgba{0, 20, 0, 255}));
    EXPECT_EQ(ImageDecodePixelAt(pixels.get(), 2, 1, 1), (Rgba{40, 40, 40, 0}));
}

TEST(ImageGifDecode, DamagedFilesGiveNull) {
    std::vector<GifColorType> global = {{10, 0, 0}, {0, 20, 0}};
    GifImage image;
    image.width = 8;
    image.height = 8;
    image.raster.assign(64, 1);
    Bytes good = EncodeGif(8, 8, global, image);
    // The undamaged file must decode first, otherwise the failures below would prove nothing. The
    // size outputs may be null.
    ASSERT_TRUE(GIF_DecodeFromMemory(good.data(), good.size(), nullptr, nullptr));

    // A two-entry map is read with 2-bit codes: index 3 names no colour.
    GifImage past = image;
    past.raster[10] = 3;
    Bytes pastMap = EncodeGif(8, 8, global, past);
    // No colour map at all.
    Bytes noMap = EncodeGif(8, 8, {}, image);

    // In order: half a file, the signature alone, an index past the map, no map at all, and an
    // empty file.
    const Bytes cases[] = {Truncated(good), Bytes(good.begin(), good.begin() + 6), pastMap, noMap, Bytes{}};
    for (const Bytes& file : cases) {
        int32_t w = 0, h = 0;
        EXPECT_FALSE(GIF_DecodeFromMemory(file.data(), file.size(), &w, &h)) << file.size();
    }
}

TEST(ImageRawBlock, HeaderMustFitItsBlock) {
    // Builds a 16-byte header of magic, width, height and kind, followed by pixelBytes zero bytes.
    // That count is free of the stated size, so a case can promise more than the block holds.
    auto block = [](uint32_t w, uint32_t h, uint32_t kind, size_t pixelBytes) {
        Bytes b(16 + pixelBytes, 0);
        const uint32_t words[4] = {kRawImageMagic, w, h, kind};
        std::memcpy(b.data(), words, sizeof words);
        return b;
    };
    // Kind 0 uses four bytes a pixel and kind 1 two, so 4 x 2 needs 32 or 16 bytes and one byte
    // less must fail. For the large squares, 2^30 * 2^30 would wrap to 0 in 32 bits and seem to
    // fit. An empty image with just its header is accepted.
    struct Case {
        Bytes data;
        bool ok;
        int32_t pixelSize;
    } cases[] = {
        {block(4, 2, 0, 32), true, 4},
        {block(4, 2, 1, 16), true, 2},
        {block(4, 2, 0, 31), false, 0},
        {block(4, 2, 1, 15), false, 0},
        {block(0x40000000, 0x40000000, 0, 64), false, 0},  // product past 32 and 64-bit int sizes
        {block(0xFFFFFFFF, 1, 0, 64), false, 0},
        {Bytes{'R', 'A', 'W', ' ', 1, 0, 0}, false, 0},
        {block(0, 0, 0, 0), true, 4},
    };
    cases[6].data.resize(7);
    for (const Case& c : cases) {
        RawImageHeader header;
        EXPECT_EQ(RawImage_Parse(c.data.data(), c.data.size(), &header), c.ok) << c.data.size();
        // The header's fields are checked only after a successful parse.
        if (c.ok) {
            EXPECT_EQ(header.pixelSize, c.pixelSize);
            // The parser copies nothing: pixels points into the input block, so that block must
            // outlive the header.
            EXPECT_EQ(header.pixels, c.data.data() + 16);
        }
    }
    Bytes png = EncodePng(Rgb16Png());
    // The header output may be null when only the answer is wanted.
    EXPECT_FALSE(RawImage_Parse(png.data(), png.size(), nullptr));
    EXPECT_TRUE(Image_IsPng(png.data(), png.size()));
    // The PNG signature is 8 bytes long, so 7 bytes are too few to decide on.
    EXPECT_FALSE(Image_IsPng(png.data(), 7));
}

// Adds nothing to TempSaveArea; it gives the tests below their suite name and a save area to write
// into.
class ImagePngWrite : public TempSaveArea {};

TEST_F(ImagePngWrite, WrittenFileReadsBackIdentical) {
    const int w = 5, h = 3;
    std::vector<uint8_t> pixels(w * h * 4);
    // 37 is odd, so i * 37 + 11 does not repeat within 256 steps. All 60 bytes differ, and any
    // swapped channel, pixel or row shows.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    // The folder does not exist yet: the write makes it.
    ASSERT_TRUE(PNG_WriteFile("shots/one.png", pixels.data(), w, h));
    std::optional<FileBytes> file = LoadSave_ReadSaveFile("shots/one.png");
    ASSERT_TRUE(file.has_value());
    Bytes bytes(file->begin(), file->end());
    Decoded d = DecodePng(bytes);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, w);
    EXPECT_EQ(d.height, h);
    // Compares all four channels, so alpha must survive the write and the read exactly.
    EXPECT_EQ(d.pixels, pixels);
}

TEST_F(ImagePngWrite, FailuresReportAndLeaveNoFile) {
    // A name outside the save area is refused before anything is written.
    testing::internal::CaptureStdout();
    // The null pixel pointer is harmless here because the name is refused before any pixel is
    // needed.
    EXPECT_FALSE(PNG_WriteFile("/nowhere/x.png", nullptr, 1, 1));
    uint8_t px[4] = {1, 2, 3, 4};
    // The name is good but the width is 0, so this one fails later, when the header is written,
    // and prints the message checked below.
    EXPECT_FALSE(PNG_WriteFile("zero.png", px, 0, 4));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[write_png_file] Error during writing header\n"), std::string::npos) << printed;
    // The failed write must not leave an empty or partial file behind.
    EXPECT_FALSE(LoadSave_SaveFileExists("zero.png"));
}
