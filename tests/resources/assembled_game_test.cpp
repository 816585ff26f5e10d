// A game made by the game assembler from tests/resources/games/loader_game.asm,
// found and read by the loader as start-up does, then prepared.
#include "loader_fixture.h"

#include "resources/room.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <climits>
#include <limits>
#include <fstream>
#include <algorithm>
#include <filesystem>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The source tree: from the environment, else the one the tests were built
// from (__FILE__ can be relative when the compiler cache rewrites paths).
fs::path SourceDir() {
    if (const char* src = std::getenv("DRAVIK_SOURCE_DIR")) return src;
    return DRAVIK_SOURCE_DIR;
}

// Runs the assembler; false when it fails.
bool Assemble(const fs::path& source, const fs::path& output) {
    const fs::path tool = DRAVIK_ASM_PATH;
    std::string t = tool.string(), s = source.string(), o = output.string();
    std::vector<char*> argv = {t.data(), s.data(), const_cast<char*>("-o"), o.data(), const_cast<char*>("-g"), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, t.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int EntryByName(const std::string& name) {
    for (int i = 0; i < Code_EntryCount(); ++i) {
        CodeEntryInfo info;
        if (Code_GetEntry(i, &info) && name == info.name) return i;
    }
    return -1;
}

// (opcode, operand) of every instruction with an operand, in order.
std::vector<std::pair<uint32_t, uint32_t>> Operands(int entry) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    CodeEntryInfo info;
    if (!Code_GetEntry(entry, &info)) return out;
    for (uint32_t pc = info.startOffset; pc + 4 <= info.length;) {
        uint32_t w;
        std::memcpy(&w, info.code + pc, 4);
        pc += 4;
        if (!(w & (1u << 30))) continue;
        uint32_t type = (w >> 16) & 0xF;
        uint32_t size = (type == 0 || type == 3) ? 8 : type <= 6 ? 4 : 0;
        if (size == 4) {
            uint32_t operand;
            std::memcpy(&operand, info.code + pc, 4);
            out.push_back({w >> 24, operand});
        }
        pc += size;
    }
    return out;
}

class AssembledGameTest : public LoaderTest {
  protected:
    fs::path dir;
    void SetUp() override {
        LoaderTest::SetUp();
        dir = fs::temp_directory_path() / ("dravik_loader_e2e_" + std::to_string(getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(fs::exists(DRAVIK_ASM_PATH)) << DRAVIK_ASM_PATH << " is not built";
        ASSERT_TRUE(Assemble(SourceDir() / "tests/resources/games/loader_game.asm", dir / "data.win"));
    }
    void TearDown() override {
        GameData_FreeTables();
        fs::remove_all(dir);
        LoaderTest::TearDown();
    }
};

TEST_F(AssembledGameTest, LoadsAndPrepares) {
    functions["scr_add"] = 100000;
    Loader_Options().gameFileName = (dir / "data.win").string();
    DravikLoadGame();
    EXPECT_TRUE(TraceHas("IFF wad found\n"));
    EXPECT_TRUE(TraceHas("DravikLoadGame() - " + (dir / "data.win").string() + "\n"));
    ASSERT_GT(GameFile().size, 8u);
    ASSERT_TRUE(Code_Load(GameFile().base, GameFile().size)) << LoadError_Text();
    ASSERT_TRUE(LoadGameData()) << LoadError_Text();

    const GameHeaderInfo& h = Header();
    EXPECT_STREQ(h.gameName, "loader_e2e");
    EXPECT_EQ(h.displayName, "Loader Game");
    EXPECT_EQ(h.projectName, "loaderproj");
    EXPECT_EQ(h.gameId, 77);
    EXPECT_EQ(h.windowWidth, 320);
    EXPECT_EQ(h.debuggerPort, 6600);
    EXPECT_TRUE(h.version2);
    EXPECT_FLOAT_EQ(h.frameRate, 50.0f);
    EXPECT_EQ(Room_Order(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Options().sleepMargin, 4);
    EXPECT_EQ(Options().drawColour, 0xFF0000u);
    EXPECT_EQ(Options().constantNames, (std::vector<std::string>{"Speed"}));

    // Operands hold ids: hp is the first instance variable, score the first
    // global (total); show_debug_message and scr_add come from the registry.
    const uint32_t kPop = 0x45, kPush = 0xC0, kCall = 0xD9;
    int create = EntryByName("pwl_Object_obj_base_Create_0");
    ASSERT_GE(create, 0);
    ASSERT_EQ(Operands(create).size(), 1u);
    EXPECT_EQ(Operands(create)[0].first, kPop);
    // The low 28 bits hold the id; the top bits (no index, selector) stay.
    EXPECT_EQ(Operands(create)[0].second & 0x0FFFFFFF, 100000u);
    EXPECT_EQ(Operands(create)[0].second >> 28, 0xAu);
    int step = EntryByName("pwl_Object_obj_child_Step_0");
    ASSERT_GE(step, 0);
    auto ops = Operands(step);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].first, kPush);
    EXPECT_EQ(ops[0].second & 0x0FFFFFFF, 100000u);
    EXPECT_EQ(ops[1], std::make_pair(kCall, 7u));
    int moment = EntryByName("pwl_Timeline_tl_intro_30");
    ASSERT_GE(moment, 0);
    EXPECT_EQ(Operands(moment).back(), std::make_pair(kCall, 100000u));

    // Objects, scripts and time lines by name and index.
    int base = Object_FindByName("obj_base"), child = Object_FindByName("obj_child");
    ASSERT_GE(child, 0);
    CObject* c = Object_Data(child);
    EXPECT_EQ(c->parent, Object_Data(base));
    EXPECT_EQ(CodeIndexOf(c->GetEvent(EV_CREATE, 0)->code), create);
    EXPECT_EQ(CodeIndexOf(c->GetEvent(EV_STEP, 0)->code), step);
    EXPECT_NE(c->GetEvent(EV_ALARM, 3), nullptr);
    EXPECT_EQ(Script_FindByName("scr_add"), 0);
    int tl = TimeLine_FindByName("tl_intro");
    ASSERT_GE(tl, 0);
    EXPECT_EQ(TimeLine_Data(tl)->GetMomentCount(), 2);
    EXPECT_EQ(TimeLine_Data(tl)->GetMomentTime(1), 30);

    // Preparation runs the global-initialisation code; the debug symbols
    // beside the game were read.
    runs.clear();
    ASSERT_TRUE(PrepareGame());
    EXPECT_EQ(runs, (std::vector<int>{EntryByName("pwl_GlobalScript_0")}));
    const uint32_t* words;
    uint32_t count;
    EXPECT_TRUE(DebugSymbols_Lines(create, &words, &count));
}

TEST_F(AssembledGameTest, RoomGravityOutsideTheIntegersReadsAsTheLowestInteger) {
    // A room's gravity is a float in the file: NaN and values past the 32-bit
    // range read as the lowest integer, never as undefined behaviour.
    const fs::path source = dir / "gravity.asm";
    std::ofstream(source) << ".game name=\"gravity\"\n"
                             ".room rm_a physics=1 gravityx=1e30 gravityy=-3e9\n"
                             ".room rm_b gravityx=-12.75 gravityy=9.5\n";
    ASSERT_TRUE(Assemble(source, dir / "gravity.win"));
    std::ifstream in(dir / "gravity.win", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first room's gravity x becomes a NaN.
    const float big = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&big),
                          reinterpret_cast<const uint8_t*>(&big) + 4);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &nan, 4);
    ASSERT_TRUE(Load(bytes)) << LoadError_Text();
    ASSERT_NE(Room_Data(0), nullptr);
    ASSERT_NE(Room_Data(1), nullptr);
    EXPECT_EQ(Room_Data(0)->gravityX, INT32_MIN);
    EXPECT_EQ(Room_Data(0)->gravityY, INT32_MIN);
    EXPECT_EQ(Room_Data(1)->gravityX, -12);
    EXPECT_EQ(Room_Data(1)->gravityY, 9);
}

}  // namespace
