// Sprites and backgrounds: records, texture-page entries and page images.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "asm_test_util.h"
#include "image.h"

using asmtest::Assemble;
using asmtest::DataFileView;

namespace {

// The declaration order is the order of the fields in the file, and all have the same type,
// because Entry fills them by index. Adding, moving or widening a field here breaks Entry.
struct PageEntry {
    int16_t x, y, w, h, xoff, yoff, cropW, cropH, fullW, fullH, page;
};

// Reads eleven consecutive 16-bit words, so an entry spans 22 bytes and its page number is at
// offset 20. The cast restores the sign of values read as unsigned.
PageEntry Entry(const DataFileView& f, uint32_t at) {
    PageEntry e;
    int16_t* fields = &e.x;
    for (int i = 0; i < 11; ++i) fields[i] = static_cast<int16_t>(f.u16(at + 2 * static_cast<uint32_t>(i)));
    return e;
}

// Decodes texture page `page` of the file (its records are {flags, data} in
// games without the version-2 flag, {flags, value, data} with it).
dasm::Image Page(const DataFileView& f, size_t page, bool version2) {
    // at() throws for a page the file does not have, so a wrong page number fails the test instead
    // of reading a stray record.
    const uint32_t rec = f.records("TXTR").at(page);
    const uint32_t data = f.u32(rec + (version2 ? 8 : 4));
    // The record gives the start of the image but not its length, so everything from there to the
    // end of the chunk is written out. For a page that is not the last, the bytes of later pages
    // follow the image in the temporary file.
    const auto& c = f.chunk("TXTR");
    const std::string path = asmtest::TempPath("page" + std::to_string(page) + ".png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(&f.bytes()[data]), c.payload + c.length - data);
    dasm::Image img;
    std::string why;
    EXPECT_TRUE(dasm::ReadPng(path, img, why)) << why;
    return img;
}

// Packs the stored R, G, B, A bytes as 0xAARRGGBB, the form fill= uses, so a pixel can be compared
// with a fill value directly. The coordinates are not checked and must lie inside the image.
uint32_t Pixel(const dasm::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
           p[2];
}

TEST(AsmGraphics, SpriteFromPngStripWithMasksAndPageEntries) {
    // A 3-frame strip of 4x2 frames; frame 1 is transparent but for (2, 1).
    dasm::Image strip = dasm::SolidImage(12, 2, 0xFF00FF00);
    // Columns 4 to 7 are frame 1. Only the alpha bytes are cleared, so the colour stays in place
    // under the transparency.
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) strip.rgba[(static_cast<size_t>(y) * 12 + x) * 4 + 3] = 0;
    // Row 1, column 6 of the strip is pixel (2, 1) of frame 1, since that frame starts at column
    // 4.
    strip.rgba[(1 * 12 + 6) * 4 + 3] = 255;
    const std::string dir = asmtest::TempPath("sprite");
    std::filesystem::create_directories(dir);
    const auto png = dasm::EncodePng(strip);
    std::ofstream(dir + "/strip.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    DataFileView f(dasm::AssembleSource(R"(
.sprite spr_strip "strip.png" frames=3 xorigin=2 yorigin=1
.object o sprite=spr_strip mask=spr_strip
)",
                                        "g.asm", dir)
                       .data);
    const auto sprs = f.records("SPRT");
    ASSERT_EQ(sprs.size(), 1u);
    const uint32_t s = sprs[0];
    EXPECT_EQ(f.strAt(s), "spr_strip");
    // The strip's width of 12 is divided by frames=3.
    EXPECT_EQ(f.i32(s + 4), 4);
    EXPECT_EQ(f.i32(s + 8), 2);
    // The box edges are inclusive and stored as left, right, bottom, top. Frames 0 and 2 are
    // opaque, so the box covers the full 4x2 although frame 1 has a single visible pixel.
    EXPECT_EQ(f.i32(s + 12), 0) << "left";
    EXPECT_EQ(f.i32(s + 16), 3) << "right";
    EXPECT_EQ(f.i32(s + 20), 1) << "bottom";
    EXPECT_EQ(f.i32(s + 24), 0) << "top";
    EXPECT_EQ(f.u32(s + 28), 1u);
    EXPECT_EQ(f.i32(s + 44), 1) << "precise";
    EXPECT_EQ(f.i32(s + 48), 2);
    EXPECT_EQ(f.i32(s + 52), 1);
    ASSERT_EQ(f.i32(s + 56), 3) << "plain layout: frame count";
    // The object refers to the sprite by index, at +4 for its image and +28 for its mask. Both are
    // 0, the first sprite.
    EXPECT_EQ(f.i32(f.records("OBJT")[0] + 4), 0);
    EXPECT_EQ(f.i32(f.records("OBJT")[0] + 28), 0);

    const auto tpag = f.records("TPAG");
    ASSERT_EQ(tpag.size(), 3u);
    const dasm::Image page = Page(f, 0, false);
    // Three frame pointers follow the count at +56, from +60 to +71, which puts the mask count at
    // +72. The entry sizes show that the mostly transparent frame 1 is not cropped.
    for (uint32_t k = 0; k < 3; ++k) {
        ASSERT_EQ(f.u32(s + 60 + 4 * k), tpag[k]);
        const PageEntry e = Entry(f, tpag[k]);
        EXPECT_EQ(e.w, 4);
        EXPECT_EQ(e.h, 2);
        EXPECT_EQ(e.cropW, 4);
        EXPECT_EQ(e.fullH, 2);
        EXPECT_EQ(e.xoff, 0);
        EXPECT_EQ(e.page, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Pixel(page, e.x + x, e.y + y), Pixel(strip, 4 * static_cast<int>(k) + x, y)) << k;
    }
    // Three packed masks of 2 rows of one byte each.
    ASSERT_EQ(f.u32(s + 72), 3u);
    // The leftmost pixel is the highest bit and each row is padded to a whole byte. A full row of
    // 4 is 11110000, or 0xF0. Frame 1 has an empty row, then x = 2 alone: 00100000, or 0x20.
    const uint8_t* m = &f.bytes()[s + 76];
    EXPECT_EQ(std::vector<uint8_t>(m, m + 6), (std::vector<uint8_t>{0xF0, 0xF0, 0x00, 0x20, 0xF0, 0xF0}));
}

TEST(AsmGraphics, VersionTwoSpritesAndBackgroundsShareTexturePages) {
    auto f = Assemble(R"(
.game major=2 texturepage=64
.sprite spr_a fill=0xFFFF0000 width=40 height=40 collision=0 speed=12 speedtype=1 bboxmode=2 left=1 right=30 top=2 bottom=20
.background bg_tiles fill=0x80123456 width=40 height=30 tilewidth=8 tileheight=8 columns=5 tilecount=15
.sprite spr_b fill=0xFF0000FF width=20 height=10 frames=2 transparent=0
.room r
.roombackground 0 image=bg_tiles
.tile bg_tiles 0 0
)");
    const auto sprs = f.records("SPRT");
    ASSERT_EQ(sprs.size(), 2u);
    const uint32_t a = sprs[0];
    // The four box values all differ, so this also pins the order left, right, bottom, top.
    EXPECT_EQ(f.i32(a + 12), 1);
    EXPECT_EQ(f.i32(a + 16), 30);
    EXPECT_EQ(f.i32(a + 20), 20);
    EXPECT_EQ(f.i32(a + 24), 2);
    EXPECT_EQ(f.i32(a + 44), 0);
    // The plain layout holds the frame count in this place, and -1 marks the extended one, which
    // moves the count to +76.
    EXPECT_EQ(f.i32(a + 56), -1) << "extended layout";
    EXPECT_EQ(f.i32(a + 64), 0) << "bitmap kind";
    EXPECT_EQ(f.f32(a + 68), 12.0f);
    EXPECT_EQ(f.i32(a + 72), 1);
    EXPECT_EQ(f.u32(a + 76), 1u) << "frame count after the speed";
    // The mask count follows the frame pointers, so with one frame it is at 76 + 4 + 4 = 84.
    EXPECT_EQ(f.u32(a + 84), 0u) << "no masks without precise collision";
    const uint32_t b = sprs[1];
    EXPECT_EQ(f.i32(b + 4), 10);
    EXPECT_EQ(f.i32(b + 16), 9) << "opaque sprite: full box";

    const auto bgs = f.records("BGND");
    ASSERT_EQ(bgs.size(), 1u);
    const uint32_t g = bgs[0];
    EXPECT_EQ(f.strAt(g), "bg_tiles");
    EXPECT_EQ(f.u32(g + 20), 2u);
    EXPECT_EQ(f.u32(g + 24), 8u);
    EXPECT_EQ(f.u32(g + 40), 5u);
    EXPECT_EQ(f.u32(g + 44), 1u);
    EXPECT_EQ(f.u32(g + 48), 15u);
    // The last of 15 table cells. Without tiletable= each tile maps to its own number.
    EXPECT_EQ(f.u32(g + 64 + 4 * 14), 14u);
    const PageEntry be = Entry(f, f.u32(g + 16));
    EXPECT_EQ(be.fullW, 40);
    EXPECT_EQ(be.fullH, 30);

    // 64x64 pages: the two 40-pixel images cannot share a page.
    const auto pages = f.records("TXTR");
    ASSERT_EQ(pages.size(), 2u);
    std::vector<const char*> seen;
    for (uint32_t e : f.records("TPAG")) {
        const PageEntry pe = Entry(f, e);
        // The range is asserted first because a negative page would become a huge index in the
        // cast below.
        ASSERT_GE(pe.page, 0);
        ASSERT_LT(pe.page, 2);
        const dasm::Image page = Page(f, static_cast<size_t>(pe.page), true);
        // Compared with the size of the decoded page, which shows that the entry lies within the
        // image really stored.
        EXPECT_LE(pe.x + pe.w, page.width);
        EXPECT_LE(pe.y + pe.h, page.height);
        // The size tells which image an entry belongs to: 40x40 is spr_a, 40x30 is bg_tiles, and
        // the 10x10 frames are spr_b, whose width of 20 is split in two.
        EXPECT_EQ(Pixel(page, pe.x, pe.y), pe.w == 40 && pe.h == 40 ? 0xFFFF0000u
                                           : pe.w == 40             ? 0x80123456u
                                                                    : 0xFF0000FFu);
    }
    // Rooms name the background by index.
    const uint32_t r = f.records("ROOM")[0];
    // Each list is a count followed by pointers, so +4 is the first element, and its word at +8 is
    // the background index. The tile list at +52 is read the same way.
    EXPECT_EQ(f.i32(f.u32(f.u32(r + 40) + 4) + 8), 0);
    EXPECT_EQ(f.i32(f.u32(f.u32(r + 52) + 4) + 8), 0);
}

TEST(AsmGraphics, TilesetsCarryTheirAnimationFrames) {
    auto f = Assemble(R"(
.game major=2
.background plain fill=0xFF000000 width=16 height=8 tilewidth=8 tileheight=8 columns=2 tilecount=2
.background anim fill=0xFF000000 width=32 height=8 tilewidth=8 tileheight=8 columns=4 tilecount=2 frames=3 frametime=100000 tiletable="0 0 0 1 2 3"
.background still fill=0xFF000000 width=16 height=8 tilewidth=8 tileheight=8 columns=2 tilecount=2 frames=2
)");
    const auto bgs = f.records("BGND");
    ASSERT_EQ(bgs.size(), 3u);
    EXPECT_EQ(f.u32(bgs[0] + 44), 1u);
    EXPECT_EQ(f.u64(bgs[0] + 56), 0u);
    const uint32_t a = bgs[1];
    EXPECT_EQ(f.u32(a + 44), 3u) << "frames per tile";
    EXPECT_EQ(f.u64(a + 56), 100000u) << "frame length";
    // Cells are grouped by tile, not by frame: tile 0 shows 0 0 0 and tile 1 shows 1 2 3. The cell
    // of a tile in a given frame is at tile x frames + frame.
    const uint32_t table[] = {0, 0, 0, 1, 2, 3};
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(f.u32(a + 64 + 4 * k), table[k]) << k;
    // Without a table every frame of a tile shows the tile's own cell.
    const uint32_t still[] = {0, 0, 1, 1};
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(f.u32(bgs[2] + 64 + 4 * k), still[k]) << k;

    // With tilecount=2, three cells are too few for two frames, which need 4, and too many for the
    // default single frame, which needs 2.
    const char* const head = ".background b fill=0 width=16 height=8 tilewidth=8 tileheight=8 columns=2 tilecount=2 ";
    EXPECT_NE(asmtest::AssembleError(std::string(head) + "frames=2 tiletable=\"0 1 1\"")
                  .find("bad.asm:1: the tile table needs tilecount x frames cells"),
              std::string::npos);
    EXPECT_NE(asmtest::AssembleError(std::string(head) + "tiletable=\"0 1 1\"")
                  .find("bad.asm:1: more tile table cells than tilecount x frames"),
              std::string::npos);
    // Only the position is checked here, so the wording of this message is free to change.
    EXPECT_NE(asmtest::AssembleError(std::string(head) + "frames=0").find("bad.asm:1: "), std::string::npos);
}

TEST(AsmGraphics, BadImages) {
    EXPECT_NE(asmtest::AssembleError(".sprite s \"missing.png\"").find("bad.asm:1: cannot read image 'missing.png'"),
              std::string::npos);
    EXPECT_NE(asmtest::AssembleError(".sprite s fill=0xFF000000 width=10 height=4 frames=3")
                  .find("bad.asm:1: image width 10 does not split into 3 frames"),
              std::string::npos);
    EXPECT_NE(
        asmtest::AssembleError(".sprite s fill=0xFF000000 width=10").find("bad.asm:1: fill= needs width= and height="),
        std::string::npos);
    EXPECT_NE(asmtest::AssembleError(".game texturepage=16\n.background b fill=0 width=17 height=2")
                  .find("bad.asm:2: an image of 17x2 does not fit a texture page of 16"),
              std::string::npos);
    EXPECT_NE(asmtest::AssembleError(".object o sprite=nope").find("bad.asm:1: unknown sprite 'nope' for 'sprite'"),
              std::string::npos);
}

}  // namespace
