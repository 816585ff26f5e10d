/*
 * Checks where console text ends up: standard output, a log file, the debugger log or, for error
 * messages, standard error. The consoles share process-wide settings that each test changes
 * through the Console_Set functions and the fixture puts back afterwards. Output is captured and
 * compared with the file contents, since the two may differ in line ends and length.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("dravik_console_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // These settings outlive a test, so without the resets a later one would still write to
        // this test's files.
        Console_SetOutputFile(nullptr);
        Console_SetDebugOutputFile(nullptr);
        Console_SetVersion2Features(false);
        Console_SetDebuggerLog({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// Kept at namespace scope so that the hook appending to it needs no capture.
std::string g_debuggerLog;

TEST_F(ConsoleTest, TraceConsoleWritesOnlyAfterDebugOutputIsGiven) {
    testing::internal::CaptureStdout();
    TraceConsole().Output("step %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    fs::path log = dir_ / "debug.txt";
    Console_SetDebugOutputFile(log.c_str());
    testing::internal::CaptureStdout();
    TraceConsole().Output("step %d\n", 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "step 2\n");
    // The file is read while it is still the debug output, so a message must have left the
    // program's buffers when Output returns.
    EXPECT_EQ(ReadAll(log), "step 2\n");

    // The output console keeps to its own file.
    testing::internal::CaptureStdout();
    OutputConsole().Output("net\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "net\n");
    EXPECT_EQ(ReadAll(log), "step 2\n");
}

TEST_F(ConsoleTest, PercentInArgumentIsWrittenUnchangedAndRunsAppend) {
    fs::path log = dir_ / "out.txt";
    Console_SetOutputFile(log.c_str());
    testing::internal::CaptureStdout();
    // The argument holds a % of its own, so formatting the finished text a second time would
    // damage it.
    OutputConsole().Output("file %s\n", "100%d.txt");
    // A second run of the program appends to the same file.
    Console_SetOutputFile(nullptr);
    Console_SetOutputFile(log.c_str());
    OutputConsole().Output("second run\n");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadAll(log), "file 100%d.txt\nsecond run\n");
}

TEST_F(ConsoleTest, Version2FoldsLineEndsOnStandardOutputOnly) {
    fs::path log = dir_ / "debug.txt";
    Console_SetDebugOutputFile(log.c_str());
    Console_SetVersion2Features(true);
    testing::internal::CaptureStdout();
    // Both "\r\n" and "\n\r" count as one line end and become "\n", while the file keeps the
    // original bytes.
    DebugConsole().Output("a\r\nb\n\r");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\nb\n");
    EXPECT_EQ(ReadAll(log), "a\r\nb\n\r");
}

TEST_F(ConsoleTest, LongMessageIsCutInFileAndDebuggerLogButNotOnOldStdout) {
    fs::path log = dir_ / "out.txt";
    Console_SetOutputFile(log.c_str());
    g_debuggerLog.clear();
    Console_SetDebuggerLog({[] { return true; }, [](const char* t) { g_debuggerLog += t; }});
    std::string big(5000, 'x');
    testing::internal::CaptureStdout();
    OutputConsole().Output("%s", big.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout().size(), 5000u);
    EXPECT_EQ(ReadAll(log).size(), kConsoleLineMax);
    EXPECT_EQ(g_debuggerLog.size(), kConsoleLineMax);
}

TEST_F(ConsoleTest, MessageBoxFallsBackToStandardErrorWithoutDisplay) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ShowErrorMessage_SetCaptionSource([] { return std::string("My Game"); });
    testing::internal::CaptureStderr();
    ShowErrorMessage("Texture failed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "My Game: Texture failed\n");
    // The fixture does not reset the caption source, so the test does it here.
    ShowErrorMessage_SetCaptionSource(nullptr);
}

}  // namespace
