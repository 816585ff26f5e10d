// The TGIN and EMBI readers: groups with their lists, page indices resolved
// to texture ids, embedded images found by name, and damaged chunks refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/texture_groups.h"
#include "graphics/texture_page.h"
#include "resources/game_file.h"
#include "resources/texture_group_chunks.h"

namespace {

// A little-endian file image built word by word.
struct TextureGroupChunksImage {
    // The eight leading zero bytes keep every text, list and block away from offset 0, which the
    // embedded image table below uses for a name without an entry.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);
    uint32_t Here() const { return static_cast<uint32_t>(bytes.size()); }
    void Word(uint32_t v) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + 4);
    }
    // A length-prefixed, NUL-ended text; gives the text's offset.
    uint32_t Text(const std::string& s) {
        // The returned offset is that of the first character, past the length word: as the first
        // item, "Default" has its length at 8 and its text at 12.
        Word(static_cast<uint32_t>(s.size()));
        const uint32_t at = Here();
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        while (bytes.size() % 4) bytes.push_back(0);
        return at;
    }
    // Unlike Text, this gives the offset of the count word itself, with the values following it.
    uint32_t List(const std::vector<uint32_t>& values) {
        const uint32_t at = Here();
        Word(static_cast<uint32_t>(values.size()));
        for (uint32_t v : values) Word(v);
        return at;
    }
    // Overwrites a word already written; the image does not grow, so all four bytes must exist.
    void Put(uint32_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
};

// Adding 100 keeps a resolved id distinct from the page index it came from.
int PageToId(int page) { return 100 + page; }

class TextureGroupChunks : public ::testing::Test {
  protected:
    // The loaders fill tables that outlive a test, so each test must leave them empty for the
    // next.
    void TearDown() override {
        TextureGroups_Clear();
        EmbeddedImages_Clear();
        TPageEntry_ClearAll();
        LoadError_Clear();
    }
};

TEST_F(TextureGroupChunks, GroupsAreReadAndTheirPagesResolved) {
    TextureGroupChunksImage f;
    const uint32_t name = f.Text("Default");
    const uint32_t textures = f.List({0, 1, 7});
    const uint32_t sprites = f.List({3});
    const uint32_t empty = f.List({});
    const uint32_t block = f.Here();
    // A group block is its name's offset, then five list offsets; the last three share one empty
    // list.
    for (uint32_t w : {name, textures, sprites, empty, empty, empty}) f.Word(w);
    const uint32_t chunk = f.Here();
    f.Word(1);  // version
    f.Word(1);  // one group
    f.Word(block);
    const uint32_t length = f.Here() - chunk;
    GameFile_Adopt(f.bytes);
    ASSERT_TRUE(TextureGroups_LoadChunk({0x4E494754u, chunk, length}));
    const TextureGroup* g = TextureGroup_FindByName("Default");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->sprites, std::vector<int32_t>{3});
    // With two pages, 0 and 1 become 100 and 101, while 7 names no page and stays as it was.
    TextureGroups_ResolveTextures(2, PageToId);
    EXPECT_EQ(g->textures, (std::vector<int32_t>{100, 101, 7}));
    EXPECT_EQ(TextureGroup_FindByTexture(101), g);
    EXPECT_EQ(TextureGroup_FindByTexture(1), nullptr);
    EXPECT_EQ(TextureGroup_FindByName("Other"), nullptr);
}

TEST_F(TextureGroupChunks, LaterVersionsAndListsPastTheEndAreRefused) {
    TextureGroupChunksImage f;
    const uint32_t name = f.Text("G");
    const uint32_t list = f.List({1});
    const uint32_t block = f.Here();
    for (uint32_t w : {name, list, list, list, list, list}) f.Word(w);
    const uint32_t chunk = f.Here();
    f.Word(2);
    f.Word(1);
    f.Word(block);
    const uint32_t length = f.Here() - chunk;
    GameFile_Adopt(f.bytes);
    EXPECT_FALSE(TextureGroups_LoadChunk({0x4E494754u, chunk, length}));
    LoadError_Clear();
    f.Put(chunk, 1);
    // Four bytes times 0x40000000 is 2^32, which wraps to 0 in 32 bits, so a size check
    // multiplying in that width would let it through. The version is back to 1, leaving this count
    // as the only fault.
    f.Put(list, 0x40000000u);  // a count no file holds
    GameFile_Adopt(f.bytes);
    EXPECT_FALSE(TextureGroups_LoadChunk({0x4E494754u, chunk, length}));
    EXPECT_EQ(TextureGroups_Count(), 0);
}

TEST_F(TextureGroupChunks, EmbeddedImagesAreFoundByWholeOrPartialName) {
    TextureGroupChunksImage f;
    const uint32_t star = f.Text("pt_shape_star_0");
    const uint32_t none = f.Text("no_entry");
    const uint32_t entry = f.Here();
    // Each word packs two 16-bit fields, low half first, so 0x00020001 starts the entry with x =
    // 1.
    for (uint32_t w : {0x00020001u, 0x00040003u, 0u, 0x00040003u, 0x00040003u}) f.Word(w);
    f.Word(5);  // texture id 5 in the entry's last field (and padding)
    const uint32_t chunk = f.Here();
    for (uint32_t w : {1u, 2u, star, entry, none, 0u}) f.Word(w);
    const uint32_t length = f.Here() - chunk;
    GameFile_Adopt(f.bytes);
    ASSERT_TRUE(EmbeddedImages_LoadChunk({0x49424D45u, chunk, length}));
    TPageEntry* e = EmbeddedImage_Find("pt_shape_star", true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, 1);
    EXPECT_EQ(e->textureId, 5);
    EXPECT_EQ(EmbeddedImage_Find("pt_shape_star", false), nullptr);
    EXPECT_EQ(EmbeddedImage_Find("no_entry", false), nullptr);
    // A count larger than the chunk is refused.
    f.Put(chunk + 4, 1000);
    // A thousand pairs of name and entry would need 8000 bytes, but the chunk's length is still
    // 24.
    GameFile_Adopt(f.bytes);
    EXPECT_FALSE(EmbeddedImages_LoadChunk({0x49424D45u, chunk, length}));
}

}  // namespace
