// SPRT and BGND records read from hand-made chunks: the layouts, the packed
// masks shared by frame, the radius rule, the name table, and the refusal of
// counts and offsets that do not fit the chunk.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/checksums.h"
#include "resources/background.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/sprite.h"
#include "resources/sprite_collision.h"

namespace {

// A file image under construction: the chunk payload starts at kPayload.
struct SpriteRecordImage {
    static constexpr uint32_t kPayload = 16;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kPayload, 0);

    uint32_t At() const { return static_cast<uint32_t>(bytes.size()); }
    void U32(uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t w;
        std::memcpy(&w, &v, 4);
        U32(w);
    }
    void Put(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    // A string record {length, text, NUL}; gives the offset of the text.
    uint32_t Text(const std::string& t) {
        U32(static_cast<uint32_t>(t.size()));
        const uint32_t at = At();
        bytes.insert(bytes.end(), t.begin(), t.end());
        bytes.push_back(0);
        while (bytes.size() % 4) bytes.push_back(0);
        return at;
    }
    // A 22-byte page entry (padded to 24) of a w x h frame.
    uint32_t Entry(int16_t w, int16_t h) {
        const uint32_t at = At();
        const int16_t v[12] = {0, 0, w, h, 0, 0, w, h, w, h, 0, 0};
        const auto* b = reinterpret_cast<const uint8_t*>(v);
        bytes.insert(bytes.end(), b, b + sizeof v);
        return at;
    }
    ChunkView Load(uint32_t tag) {
        GameFile_Adopt(bytes);
        return ChunkView{tag, kPayload, static_cast<uint32_t>(bytes.size()) - kPayload};
    }
};

constexpr uint32_t kSPRT = ChunkTag("SPRT");
constexpr uint32_t kBGND = ChunkTag("BGND");

// The common head of a record: 8 x 8, origin 0, precise, box full.
void Head(SpriteRecordImage& img, uint32_t name, int32_t frameWord, int32_t w = 8, int32_t h = 8) {
    img.U32(name);
    img.I32(w);
    img.I32(h);
    img.I32(0);      // left
    img.I32(w - 1);  // right
    img.I32(h - 1);  // bottom
    img.I32(0);      // top
    img.U32(1);      // transparent
    img.U32(0);      // smooth
    img.U32(1);      // preload
    img.I32(1);      // bbox mode: full image
    img.I32(1);      // precise
    img.I32(0);
    img.I32(0);
    img.I32(frameWord);
}

// One packed 8 x 8 mask whose solid cells are column `column` only.
void ColumnMask(SpriteRecordImage& img, int column) {
    for (int y = 0; y < 8; ++y) img.bytes.push_back(static_cast<uint8_t>(0x80u >> column));
}

class SpriteRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadError_Clear();
        Header().version2 = false;
    }
    void TearDown() override {
        Sprite_Clear();
        Background_Clear();
        LoadError_Clear();
        Header().version2 = false;
    }
    // The table and one record slot; gives the slot's position.
    static uint32_t Table(SpriteRecordImage& img, uint32_t count) {
        img.U32(count);
        const uint32_t slots = img.At();
        for (uint32_t i = 0; i < count; ++i) img.U32(0);
        return slots;
    }
};

SpritePlacement At(int32_t sprite, int32_t frame, int32_t x, int32_t y) {
    return SpritePlacement{sprite, frame, {x, y, x + 7, y + 7}, x, y, 1.0f, 1.0f, 0.0f};
}

// Whether the cell (column, 0) of the frame is solid, asked by a point test.
bool SolidAt(int32_t frame, int32_t column) {
    return Sprite_PreciseCollisionPoint(*Sprite_Data(0), At(0, frame, 0, 0), column, 0);
}

TEST_F(SpriteRecordTest, PackedMasksAreSharedByFrameModuloTheirCount) {
    for (int maskCount : {1, 4}) {
        SpriteRecordImage img;
        const uint32_t slot = Table(img, 1);
        const uint32_t name = img.Text("spr");
        const uint32_t e = img.Entry(8, 8);
        img.Put(slot, img.At());
        Head(img, name, 4);
        for (int i = 0; i < 4; ++i) img.U32(e);
        img.U32(static_cast<uint32_t>(maskCount));
        for (int m = 0; m < maskCount; ++m) ColumnMask(img, m);
        ASSERT_TRUE(Sprite_Load(img.Load(kSPRT))) << LoadError_Text();
        const CSprite* s = Sprite_Data(0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frames, 4);
        EXPECT_EQ(s->masksMade, false) << "masks stay packed until a test needs them";
        if (maskCount == 1) {
            for (int frame : {0, 3, 7, -1}) EXPECT_TRUE(SolidAt(frame, 0)) << frame;
            EXPECT_FALSE(SolidAt(2, 1));
        } else {
            EXPECT_TRUE(SolidAt(5, 1)) << "frame 5 uses mask 1";
            EXPECT_FALSE(SolidAt(5, 0));
            EXPECT_TRUE(SolidAt(-1, 3)) << "frame -1 uses mask 3";
        }
        EXPECT_TRUE(Sprite_Data(0)->masksMade);
    }
}

TEST_F(SpriteRecordTest, ExtendedRecordReadsSpeedThenFrameCountWithTheVersion2Flag) {
    for (bool v2 : {true, false}) {
        Header().version2 = v2;
        SpriteRecordImage img;
        const uint32_t slot = Table(img, 1);
        const uint32_t name = img.Text("spr_ext");
        const uint32_t e = img.Entry(8, 8);
        img.Put(slot, img.At());
        Head(img, name, -1);
        img.U32(1);  // layout version
        img.I32(0);  // bitmap
        if (v2) {
            img.F32(12.5f);
            img.I32(1);
            img.U32(2);  // frame count
            img.U32(e);
            img.U32(e);
        }
        img.U32(0);  // no masks
        ASSERT_TRUE(Sprite_Load(img.Load(kSPRT))) << LoadError_Text();
        const CSprite* s = Sprite_Data(0);
        EXPECT_EQ(s->frames, v2 ? 2 : 0);
        EXPECT_FLOAT_EQ(s->speed, v2 ? 12.5f : 30.0f);
        EXPECT_EQ(s->speedType, v2 ? 1 : 0);
        EXPECT_STREQ(Sprite_GetName(0), "spr_ext");
        EXPECT_EQ(Sprite_FindByName("spr_ext"), 0);
    }
}

TEST_F(SpriteRecordTest, RadiusIsTheCeilingOfTheFarthestCorner) {
    CSprite s;
    s.width = s.height = 32;
    s.xorigin = s.yorigin = 16;
    s.ComputeRadius();
    EXPECT_EQ(s.radius, 23);
    s.xorigin = s.yorigin = 0;
    s.ComputeRadius();
    EXPECT_EQ(s.radius, 46);
}

// Each case writes a record whose count or offset runs past the chunk.
TEST_F(SpriteRecordTest, CountsAndOffsetsOutsideTheChunkFailTheLoad) {
    enum Fault { FrameCount, MaskCount, PageEntry, CutHead, NegativeSize };
    for (Fault fault : {FrameCount, MaskCount, PageEntry, CutHead, NegativeSize}) {
        SpriteRecordImage img;
        const uint32_t slot = Table(img, 1);
        const uint32_t name = img.Text("bad");
        img.Put(slot, img.At());
        if (fault == CutHead) {
            img.U32(name);
            img.I32(8);
        } else {
            Head(img, name, fault == FrameCount ? 1000000 : 1, 8, fault == NegativeSize ? -8 : 8);
            img.U32(fault == PageEntry ? 0x7FFFFFF0u : 0u);
            img.U32(fault == MaskCount ? 50000u : 0u);
        }
        EXPECT_FALSE(Sprite_Load(img.Load(kSPRT))) << "fault " << fault;
        EXPECT_TRUE(LoadError_Has()) << "fault " << fault;
        EXPECT_NE(LoadError_Text().find("SPRT"), std::string::npos) << LoadError_Text();
        LoadError_Clear();
    }
}

// A skeleton record whose texts give no skeleton keeps its sprite (kind 2,
// every frame) without skeleton data; one cut short fails the load.
TEST_F(SpriteRecordTest, SkeletonRecordsWithoutASkeletonStayInTheTable) {
    SpriteRecordImage img;
    const uint32_t slot = Table(img, 1);
    const uint32_t name = img.Text("spr_bones");
    img.Put(slot, img.At());
    Head(img, name, -1);
    img.U32(1);
    img.I32(2);                                      // skeleton
    for (uint32_t w : {2u, 0u, 0u, 0u}) img.U32(w);  // format 2, empty texts, no pages
    ASSERT_TRUE(Sprite_Load(img.Load(kSPRT))) << LoadError_Text();
    ASSERT_TRUE(Sprite_Exists(0));
    EXPECT_EQ(Sprite_Data(0)->kind, SPRITE_SKELETON);
    EXPECT_EQ(Sprite_Data(0)->frames, INT32_MAX);

    SpriteRecordImage cut;
    const uint32_t cutSlot = Table(cut, 1);
    const uint32_t cutName = cut.Text("spr_cut");
    cut.Put(cutSlot, cut.At());
    Head(cut, cutName, -1);
    cut.U32(1);
    cut.I32(2);
    for (uint32_t w : {2u, 64u, 0u, 0u}) cut.U32(w);  // a text longer than the chunk
    EXPECT_FALSE(Sprite_Load(cut.Load(kSPRT)));
}

// Names are told apart by their text even when their hashes agree.
TEST_F(SpriteRecordTest, NamesWithCollidingHashesFindTheirOwnSprites) {
    std::unordered_map<uint32_t, std::string> seen;
    std::string a, b;
    for (int i = 0; a.empty(); ++i) {
        std::string name = "spr_" + std::to_string(i);
        const uint32_t h = MurmurHash3_String(name.c_str()) & 0x7FFFFFFFu;
        auto [it, fresh] = seen.emplace(h, name);
        if (!fresh) {
            a = it->second;
            b = name;
        }
    }
    const int32_t ia = Sprite_Append(std::make_unique<CSprite>(), a);
    const int32_t ib = Sprite_Append(std::make_unique<CSprite>(), b);
    EXPECT_EQ(Sprite_FindByName(a.c_str()), ia);
    EXPECT_EQ(Sprite_FindByName(b.c_str()), ib);
    EXPECT_TRUE(Sprite_Delete(ia));
    EXPECT_EQ(Sprite_FindByName(a.c_str()), -1);
    EXPECT_EQ(Sprite_FindByName(b.c_str()), ib) << "deleting one name leaves the other";
    EXPECT_FALSE(Sprite_Exists(ia));
    EXPECT_EQ(Sprite_Append(std::make_unique<CSprite>()), ib + 1) << "a deleted index is not given out again";
}

TEST_F(SpriteRecordTest, BackgroundRecordsReadTheirTilesetOnlyInVersion2Games) {
    for (bool v2 : {true, false}) {
        Header().version2 = v2;
        SpriteRecordImage img;
        const uint32_t slot = Table(img, 2);
        const uint32_t name = img.Text("bg_tiles");
        const uint32_t e = img.Entry(32, 16);
        img.Put(slot, img.At());
        img.U32(name);
        img.U32(0);
        img.U32(1);
        img.U32(1);
        img.U32(e);
        img.U32(2);                                            // tileset version
        for (uint32_t v : {16u, 16u, 0u, 0u, 2u}) img.U32(v);  // tile size, borders, columns
        img.U32(1);                                            // frames per tile
        img.U32(2);                                            // tiles
        img.U32(0);
        img.U32(1000);
        img.U32(0);
        img.U32(0);
        img.U32(1);
        ASSERT_TRUE(Background_Load(img.Load(kBGND))) << LoadError_Text();
        const CBackground* b = Background_Data(0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, 32);
        EXPECT_EQ(b->height, 16);
        EXPECT_EQ(b->tileCount, v2 ? 2 : 0);
        EXPECT_EQ(b->columns, v2 ? 2 : 0);
        EXPECT_EQ(b->frameLength, v2 ? 1000u : 0u);
        EXPECT_FALSE(Background_Exists(1)) << "a zero offset leaves the slot empty";
        EXPECT_EQ(Background_FindByName("bg_tiles"), 0);
        EXPECT_EQ(Background_FindByName("BG_TILES"), -1);
    }
}

TEST_F(SpriteRecordTest, BackgroundTileTableOutsideTheChunkFailsTheLoad) {
    Header().version2 = true;
    SpriteRecordImage img;
    const uint32_t slot = Table(img, 1);
    const uint32_t name = img.Text("bg");
    img.Put(slot, img.At());
    img.U32(name);
    for (int i = 0; i < 4; ++i) img.U32(0);
    img.U32(2);
    for (int i = 0; i < 5; ++i) img.U32(16);
    img.U32(100000);  // frames per tile
    img.U32(100000);  // tiles
    for (int i = 0; i < 3; ++i) img.U32(0);
    EXPECT_FALSE(Background_Load(img.Load(kBGND)));
    EXPECT_TRUE(LoadError_Has());
}

// A replacement image that does not decode leaves the background whole.
TEST_F(SpriteRecordTest, UndecodableReplacementKeepsTheBackground) {
    CBackground b;
    b.CreateFilled(6, 3, 0x0000FF, true);
    ASSERT_TRUE(b.bitmap.has_value());
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4};
    EXPECT_FALSE(b.LoadFromMemory("junk.png", junk, sizeof junk, false, false, true, true));
    ASSERT_TRUE(b.bitmap.has_value());
    EXPECT_TRUE(b.bitmap->IsValid());
    EXPECT_EQ(b.width, 6);
    EXPECT_EQ(b.height, 3);
    EXPECT_TRUE(b.entry.present);
}

// Every word of a chunk with a bitmap record (packed masks) and a background
// record is replaced by values that break counts and offsets: each load
// either fails with a message or gives sprites whose masks can be read (the
// test build runs under AddressSanitizer).
TEST_F(SpriteRecordTest, EveryWordMutatedLoadsOrFails) {
    Header().version2 = true;
    SpriteRecordImage img;
    const uint32_t slot = Table(img, 2);
    const uint32_t name = img.Text("spr");
    const uint32_t e = img.Entry(8, 8);
    img.Put(slot, img.At());
    Head(img, name, 2);
    img.U32(e);
    img.U32(e);
    img.U32(2);
    ColumnMask(img, 0);
    ColumnMask(img, 1);
    img.Put(slot + 4, img.At());
    Head(img, name, -1, 6, 3);
    img.U32(1);
    img.I32(0);
    img.F32(30.0f);
    img.I32(0);
    img.U32(1);
    img.U32(e);
    img.U32(1);
    for (int y = 0; y < 3; ++y) img.bytes.push_back(0xFC);
    img.bytes.push_back(0);
    const std::vector<uint8_t> good = img.bytes;
    for (size_t at = SpriteRecordImage::kPayload; at + 4 <= good.size(); at += 4)
        for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00010000u, 3u}) {
            img.bytes = good;
            img.Put(static_cast<uint32_t>(at), value);
            LoadError_Clear();
            if (!Sprite_Load(img.Load(kSPRT))) {
                EXPECT_TRUE(LoadError_Has()) << "word " << at << " = " << value;
                continue;
            }
            for (int32_t i = 0; i < Sprite_Count(); ++i) {
                CSprite* sprite = Sprite_Data(i);
                if (!sprite) continue;
                const SpritePlacement p{i, 1, {0, 0, 7, 7}, 0, 0, 1.0f, 1.0f, 0.0f};
                Sprite_PreciseCollisionPoint(*sprite, p, 3, 3);
                const int32_t rect[4] = {0, 0, 7, 7};
                Sprite_PreciseCollisionRectangle(*sprite, p, rect);
            }
        }
}

}  // namespace
