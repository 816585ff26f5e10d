// Platform bitmaps, their loader and the 32-bit bitmaps.
#include "graphics/image/bitmap.h"
#include "graphics/image/bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory_stream.h"

// Builds small bitmaps in memory and compares exact bytes, pixel words and sizes against worked
// values. A platform bitmap gets its format and size first and its pixel memory from Lock. A
// 32-bit bitmap comes by value from a factory, and IsValid tells whether the factory accepted its
// input. The conversion tests pass pixels from one kind to the other and back, and the stream
// tests write a record, rewind it and read it.
TEST(ImageBitmap, NewBitmapAndRowBytes) {
    auto b = TBitmap_Create();
    EXPECT_EQ(b->GetFormat(), 7);
    EXPECT_EQ(b->GetWidth(), 0);
    EXPECT_EQ(b->GetHeight(), 0);

    // Rows carry no alignment padding: five pixels in formats 3, 4 and 6 take 5, 10 and 15 bytes.
    // Format 42 gets the same four bytes per pixel as format 7.
    struct Case {
        int32_t format, width, rowBytes;
    } cases[] = {{1, 17, 2}, {2, 5, 2}, {3, 5, 5}, {4, 5, 10}, {5, 5, 10}, {6, 5, 15}, {7, 5, 20}, {42, 5, 20}};
    for (const Case& c : cases) {
        b->SetFormat(c.format);
        b->SetWidth(c.width);
        EXPECT_EQ(b->RowBytes(), c.rowBytes) << "format " << c.format;
    }
}

TEST(ImageBitmap, LockMakesAZeroBlockAndPointsAtTheRow) {
    auto b = TBitmap_Create();
    b->SetWidth(10);
    b->SetHeight(10);
    uint8_t* row = nullptr;
    int32_t rowBytes = 0;
    // Row 3 starts at 3 * 40 = 120 bytes past the returned base. The row pointer and row size are
    // optional, as other calls here pass null for both.
    uint8_t* base = b->Lock(3, &row, &rowBytes);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(rowBytes, 40);
    EXPECT_EQ(row, base + 120);
    // The block is 52 bytes larger than its 400 bytes of pixels.
    EXPECT_EQ(b->BlockSize(), 10 * 40 + 52);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(base[i], 0);
    // Nothing is made for a size that cannot fit a block.
    auto huge = TBitmap_Create();
    // 100000 * 4 * 100000 is 40,000,000,000 bytes, which no 32-bit size can hold, so Lock must
    // return null.
    huge->SetWidth(100000);
    huge->SetHeight(100000);
    EXPECT_EQ(huge->Lock(0, nullptr, nullptr), nullptr);
}

TEST(ImageBitmap, LoaderGivesIndependentCopiesOfItsOneFrame) {
    const uint8_t px[2 * 1 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto loader = BitmapLoader_CreateFromRGBA(px, 2, 1);
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->IsAnimated());
    EXPECT_EQ(loader->GetFrameCount(), 1);
    // With a frame count of one, index 0 is the one that gives a bitmap.
    EXPECT_EQ(loader->GetBitmap(1), nullptr);
    auto a = loader->GetBitmap(0);
    auto b = loader->GetBitmap(0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetWidth(), 2);
    EXPECT_EQ(a->GetHeight(), 1);
    EXPECT_EQ(a->GetFormat(), 7);
    uint8_t* pa = a->Lock(0, nullptr, nullptr);
    uint8_t* pb = b->Lock(0, nullptr, nullptr);
    // Different addresses alone would not prove independence, so a byte is also changed through
    // the first copy and read through the second.
    ASSERT_NE(pa, pb);
    EXPECT_EQ(std::memcmp(pa, px, sizeof px), 0);
    pa[0] = 99;
    EXPECT_EQ(pb[0], 1);
}

TEST(ImageBitmap32, FillAndMerge) {
    // Sizes 0 and -3 are both raised to 1. The low byte of the colour argument ends up in bits
    // 16..23 of the pixel word, and alpha is set to 255.
    CBitmap32 f = CBitmap32::CBitmap32_Fill(0, -3, 0x0000FF);
    ASSERT_TRUE(f.IsValid());
    EXPECT_EQ(f.GetWidth(), 1);
    EXPECT_EQ(f.GetHeight(), 1);
    EXPECT_EQ(f.GetPixels()[0], 0xFFFF0000u);
    // Each channel is mixed separately and rounded to nearest: 255 * 0.5 = 127.5 gives 128, or
    // 0x80.
    EXPECT_EQ(Bitmap32_MergeColour(0x000000, 0xFFFFFF, 0.5), 0x808080u);
    // The low channel is 255 * 0.75 = 191.25, so 0xBF, and the high one 255 * 0.25 = 63.75, so
    // 0x40.
    EXPECT_EQ(Bitmap32_MergeColour(0x0000FF, 0xFF0000, 0.25), 0x4000BFu);
}

TEST(ImageBitmap32, GradientKinds) {
    CBitmap32 g = CBitmap32::CBitmap32_Gradient(4, 1, 0x000000, 0xFFFFFF, 0);
    ASSERT_TRUE(g.IsValid());
    // The position is x / width, not x / (width - 1), so colour 2 itself is not reached: 255 * 3 /
    // 4 = 191.25 gives 191 in the last column.
    const uint32_t levels[4] = {0, 64, 128, 191};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(g.GetPixels()[x], 0xFF000000u | levels[x] * 0x010101u) << x;

    // Red to blue top to bottom: the word holds red in bits 16..23.
    CBitmap32 v = CBitmap32::CBitmap32_Gradient(1, 2, 0x0000FF, 0xFF0000, 1);
    EXPECT_EQ(v.GetPixels()[0], 0xFFFF0000u);
    // Row 1 of 2 lies at 0.5, so both channels are at half strength, 0x80.
    EXPECT_EQ(v.GetPixels()[1], 0xFF800080u);

    // An empty size becomes 1 x 1 and its pixel is opaque black, although both colours are white.
    CBitmap32 none = CBitmap32::CBitmap32_Gradient(0, 0, 0xFFFFFF, 0xFFFFFF, 0);
    EXPECT_EQ(none.GetWidth(), 1);
    EXPECT_EQ(none.GetPixels()[0], 0xFF000000u);
    // A kind with no gradient of its own also leaves opaque black.
    CBitmap32 other = CBitmap32::CBitmap32_Gradient(2, 2, 0xFFFFFF, 0xFFFFFF, 9);
    EXPECT_EQ(other.GetPixels()[3], 0xFF000000u);

    // The ellipse starts from colour 1 in its corners.
    CBitmap32 e = CBitmap32::CBitmap32_Gradient(9, 9, 0x0000FF, 0x00FF00, 3);
    const uint32_t* ellipse = e.GetPixels();
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse[0], 0xFFFF0000u);
    EXPECT_NE(ellipse[4 * 9 + 4], 0xFFFF0000u);
}

TEST(ImageBitmap32, PartRectangleMustLieInside) {
    CBitmap32 src = CBitmap32::CBitmap32_Fill(4, 3, 0x123456);
    // Marks the pixel at x 2, y 1, which is the top-left corner of the part taken next.
    src.GetPixels()[1 * 4 + 2] = 7;
    CBitmap32 part = CBitmap32::CBitmap32_Part(src, 2, 1, 2, 2);
    ASSERT_TRUE(part.IsValid());
    EXPECT_EQ(part.GetPixels()[0], 7u);
    // A part that sticks out is refused, not clipped: 3 + 2 exceeds the width 4, and below 2 + 2
    // exceeds the height 3.
    EXPECT_FALSE(CBitmap32::CBitmap32_Part(src, 3, 0, 2, 1).IsValid());
    EXPECT_FALSE(CBitmap32::CBitmap32_Part(src, 0, 2, 1, 2).IsValid());
    // An invalid source is refused even when the rectangle is empty.
    EXPECT_FALSE(CBitmap32::CBitmap32_Part(CBitmap32(), 0, 0, 0, 0).IsValid());
}

TEST(ImageBitmap32, FromPlatformBitmapFormats) {
    auto rgb = TBitmap_Create();
    rgb->SetFormat(6);
    rgb->SetWidth(2);
    rgb->SetHeight(1);
    uint8_t* p = rgb->Lock(0, nullptr, nullptr);
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(p, bytes, 6);
    CBitmap32 b = CBitmap32::CBitmap32_FromBitmap(*rgb, false, false);
    ASSERT_TRUE(b.IsValid());
    // The second pixel's bytes 4, 5, 6 fill the word from its lowest byte up, and alpha is forced
    // to 255 because format 6 stores none.
    EXPECT_EQ(b.GetPixels()[1], 0xFF060504u);
    // The alpha variant refuses a three-byte format instead of making up an alpha.
    EXPECT_FALSE(CBitmap32::CBitmap32_FromBitmapAlpha(*rgb, false, false).IsValid());

    auto rgba = TBitmap_Create();
    rgba->SetWidth(1);
    rgba->SetHeight(1);
    const uint8_t px[4] = {9, 8, 7, 6};
    std::memcpy(rgba->Lock(0, nullptr, nullptr), px, 4);
    // The last argument decides whether the stored alpha, 6, is kept or replaced by 255.
    EXPECT_EQ(CBitmap32::CBitmap32_FromBitmapExt(*rgba, false, false, true).GetPixels()[0], 0x06070809u);
    EXPECT_EQ(CBitmap32::CBitmap32_FromBitmapExt(*rgba, false, false, false).GetPixels()[0], 0xFF070809u);

    auto grey = TBitmap_Create();
    grey->SetFormat(3);
    grey->SetWidth(1);
    grey->SetHeight(1);
    EXPECT_FALSE(CBitmap32::CBitmap32_FromBitmap(*grey, false, false).IsValid());

    // Round trip through the platform bitmaps.
    auto back = b.ToBitmap24();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFormat(), 6);
    EXPECT_EQ(std::memcmp(back->Lock(0, nullptr, nullptr), bytes, 6), 0);
    auto back32 = CBitmap32::CBitmap32_FromBitmapAlpha(*rgba, false, false).ToBitmap32();
    // The alpha conversion keeps all four bytes, so the trip to words and back changes nothing.
    EXPECT_EQ(std::memcmp(back32->Lock(0, nullptr, nullptr), px, 4), 0);
    EXPECT_EQ(CBitmap32().ToBitmap24(), nullptr);
}

TEST(ImageBitmap32, BackgroundRemovalKeysOnTheBottomLeftPixel) {
    // 3 x 2: the key is the bottom-left colour, not the top-left one.
    CBitmap32 b = CBitmap32::CBitmap32_Fill(3, 2, 0x000000);
    // The pointer is read again after RemoveBackground, so the removal has to work in place.
    uint32_t* p = b.GetPixels();
    const uint32_t key = 0xFF00FF00u, top = 0xFF112233u, mid = 0xFFAABBCCu;
    p[0] = top;
    p[1] = mid;
    p[2] = key;
    p[3] = key;
    p[4] = key;
    p[5] = key;
    b.RemoveBackground();
    EXPECT_EQ(p[0], top);
    EXPECT_EQ(p[1], mid);
    // Transparent pixels take the colour of the first opaque neighbour in the
    // order left, right, up, down, and keep their own when there is none.
    EXPECT_EQ(p[2], mid & 0xFFFFFF);
    EXPECT_EQ(p[3], top & 0xFFFFFF);
    EXPECT_EQ(p[4], mid & 0xFFFFFF);
    // Both neighbours, p[4] and p[2], were keyed out too. Taking over a neighbour's colour does
    // not make a pixel opaque, so they lend nothing here.
    EXPECT_EQ(p[5], key & 0xFFFFFF);
}

TEST(ImageBitmap32, SmoothEdgesFadesAroundTransparentPixels) {
    CBitmap32 b = CBitmap32::CBitmap32_Fill(3, 1, 0x101010);
    b.GetPixels()[0] = 0x00101010;
    b.SmoothEdges();
    // One transparent neighbour costs 32 of the 255 alpha. The last pixel touches only the faded
    // one and stays at 255, so the fade does not spread.
    EXPECT_EQ(b.GetPixels()[1] >> 24, 255u - 32u);
    EXPECT_EQ(b.GetPixels()[2] >> 24, 255u);
}

TEST(ImageBitmap32, AlphaFromIntensityBoundsAndResize) {
    CBitmap32 b = CBitmap32::CBitmap32_Fill(2, 2, 0xFFFFFF);
    CBitmap32 mask = CBitmap32::CBitmap32_Fill(1, 1, 0x030609);
    b.SetAlphaFromIntensity(mask);
    // The intensity is the mean of the channels, (3 + 6 + 9) / 3 = 6. The 1 x 1 mask covers just
    // the first pixel, and those outside it keep their alpha.
    EXPECT_EQ(b.GetPixels()[0] >> 24, 6u);
    EXPECT_EQ(b.GetPixels()[3] >> 24, 255u);

    CBitmap32 clear = CBitmap32::CBitmap32_Fill(10, 5, 0);
    for (int i = 0; i < 50; ++i) clear.GetPixels()[i] = 0x00FFFFFF;
    // The order is left, top, right, bottom, all inclusive. When no pixel has alpha the result is
    // inverted, with left 9 greater than right 0, so callers can recognise it.
    EXPECT_EQ(clear.GetOpaqueBounds(), (std::array<int32_t, 4>{9, 4, 0, 0}));
    // An alpha of 1 already counts. The two pixels, at (3, 2) and (6, 4), become opposite corners
    // of the bounds.
    clear.GetPixels()[2 * 10 + 3] = 0x01000000;
    clear.GetPixels()[4 * 10 + 6] = 0x01000000;
    EXPECT_EQ(clear.GetOpaqueBounds(), (std::array<int32_t, 4>{3, 2, 6, 4}));
    EXPECT_EQ(CBitmap32().GetOpaqueBounds(), (std::array<int32_t, 4>{0, 0, 0, 0}));

    CBitmap32 r = CBitmap32::CBitmap32_Fill(2, 1, 0);
    r.GetPixels()[0] = 1;
    r.GetPixels()[1] = 2;
    // Resizing repeats the nearest pixel without blending, so each source pixel becomes a 2 x 2
    // square.
    r.Resize(4, 2);
    ASSERT_EQ(r.GetWidth(), 4);
    ASSERT_EQ(r.GetByteSize(), 32);
    const uint32_t want[8] = {1, 1, 2, 2, 1, 1, 2, 2};
    EXPECT_EQ(std::memcmp(r.GetPixels(), want, sizeof want), 0);
}

TEST(ImageBitmap32, StreamRecords) {
    const uint32_t px[2] = {0x11223344u, 0x55667788u};
    CStream pixels;
    pixels.WriteBytes(px, sizeof px);

    // A version 800 record is version, width, height, byte count and raw pixels.
    CStream v800;
    v800.WriteInteger(800);
    v800.WriteInteger(2);
    v800.WriteInteger(1);
    v800.WriteInteger(sizeof px);
    v800.WriteBytes(px, sizeof px);
    // Writing leaves the position at the end, so the record must be rewound before it is read.
    v800.SetPosition(0);
    CBitmap32 a = CBitmap32::CBitmap32_FromStream(v800);
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(a.GetPixels()[1], px[1]);

    // A version 540 record has a validity flag after the version and keeps its pixels as a
    // compressed stream without a byte count of their own.
    CStream v540;
    v540.WriteInteger(540);
    v540.WriteBoolean(1);
    v540.WriteInteger(2);
    v540.WriteInteger(2);  // four pixels, two in the block: the rest stays zero
    ASSERT_TRUE(v540.WriteCompressedStream(pixels));
    v540.SetPosition(0);
    CBitmap32 c = CBitmap32::CBitmap32_FromStream(v540);
    ASSERT_TRUE(c.IsValid());
    EXPECT_EQ(c.GetPixels()[0], px[0]);
    EXPECT_EQ(c.GetPixels()[3], 0u);

    struct Bad {
        int32_t version, w, h;
    } bad[] = {{123, 1, 1}, {800, -1, 4}, {800, 1 << 20, 1 << 20}};
    // These are an unknown version, a negative width, and a size of 2^40 pixels that must be
    // turned down.
    for (const Bad& b : bad) {
        CStream s;
        s.WriteInteger(b.version);
        s.WriteInteger(b.w);
        s.WriteInteger(b.h);
        s.WriteInteger(0);
        s.SetPosition(0);
        EXPECT_FALSE(CBitmap32::CBitmap32_FromStream(s).IsValid()) << b.version << " " << b.w;
    }
    // With the validity flag at 0 the record ends there, and reading it gives an invalid bitmap.
    CStream invalid;
    invalid.WriteInteger(540);
    invalid.WriteBoolean(0);
    invalid.SetPosition(0);
    EXPECT_FALSE(CBitmap32::CBitmap32_FromStream(invalid).IsValid());
}
