// The profiler's call tree, its reply to the debugger and its dump file.
#include "debug/debug_internal.h"
#include "debug/debugger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One profiled frame: the same code (index 0) run under two sections.
void ProfiledFrame() {
    Profiler_BeginFrame();
    ASSERT_TRUE(Profiler_IsOn);
    Profiler_Begin(6, 4);
    Profiler_Begin(1, 0);
    Profiler_End();
    Profiler_End();
    Profiler_Begin(6, 12);
    Profiler_Begin(1, 0);
    Profiler_End();
    Profiler_End();
    Profiler_EndFrame();
}

TEST(Profiler, SameCodeUnderTwoSectionsIsTwoNodesAndOneDumpRow) {
    const fs::path dir = fs::temp_directory_path() / ("dravik_profiler_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "profile.txt";
    Profiler_Init(file.c_str(), 0, "game.win", true);
    ProfiledFrame();
    ProfiledFrame();
    Profiler_DumpOnExit();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    EXPECT_EQ(dump.rfind("game.win (Win32)\n\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("Frame Count:                   2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[HandleStep]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[DrawRoom]"), std::string::npos) << dump;
    // The code row: its calls from both sections summed, 2 per frame.
    size_t rows = 0;
    for (size_t at = dump.find("<?>"); at != std::string::npos; at = dump.find("<?>", at + 1)) ++rows;
    EXPECT_EQ(rows, 1u) << dump;
    EXPECT_NE(dump.find("2.000\n", dump.find("<?>")), std::string::npos) << dump;

    // The debugger's copy: 2 frames, root + 2 sections + 2 code nodes.
    DebugWriter w;
    Profiler_WriteForDebugger(w);
    DebugReader r(w.Bytes().data(), w.Size());
    EXPECT_EQ(r.S32(), 2);
    r.Skip(12);
    EXPECT_EQ(r.S32(), 5);
    r.Skip(5 * 20);
    EXPECT_EQ(r.U32(), 0u);  // no stream without it
    EXPECT_EQ(r.Remaining(), 0u);
    // The reply resets: nothing more until the next profiled frame.
    DebugWriter again;
    Profiler_WriteForDebugger(again);
    EXPECT_EQ(again.Size(), 4u);
    Profiler_Free();
    fs::remove_all(dir);
}

TEST(Profiler, SuspendedFrameCountsNothing) {
    Profiler_Init(nullptr, 0, "g", false);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    Profiler_SetSuspended(true);
    EXPECT_FALSE(Profiler_IsOn);
    Profiler_EndFrame();
    DebugWriter w;
    Profiler_WriteForDebugger(w);
    EXPECT_EQ(w.Size(), 4u);  // s32 0: no frame counted
    Profiler_SetSuspended(false);
    // A stream frame with only the root: its three header words, no triples.
    Profiler_BeginFrame();
    Profiler_EndFrame();
    DebugWriter s;
    Profiler_WriteForDebugger(s);
    DebugReader r(s.Bytes().data(), s.Size());
    EXPECT_EQ(r.S32(), 1);
    r.Skip(12);
    EXPECT_EQ(r.S32(), 1);
    EXPECT_EQ(r.U32(), 1u);  // the stream follows
    r.Skip(8);
    EXPECT_EQ(r.U32(), 1u);  // node count
    EXPECT_EQ(r.Remaining(), 0u);
    Profiler_Free();
}

}  // namespace
