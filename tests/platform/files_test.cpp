#include "temp_save_area.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

TEST(FileNames, Parts) {
    EXPECT_EQ(Filename_Ext("dir.v2/archive.tar.gz"), ".gz");
    EXPECT_EQ(Filename_Ext("README"), "");
    EXPECT_EQ(Filename_Name("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(Filename_Name("c.txt"), "c.txt");
    EXPECT_EQ(Filename_Dir("a\\b/c.txt"), "a\\b");
    EXPECT_EQ(Filename_Dir("c.txt"), "");
    EXPECT_EQ(Filename_Dir("/c.txt"), "");
    EXPECT_EQ(Filename_Drive("C:\\games\\x"), "C:");
    EXPECT_EQ(Filename_Drive("/games/x"), "");
    std::string p = "abc/";
    EXPECT_EQ(Path_StripTrailingBackslash(p), "abc");
    std::string one = "/";
    EXPECT_EQ(Path_StripTrailingBackslash(one), "/");
    EXPECT_TRUE(Path_IsDotEntry(".."));
    EXPECT_FALSE(Path_IsDotEntry("..."));
}

TEST(Clock, SleepPlanHonoursLimitAndMargin) {
    SleepPlan longWait = Timing_PlanSleep(5'000'000, 10);
    EXPECT_EQ(longWait.totalMicroseconds, 3'000'000u);
    EXPECT_EQ(longWait.coarseMilliseconds, 2990);
    // Shorter than the margin: no system sleep, only the busy wait.
    EXPECT_EQ(Timing_PlanSleep(8'000, 10).coarseMilliseconds, 0);
    EXPECT_EQ(Timing_PlanSleep(25'500, 10).coarseMilliseconds, 15);
}

TEST(Clock, SleepWaitsAtLeastTheTimeAndPumps) {
    static int pumps = 0;
    Timing_SetMessagePump([] { ++pumps; });
    int64_t start = Timing_Time();
    Timing_Sleep(2'000);
    EXPECT_GE(Timing_Time() - start, 2'000);
    EXPECT_GT(pumps, 0);
    Timing_SetMessagePump(nullptr);
}

// With a message wait installed, the margin waits for messages rather than
// waking to poll: each message that comes is pumped at once, the wait is
// never asked past the end, and the sleep still lasts its whole time.
TEST(Clock, SleepWaitsForMessagesWithinItsMargin) {
    static int pumps = 0, waits = 0;
    static int64_t longest = 0;
    pumps = waits = 0;
    longest = 0;
    // A margin of half a second: on a loaded machine the coarse sleep before
    // it may wake late by many milliseconds, and the margin must still be
    // there to be waited in.
    const int32_t margin = Timing_GetSleepMargin();
    Timing_SetSleepMargin(500);
    Timing_SetMessagePump([] { ++pumps; });
    Timing_SetMessageWait([](int64_t microseconds) {
        longest = std::max(longest, microseconds);
        // The first three "messages" come at once; then nothing comes.
        if (++waits > 3) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        return true;
    });
    const int64_t start = Timing_Time();
    Timing_Sleep(520'000);  // 20 ms slept, 500 ms of margin
    const int64_t took = Timing_Time() - start;
    Timing_SetMessageWait(nullptr);
    Timing_SetMessagePump(nullptr);
    Timing_SetSleepMargin(margin);
    EXPECT_GE(took, 520'000);
    EXPECT_GE(waits, 4);
    EXPECT_GE(pumps, waits);
    EXPECT_GT(longest, 0);
    EXPECT_LE(longest, 500'000);
}

using FolderTest = TempSaveArea;

TEST_F(FolderTest, CreateAndDeleteTrees) {
    const std::string deep = (root_ / "a" / "b" / "c").string();
    EXPECT_TRUE(Directory_Create(deep + "/"));
    EXPECT_TRUE(Directory_Exists(deep));
    EXPECT_TRUE(Directory_Create(deep));
    EXPECT_TRUE(Directory_Create("rel\\sub"));  // relative to the current folder
    EXPECT_TRUE(Directory_Exists((game_ / "rel" / "sub").string()));
    EXPECT_FALSE(Directory_Create(""));

    WriteText(root_ / "a" / "b" / "f.txt", "x");
    EXPECT_TRUE(File_Exists((root_ / "a" / "b" / "f.txt").string()));
    EXPECT_FALSE(File_Exists(deep));
    EXPECT_FALSE(File_Exists("/dev/null"));

    // A link inside the tree is removed, not followed.
    fs::create_directories(root_ / "keep");
    WriteText(root_ / "keep" / "k.txt", "k");
    fs::create_directory_symlink(root_ / "keep", root_ / "a" / "link");
    EXPECT_TRUE(Directory_DeleteTree((root_ / "a").string()));
    EXPECT_FALSE(fs::exists(root_ / "a"));
    EXPECT_TRUE(fs::exists(root_ / "keep" / "k.txt"));
    EXPECT_FALSE(Directory_DeleteTree((root_ / "a").string()));
}

TEST_F(FolderTest, GameDirectoryAndTemporaryFolder) {
    EXPECT_EQ(GetGameDirectory(), game_.string() + "/");
    ProgramPaths_SetGameFileName("D:\\Games\\x\\data.win");
    EXPECT_EQ(GetGameDirectory(), "D:/Games/x/");
    ProgramPaths_ForgetGameDirectory();

    ::setenv("TMPDIR", root_.c_str(), 1);
    TempDirectory_Init();
    EXPECT_EQ(TempDirectory_Get(), root_.string());
    ::unsetenv("TMPDIR");
    TempDirectory_Init();
    EXPECT_EQ(TempDirectory_Get(), "/tmp");
    EXPECT_FALSE(Environment_GetVariable("DRAVIK_SURELY_UNSET"));
    EXPECT_FALSE(GetProgramPath().empty());
}

TEST(Processes, ArgumentsAreSplitWithoutAShell) {
    EXPECT_EQ(Process_SplitArguments("a \"b c\"  d\"e f\""), (std::vector<std::string>{"a", "b c", "de f"}));
    EXPECT_TRUE(Process_SplitArguments(nullptr).empty());
}

TEST_F(FolderTest, ProgramRunsInItsFolderWithLiteralArguments) {
    // Shell syntax in an argument is only text: nothing is expanded or run.
    ASSERT_TRUE(ExecuteProgram("/bin/sh", "-c \"echo $0 > out.txt\" \"x;touch pwned\"", root_.c_str(), true));
    EXPECT_EQ(ReadText(root_ / "out.txt"), "x;touch pwned\n");
    EXPECT_FALSE(fs::exists(root_ / "pwned"));
    EXPECT_FALSE(ExecuteProgram("/no/such/program", nullptr, nullptr, true));
    EXPECT_FALSE(ExecuteProgram(nullptr, nullptr, nullptr, false));
}

}  // namespace

#include "platform/embedded_images.h"

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

TEST(BuiltInImages, TableOfRawBlocks) {
    size_t size = 0;
    const uint8_t* table = EmbeddedImages_DefaultTable(&size);
    EmbeddedImages_SetTable(table, size);
    struct Expect {
        uint32_t index, width, height;
    } expects[] = {{0, 64, 64}, {1, 64, 64}, {14, 64, 64}, {15, 256, 128}, {16, 64, 64}};
    for (const Expect& e : expects) {
        EmbeddedImage image = EmbeddedImages_Get(e.index);
        ASSERT_NE(image.data, nullptr) << e.index;
        EXPECT_EQ(U32(image.data), 0x20574152u);
        EXPECT_EQ(U32(image.data + 4), e.width);
        EXPECT_EQ(U32(image.data + 8), e.height);
        EXPECT_EQ(image.size, 16 + e.width * e.height * 4);
        EXPECT_TRUE(EmbeddedImages_Contains(image.data + image.size - 1));
    }
    EXPECT_EQ(EmbeddedImages_Get(17).data, nullptr);
    EXPECT_FALSE(EmbeddedImages_Contains(table + size));

    // The disk shape is opaque in its middle and clear in its corners.
    const uint8_t* disk = EmbeddedImages_Get(2).data + 16;
    EXPECT_EQ(disk[(32 * 64 + 32) * 4 + 3], 255);
    EXPECT_EQ(disk[3], 0);

    // Every overlay glyph lies on the font page; "A" has ink, " " has none.
    const OverlayGlyph* glyphs = EmbeddedImages_OverlayGlyphs();
    const uint8_t* font = EmbeddedImages_Get(15).data + 16;
    auto ink = [font](const OverlayGlyph& g) {
        int sum = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x) sum += font[(y * 256 + x) * 4 + 3] != 0;
        return sum;
    };
    for (int i = 0; i < kOverlayGlyphCount; ++i) {
        EXPECT_LE(glyphs[i].x + glyphs[i].width, 256) << i;
        EXPECT_LE(glyphs[i].y + glyphs[i].height, 128) << i;
    }
    EXPECT_GT(ink(glyphs['A' - kOverlayGlyphFirst]), 0);
    EXPECT_EQ(ink(glyphs[0]), 0);

    // Corrupt tables give no image rather than a read past their end.
    const uint8_t shortTable[12] = {5, 0, 0, 0, 100, 0, 0, 0, 4, 0, 0, 0};
    EmbeddedImages_SetTable(shortTable, sizeof shortTable);
    EXPECT_EQ(EmbeddedImages_Get(0).data, nullptr);
    EXPECT_EQ(EmbeddedImages_Get(1).data, nullptr);
    EmbeddedImages_SetTable(nullptr, 0);
}

}  // namespace
