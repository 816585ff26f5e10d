// The skeleton block of a sprite record: both page forms, the scrambled
// texts, and the refusal of lengths and counts that do not fit the chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/game_file.h"
#include "resources/skeleton/skeleton_record.h"
#include "resources/skeleton/skeleton_scramble.h"

namespace {

// Builds sprite skeleton blocks byte by byte and runs them through the record reader, checking the
// decoded fields or the refusal. Each test appends words, scrambled texts and raw image bytes in
// the order the reader takes them, then passes the block to Read. Nothing here computes a length,
// so a test must state lengths that match what it appends, unless the mismatch is the point.
struct Block {
    std::vector<uint8_t> bytes;
    void U32(uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    // Scrambling works in place and keeps the size, so the length word for a text is its plain
    // length.
    void Scrambled(const std::string& text) {
        std::vector<uint8_t> b(text.begin(), text.end());
        skeleton_scramble::Scramble(b.data(), b.size());
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    void Raw(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
};

// Installs the block as the global game file, so the chunk runs from offset 0 to the file's end
// and each call depends on that shared state.
bool Read(const Block& b, SkeletonRecord* out, std::string* error) {
    GameFile_Adopt(b.bytes);
    const FileImage& f = GameFile();
    return SkeletonRecord_Read(f, 0, f.size, out, error);
}

TEST(SkeletonRecord, ScramblingRoundTripsAndHidesTheText) {
    std::string text = "{\"skeleton\":{}}";
    std::vector<uint8_t> b(text.begin(), text.end());
    skeleton_scramble::Scramble(b.data(), b.size());
    // Without this check, a Scramble that did nothing would still pass the round trip.
    EXPECT_NE(std::string(b.begin(), b.end()), text);
    skeleton_scramble::Unscramble(b.data(), b.size());
    EXPECT_EQ(std::string(b.begin(), b.end()), text);
}

TEST(SkeletonRecord, MultiPageFormGivesPlainTextsAndEveryPage) {
    Block b;
    b.U32(2);
    b.U32(4);
    b.U32(3);
    // Header order here is version, json length, atlas length, page count; each page then brings
    // its own width, height and byte length.
    b.U32(2);
    b.Scrambled("json");
    b.Scrambled("atl");
    // The sizes differ (4 and 5 bytes), so the second page reads correctly only if the first
    // advanced by exactly its 12-byte header plus 4.
    for (const char* data : {"PNG1", "PNG22"}) {
        b.U32(16);
        b.U32(8);
        b.U32(static_cast<uint32_t>(std::strlen(data)));
        b.Raw(data);
    }
    SkeletonRecord r;
    std::string error;
    ASSERT_TRUE(Read(b, &r, &error)) << error;
    EXPECT_EQ(r.version, 2u);
    EXPECT_EQ(r.json, "json");
    EXPECT_EQ(r.atlas, "atl");
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.pages[1].width, 16);
    EXPECT_EQ(r.pages[1].height, 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.pages[1].data), r.pages[1].size), "PNG22");
}

TEST(SkeletonRecord, SinglePageFormTakesTheImageAfterTheTexts) {
    Block b;
    b.U32(1);
    b.U32(2);
    b.U32(2);
    b.U32(3);  // image bytes
    b.U32(5);
    b.U32(6);
    b.Scrambled("js");
    b.Scrambled("at");
    b.Raw("img");
    SkeletonRecord r;
    std::string error;
    ASSERT_TRUE(Read(b, &r, &error)) << error;
    EXPECT_EQ(r.json, "js");
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].width, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.pages[0].data), r.pages[0].size), "img");
}

TEST(SkeletonRecord, ALaterFormatReadsOnlyItsVersion) {
    Block b;
    // The block ends after these four bytes, so success shows that nothing past the version is
    // required.
    b.U32(3);
    SkeletonRecord r;
    std::string error;
    ASSERT_TRUE(Read(b, &r, &error));
    EXPECT_EQ(r.version, 3u);
    EXPECT_TRUE(r.json.empty());
}

TEST(SkeletonRecord, LengthsAndCountsBeyondTheChunkAreRefused) {
    // Two cases target 32-bit overflow: 1 + 0xFFFFFFFF wraps to 0, and 0x40000000 pages of 12
    // header bytes also wrap to 0, so a check on the wrapped sum or product would accept them.
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        std::string tail;
    } cases[] = {
        {"texts longer than the chunk", {2, 100, 3, 0}, "abc"},
        {"an atlas length that wraps", {2, 1, 0xFFFFFFFFu, 0}, "a"},
        {"a page count no chunk could hold", {2, 0, 0, 0x40000000u}, ""},
        {"a page longer than the chunk", {2, 0, 0, 1, 4, 4, 999}, "xx"},
        {"a single image longer than the chunk", {1, 0, 0, 50, 4, 4}, "x"},
        {"a header cut short", {2, 4}, ""},
    };
    for (const Case& c : cases) {
        Block b;
        for (uint32_t w : c.words) b.U32(w);
        b.Raw(c.tail);
        SkeletonRecord r;
        // Fresh for each case, so an earlier message cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(Read(b, &r, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
