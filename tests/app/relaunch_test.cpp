#include "app/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "graphics/display.h"
#include "graphics/shaders/shader.h"

namespace fs = std::filesystem;

namespace {

class Relaunch : public ::testing::Test {
  protected:
    void SetUp() override {
        Startup_ResetAll();
        Main_Launch() = AppLaunchState{};
    }
    void TearDown() override { SetUp(); }
};

TEST_F(Relaunch, NextGameWithReturnAddressThenBackToTheReturnGame) {
    RelaunchRequestRecord& r = Main_Launch().request;
    r.hasNextGame = true;
    r.nextGame = "/games/child \" -debug.win";
    r.hasReturnAddress = true;
    r.returnAddress = "/games/parent.win";
    Main_PrepareRelaunch();
    EXPECT_TRUE(Main_Launch().relaunch);
    EXPECT_TRUE(Main_Launch().launchedAsChild);
    EXPECT_FALSE(r.hasNextGame);
    // The game's file name stays one word, whatever characters it holds.
    EXPECT_EQ(Main_Launch().commandWords,
              (std::vector<std::string>{"-game", "/games/child \" -debug.win", "-exit", "/games/parent.win"}));

    Main_ParseArguments(Main_Launch().commandWords);
    EXPECT_EQ(Main_GameFileName(), "/games/child \" -debug.win");
    EXPECT_FALSE(Startup_Settings().debugMode);
    EXPECT_EQ(Startup_Settings().returnGame, "/games/parent.win");

    // The child ends without a new request: the parent runs again.
    Main_PrepareRelaunch();
    EXPECT_TRUE(Main_Launch().relaunch);
    EXPECT_FALSE(Main_Launch().launchedAsChild);
    EXPECT_EQ(Main_Launch().commandWords, (std::vector<std::string>{"-game", "/games/parent.win"}));

    // And when the parent ends, nothing follows: the end of the run clears
    // what the run before it set.
    Main_ParseArguments(Main_Launch().commandWords);
    Main_PrepareRelaunch();
    EXPECT_FALSE(Main_Launch().relaunch);
}

// The game relaunched into may be a data file without shaders of its own
// (no SHDR chunk to load): it must not find those of the game before, which
// the device's shut-down forgets with their programs.
TEST(RelaunchShaders, TheDeviceShutDownForgetsTheGamesShaders) {
    std::vector<uint8_t> file(8, 0);
    auto put = [&file](uint32_t v) {
        const size_t at = file.size();
        file.resize(at + 4);
        std::memcpy(&file[at], &v, 4);
        return at;
    };
    put(1);                      // one shader
    const size_t slot = put(0);  // its record's offset (set below)
    const uint32_t name = static_cast<uint32_t>(file.size());
    for (const char c : std::string("shd_last_game")) file.push_back(static_cast<uint8_t>(c));
    file.push_back(0);
    const uint32_t record = static_cast<uint32_t>(put(name));
    put(0x80000001u);  // extended, type 1
    for (int i = 0; i < 8; ++i) put(0);
    put(0);  // no attributes
    put(0);  // version 0
    std::memcpy(&file[slot], &record, 4);
    std::string error;
    ASSERT_TRUE(Shaders_Load(file.data(), file.size(), 8, 8, &error)) << error;
    ASSERT_EQ(Shader_FindByName("shd_last_game"), 0);
    GR_Shutdown();
    EXPECT_EQ(Shader_Count(), 0);
    EXPECT_EQ(Shader_FindByName("shd_last_game"), -1);
}

class AtNames : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dravik_at_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    void Touch(const std::string& name) { std::ofstream(fs::path(dir) / name) << name; }
    std::string dir;
};

TEST_F(AtNames, MovesFilesIntoTheFoldersTheirNamesDescribe) {
    Touch("a@b@c.txt");
    Touch("plain.txt");
    Touch("..@escape.txt");
    Touch("x@@y.txt");
    FixAtPathFiles(dir);
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "a" / "b" / "c.txt"));
    EXPECT_FALSE(fs::exists(fs::path(dir) / "a@b@c.txt"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "plain.txt"));
    // Names that would leave the folder or hold an empty step stay as they are.
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "..@escape.txt"));
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "escape.txt"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "x@@y.txt"));
    EXPECT_FALSE(FixAtPathFile(dir, "plain.txt"));
}

}  // namespace
