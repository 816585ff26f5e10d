// Vector blocks: the header's version rule, the per-version part layout,
// the run-length collision masks, and refusal of blocks whose counts run past
// their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/game_file.h"
#include "resources/sprite.h"
#include "resources/sprite_vector.h"

namespace {

// Each call appends at the end, so the order of calls is the layout. Words go in by memcpy in the
// host's byte order, with no alignment or padding added.
struct SpriteVectorBlock {
    std::vector<uint8_t> bytes;
    void U32(uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    void F32(float v) {
        uint32_t w;
        std::memcpy(&w, &v, 4);
        U32(w);
    }
};

// One shape item with one triangle part, a two-frame timeline of 8 x 4
// pixels and one mask whose top two rows are solid.
SpriteVectorBlock MakeBlock(uint32_t version) {
    SpriteVectorBlock b;
    if (version == 4) {
        b.U32(0);
    } else {
        // The set high bit says that a version word follows. Version 4 has no such word, so all
        // later words of its block sit one place earlier.
        b.U32(0x80000000u);
        b.U32(version);
    }
    b.U32(1);  // items
    b.U32(1);  // shape
    b.U32(7);  // id
    for (int i = 0; i < 4; ++i) b.U32(0);
    b.U32(1);  // subshapes
    b.U32(1);  // fill styles
    b.U32(1);  // line styles
    b.U32(1);  // parts
    b.U32(1);  // solid fill
    b.U32(0xFFFFFFFFu);
    b.U32(0xFF0000FFu);  // line colour
    b.U32(0);            // w0
    b.U32(0);            // fill style
    b.U32(0);            // line style
    // The counts come before the arrays they size: 3 vertices give the six floats below, 1
    // triangle gives the three indices. The zero counts have no data.
    for (uint32_t n : {3u, 0u, 1u, 0u, 0u}) b.U32(n);
    if (version >= 5) {
        // These two counts belong to arrays that come only after the triangle indices: 1 edge is
        // two indices, 3 offsets are six floats. Both places must test the same version, or the
        // reader loses its position.
        b.U32(1);  // fringe edges
        b.U32(3);  // fringe offsets
    }
    if (version >= 6) {
        b.U32(0);
        b.U32(0);
    }
    for (float v : {0.0f, 0.0f, 160.0f, 0.0f, 0.0f, 80.0f}) b.F32(v);
    for (uint32_t i : {0u, 1u, 2u}) b.U32(i);
    if (version >= 5) {
        b.U32(0);
        b.U32(1);
        for (int i = 0; i < 6; ++i) b.F32(0.0f);
    }
    b.U32(0);  // timeline word
    b.U32(2);  // frames
    // The bounds run 0 to 160 and 0 to 80, twenty units to a pixel, which agrees with the 8 x 4
    // mask size below.
    for (float v : {0.0f, 160.0f, 0.0f, 80.0f}) b.F32(v);
    b.U32(1);  // masks
    b.U32(8);
    b.U32(4);
    b.U32(1);  // frame 0: one object
    for (int i = 0; i < 4; ++i) b.F32(0.0f);
    // The object record: its second word is the item's index, words 4 to 7 are the multiply terms
    // and 8 to 11 the add terms. All zero, it points at item 0.
    for (int i = 0; i < 25; ++i) b.U32(0);
    b.U32(0);  // frame 1: none
    for (int i = 0; i < 4; ++i) b.F32(0.0f);
    // Length of the run data in bytes; the two zero bytes that pad it to a word are not counted.
    b.U32(2);
    // The high bit marks a solid run and the low seven bits hold its length less one, so 15 means
    // 16 cells: rows 0 and 1 of the 8-wide mask.
    b.bytes.push_back(0x80 | 15);  // 16 solid
    b.bytes.push_back(0x7F);       // 128 empty: stops at the mask's end
    b.bytes.push_back(0);
    b.bytes.push_back(0);
    return b;
}

bool SpriteVectorLoad(CSprite& s, const SpriteVectorBlock& b, std::string* error) {
    // FileImage takes a non-const pointer, hence the cast. The load covers the whole block from
    // offset 0; the 2 passed below is the x origin the tests expect back.
    const FileImage file{const_cast<uint8_t*>(b.bytes.data()), static_cast<uint32_t>(b.bytes.size())};
    return s.LoadVectorData(file, 0, file.size, 2, 1, error);
}

TEST(SpriteVectorTest, BlocksOfEachLayoutLoadWithTheirMasks) {
    for (uint32_t version : {4u, 5u, 6u, 8u}) {
        CSprite s;
        std::string error;
        // The block is a temporary that is gone after this statement, so the checks below read
        // only what the sprite itself holds.
        ASSERT_TRUE(SpriteVectorLoad(s, MakeBlock(version), &error)) << "version " << version << ": " << error;
        EXPECT_EQ(s.kind, SPRITE_VECTOR);
        EXPECT_EQ(s.frames, 2);
        EXPECT_EQ(s.width, 8);
        EXPECT_EQ(s.height, 4);
        EXPECT_TRUE(s.precise) << "a block with masks makes a file sprite precise";
        // Right and bottom equal the full width and height here, not the last column and row.
        EXPECT_EQ(s.bbox[2], 8);
        EXPECT_EQ(s.bbox[3], 4);
        EXPECT_EQ(s.xorigin, 2);
        ASSERT_TRUE(s.masksMade);
        // One mask serves both frames.
        ASSERT_EQ(s.masks.size(), 1u);
        // Cell 15 is the last of the solid run, cell 16 the first of the empty one.
        EXPECT_EQ(s.masks[0][8 + 7], 1);  // row 1
        EXPECT_EQ(s.masks[0][16], 0);     // row 2
        EXPECT_EQ(s.masks[0].size(), 32u);
    }
}

TEST(SpriteVectorTest, CutOrOversizedBlocksAreRefused) {
    const SpriteVectorBlock good = MakeBlock(6);
    // The block is 364 bytes. The cuts fall inside the first word, after the subshape count,
    // inside the object record (byte 244), and one byte short of the end of the run length word
    // (byte 359).
    for (size_t cut : {size_t(3), size_t(40), good.bytes.size() - 120, good.bytes.size() - 5}) {
        SpriteVectorBlock b = good;
        b.bytes.resize(cut);
        CSprite s;
        std::string error;
        EXPECT_FALSE(SpriteVectorLoad(s, b, &error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
    }
    SpriteVectorBlock huge = good;
    std::memset(huge.bytes.data() + 8, 0xFF, 4);  // item count
    CSprite s;
    std::string error;
    EXPECT_FALSE(SpriteVectorLoad(s, huge, &error));
}

// Every word replaced by a value that breaks counts: each load fails with a
// message or gives masks of the sprite's size.
TEST(SpriteVectorTest, EveryWordMutatedLoadsOrFails) {
    const SpriteVectorBlock good = MakeBlock(6);
    for (size_t at = 0; at + 4 <= good.bytes.size(); at += 4)
        for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00010000u, 40u}) {
            // A fresh copy each time, so just one word differs from the good block.
            SpriteVectorBlock b = good;
            std::memcpy(b.bytes.data() + at, &value, 4);
            CSprite s;
            std::string error;
            if (!SpriteVectorLoad(s, b, &error)) {
                EXPECT_FALSE(error.empty()) << "word " << at;
                continue;
            }
            // Width and height are read from the loaded sprite, since the changed word may have
            // altered them; a mask of another size would break the row * width + column lookup.
            for (const auto& mask : s.masks)
                EXPECT_EQ(mask.size(), static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
        }
}

}  // namespace

namespace {

// The word must lie inside the block, as nothing here checks it. Positions count from the block's
// start and shift with the version.
void SetWord(SpriteVectorBlock& b, size_t word, uint32_t value) { std::memcpy(b.bytes.data() + word * 4, &value, 4); }

// Word positions in MakeBlock(6).
constexpr size_t kFillStyleWord = 17, kThirdIndexWord = 36, kObjectItemWord = 60, kMultiplyWord = 63, kAddWord = 67;

}  // namespace

TEST(SpriteVectorTest, ShapesAndTimelineAreKept) {
    SpriteVectorBlock b = MakeBlock(6);
    for (uint32_t k = 0; k < 4; ++k) {
        // Different values per component, 10 to 40 and 1 to 4, make a swapped order show up.
        SetWord(b, kMultiplyWord + k, 10 * (k + 1));
        SetWord(b, kAddWord + k, k + 1);
    }
    CSprite s;
    std::string error;
    ASSERT_TRUE(SpriteVectorLoad(s, b, &error)) << error;
    const VectorSpriteData& d = *s.vector;
    ASSERT_EQ(d.items.size(), 1u);
    // The lookup goes by the id stored in the item, 7, not by its position, and gives a pointer
    // into the items array.
    EXPECT_EQ(VectorSprite_FindItem(d, 7), &d.items[0]);
    EXPECT_EQ(VectorSprite_FindItem(d, 8), nullptr);
    ASSERT_EQ(d.items[0].subshapes.size(), 1u);
    const VectorSubshape& sub = d.items[0].subshapes[0];
    ASSERT_EQ(sub.fillStyles.size(), 1u);
    EXPECT_EQ(sub.fillStyles[0].type, 1u);
    EXPECT_EQ(sub.fillStyles[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(sub.lineStyles, std::vector<uint32_t>{0xFF0000FFu});
    ASSERT_EQ(sub.parts.size(), 1u);
    const VectorPart& part = sub.parts[0];
    EXPECT_EQ(part.fillVertices, (std::vector<float>{0, 0, 160, 0, 0, 80}));
    EXPECT_EQ(part.fillTriangles, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(part.fillFringeEdges, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(part.fillFringeOffsets.size(), 6u);
    ASSERT_EQ(d.timeline.size(), 2u);
    ASSERT_EQ(d.timeline[0].objects.size(), 1u);
    EXPECT_TRUE(d.timeline[1].objects.empty());
    // Colour terms are stored in the order 2, 1, 0, 3; the fringe add terms
    // drop component 0.
    const VectorObject& o = d.timeline[0].objects[0];
    EXPECT_EQ(std::vector<int32_t>(o.multiply, o.multiply + 4), (std::vector<int32_t>{30, 20, 10, 40}));
    EXPECT_EQ(std::vector<int32_t>(o.add, o.add + 4), (std::vector<int32_t>{3, 2, 1, 4}));
    EXPECT_EQ(std::vector<int32_t>(o.fringeAdd, o.fringeAdd + 4), (std::vector<int32_t>{0, 2, 1, 4}));
}

TEST(SpriteVectorTest, IndicesOutsideTheirArraysFailTheLoad) {
    const struct {
        size_t word;
        uint32_t value;
    } cases[] = {{kThirdIndexWord, 3}, {kObjectItemWord, 1}, {kObjectItemWord, 0xFFFFFFFFu}, {kFillStyleWord, 1}};
    for (const auto& bad : cases) {
        SpriteVectorBlock b = MakeBlock(6);
        SetWord(b, bad.word, bad.value);
        CSprite s;
        std::string error;
        EXPECT_FALSE(SpriteVectorLoad(s, b, &error)) << "word " << bad.word;
        EXPECT_FALSE(error.empty());
    }
}
