/*
 * Checks file handles that hold a file's bytes in memory and write changes out on closing. Reads
 * look in the save area before the game folder, and writes go only to the save area, so shipped
 * files stay as they were. The later test needs no files: it fills handles directly to fix the
 * rules for line ends, number parsing and positions.
 */
#include "temp_save_area.h"

#include "platform/file_handle.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using FileHandleTest = TempSaveArea;

std::string Rest(FileHandle& h) {
    std::string s;
    while (!FileHandle_Eof(h)) s.push_back(static_cast<char>(FileHandle_ReadChar(h)));
    return s;
}

TEST_F(FileHandleTest, MissingFileByMode) {
    // Read modes fail on a missing file, while "w" and "a" start an empty one that exists after
    // closing even if nothing was written.
    EXPECT_EQ(FileHandle_Open("missing.txt", "r"), nullptr);
    EXPECT_EQ(FileHandle_Open("missing.txt", "rt"), nullptr);
    auto w = FileHandle_Open("new/w.txt", "w");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->bytes.empty());
    EXPECT_TRUE(FileHandle_Close(std::move(w)));
    EXPECT_TRUE(std::filesystem::exists(save_ / "new" / "w.txt"));
    auto a = FileHandle_Open("a.txt", "a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(FileHandle_Close(std::move(a)));
    EXPECT_TRUE(std::filesystem::exists(save_ / "a.txt"));
}

TEST_F(FileHandleTest, RewrittenFileReadsBackFromTheSaveArea) {
    WriteText(game_ / "level.txt", "bundle copy");
    auto rw = FileHandle_Open("level.txt", "r+");
    ASSERT_TRUE(rw);
    EXPECT_EQ(Rest(*rw), "bundle copy");
    // Rest leaves the position at the end, so without this seek the write would append instead of
    // replacing the first six bytes.
    FileHandle_Seek(*rw, 0, 0);
    FileHandle_Write("BUNDLE", 1, 6, *rw);
    ASSERT_TRUE(FileHandle_Close(std::move(rw)));
    EXPECT_EQ(ReadText(save_ / "level.txt"), "BUNDLE copy");
    EXPECT_EQ(ReadText(game_ / "level.txt"), "bundle copy");

    auto again = FileHandle_Open("level.txt", "r");
    ASSERT_TRUE(again);
    EXPECT_EQ(Rest(*again), "BUNDLE copy");
    EXPECT_TRUE(FileHandle_Close(std::move(again)));  // read-only: nothing written

    auto app = FileHandle_Open("level.txt", "a");
    // Append mode starts at the end of the saved copy, whose text is 11 bytes long.
    EXPECT_EQ(FileHandle_Tell(*app), 11);
    FileHandle_WriteText(*app, "!\n");
    FileHandle_Close(std::move(app));
    EXPECT_EQ(ReadText(save_ / "level.txt"), "BUNDLE copy!\r\n");
}

TEST_F(FileHandleTest, ByteOrderMarkOnlyPassedInTextMode) {
    // The \xBF escape ends only because h is not a hex digit; a text starting with a to f would be
    // swallowed by it.
    WriteText(game_ / "bom.txt", "\xEF\xBB\xBFhi");
    auto t = FileHandle_Open("bom.txt", "rt");
    EXPECT_EQ(FileHandle_Tell(*t), 3);
    EXPECT_EQ(Rest(*t), "hi");
    auto b = FileHandle_Open("bom.txt", "rb");
    EXPECT_EQ(FileHandle_Tell(*b), 0);
}

TEST(FileHandleOps, TextLineEndsCharsAndNumbers) {
    FileHandle h;
    // Each lone "\n" gains a "\r" but an existing "\r\n" is kept, so 6 bytes become 8, and the
    // return value counts the bytes written.
    EXPECT_EQ(FileHandle_WriteText(h, "a\nb\r\n\n"), 8u);
    EXPECT_EQ(std::string(h.bytes.begin(), h.bytes.end()), "a\r\nb\r\n\r\n");
    EXPECT_EQ(FileHandle_WriteText(h, ""), 0u);

    FileHandle_Seek(h, 1, 0);
    EXPECT_TRUE(FileHandle_Eoln(h));
    FileHandle_Seek(h, 0, 2);
    EXPECT_TRUE(FileHandle_Eof(h));
    EXPECT_EQ(FileHandle_ReadChar(h), 0xFF);
    EXPECT_TRUE(FileHandle_Eof(h));
    // The failed read still moved the position, from 8 to 9.
    EXPECT_EQ(FileHandle_Tell(h), 9);

    struct Case {
        const char* text;
        double value;
        // This count leaves out leading blanks, but the position includes them: " 12.5x" uses 4
        // characters and ends at 5.
        int used;
        int64_t endPos;
    } cases[] = {
        {" 12.5x", 12.5, 4, 5},    {"\t\r\n-3e2 ", -300.0, 4, 7},
        {"7e", 7.0, 1, 1},  // an exponent without digits is not part of it
        {"abc", 0.0, 0, 0},        {"  ", 0.0, 0, 2},
        {".5", 0.5, 2, 2},                               // runs to the very end of the data
        {"+.", 0.0, 0, 0},         {"0x10", 0.0, 1, 1},  // decimal only
        {"+2.25e+1;", 22.5, 8, 8}, {"1e999", HUGE_VAL, 5, 5},
    };
    for (const Case& c : cases) {
        FileHandle f;
        f.bytes.assign(c.text, c.text + std::strlen(c.text));
        // Starting from -1 shows that a failed parse stores 0 and does not leave the variable
        // alone.
        double v = -1;
        EXPECT_EQ(FileHandle_ReadReal(f, v), c.used) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(FileHandle_Tell(f), c.endPos) << c.text;
    }

    FileHandle r;
    r.bytes = {1, 2, 3, 4, 5};
    uint16_t pair[3] = {};
    // Five bytes hold two whole 2-byte items, so the fifth byte stays unread and the position is
    // 4.
    EXPECT_EQ(FileHandle_Read(pair, 2, 3, r), 2u);  // only whole items
    EXPECT_EQ(FileHandle_Tell(r), 4);
    EXPECT_EQ(FileHandle_Seek(r, -10, 1), 0);
    // A write far past the end is refused instead of growing without bound.
    FileHandle_Seek(r, int64_t(1) << 40, 0);
    EXPECT_EQ(FileHandle_Write("x", 1, 1, r), 0u);
    EXPECT_EQ(r.bytes.size(), 5u);
}

}  // namespace
