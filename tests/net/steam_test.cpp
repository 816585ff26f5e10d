// The Steam integration: the family's registration against the table, and
// loading the client library. The library-present cases load the tests'
// stand-in library (tests/games/net/steam_fake), since the vendor's binary
// cannot be on this machine; the whole-game tests steam_absent,
// steam_no_library and steam_present play the rest.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/steam/steam.h"
#include "net/steam/steam_internal.h"
#include "net/steam/steam_library.h"
#include "platform/program_paths.h"
#include "support/builtin_table.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own holding the given library as the game's
// libsteam_api.so, made the game's folder.
struct GameFolder {
    fs::path dir;
    explicit GameFolder(const char* library) {
        // A folder per use: the loader may keep a library it loaded from a
        // path, whatever a later copy to that path holds.
        static int uses = 0;
        dir = fs::temp_directory_path() / ("dravik_steam_" + std::to_string(getpid()) + "_" + std::to_string(++uses));
        fs::create_directories(dir);
        fs::copy_file(library, dir / kSteamLibraryName, fs::copy_options::overwrite_existing);
        ProgramPaths_SetGameFileName((dir / "data.win").c_str());
    }
    ~GameFolder() {
        ProgramPaths_ForgetGameDirectory();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

template <class Fn>
Fn FakeControl(const char* name) {
    return reinterpret_cast<Fn>(dlsym(Steam_Lib().module, name));
}

double SteamCallReal(const char* name, std::vector<KXValue> args) {
    KXValue result{};
    KXValue_SetReal(&result, 0);
    const int id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    if (id >= 0) BuiltinFunction_GetHandler(id)(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    for (KXValue& v : args) KXValue_Release(&v);
    const double d = result.val;
    KXValue_Release(&result);
    return d;
}

KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
KXValue EmptyArray() {
    KXValue v = Real(0);
    v.kind = VALUE_ARRAY;
    v.pRefArray = RefCountedArray_Create(&v);
    return v;
}
KXValue Text(const char* text) {
    KXValue v = Real(0);
    KXValue_SetString(&v, text);
    return v;
}

}  // namespace

TEST(SteamFamily, RegistrationFollowsTheTable) {
    BuiltinFunction_FreeTable();
    // The header carries no app id here: Steam stays off and says nothing.
    testing::internal::CaptureStdout();
    InitSteamFunctions();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("steam");
    EXPECT_EQ(names.size(), 82u);
    EXPECT_FALSE(Steam_IsInitialised());
    BuiltinFunction_FreeTable();
}

TEST(SteamLibraryLoad, ARefusedInterfaceLeavesItAndTheLaterOnesNull) {
    GameFolder folder(DRAVIK_FAKE_STEAM);
    testing::internal::CaptureStdout();
    const bool loaded = LoadSteamLib();
    const std::string loadLog = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << loadLog;
    FakeControl<void (*)(const char*)>("FakeSteam_RefuseInterface")("STEAMUGC_INTERFACE_VERSION007");
    SteamInterfaceTable table;
    EXPECT_FALSE(table.Init());
    void* const before[] = {table.user,
                            table.friends,
                            table.utils,
                            table.matchmaking,
                            table.matchmakingServers,
                            table.userStats,
                            table.apps,
                            table.networking,
                            table.remoteStorage,
                            table.screenshots,
                            table.http,
                            table.unifiedMessages,
                            table.controller};
    for (void* p : before) EXPECT_NE(p, nullptr);
    void* const after[] = {table.ugc,         table.appList,   table.music, table.musicRemote,
                           table.htmlSurface, table.inventory, table.video};
    for (void* p : after) EXPECT_EQ(p, nullptr);
    FakeControl<void (*)(const char*)>("FakeSteam_RefuseInterface")("");
    EXPECT_TRUE(table.Init());
    Steam_FreeLib();
}

TEST(SteamStartUp, AppIdFileTagsAndShutDown) {
    GameFolder folder(DRAVIK_FAKE_STEAM);
    BuiltinFunction_FreeTable();
    InitSteamFunctions();
    testing::internal::CaptureStdout();
    Steam_InitWithAppId(12345);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(Steam_IsInitialised()) << out;
    EXPECT_NE(out.find("LoadSteamLib and _steamInit both ok"), std::string::npos) << out;
    // The app id file beside the program holds exactly the id.
    const fs::path idFile = fs::path(GetProgramPath()).parent_path() / "steam_appid.txt";
    std::ifstream in(idFile, std::ios::binary);
    std::ostringstream id;
    id << in.rdbuf();
    EXPECT_EQ(id.str(), "12345");

    testing::internal::CaptureStdout();
    Steam_InitWithAppId(12345);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Steam already initialised\n");

    // The string elements of the array's first row are the tags; others are
    // passed over, and an array without strings sends nothing.
    KXValue tags = EmptyArray();
    KXValue element = Text("castle");
    RefCountedArray_SetElement(&tags, &element, 0);
    KXValue_Release(&element);
    element = Real(3);
    RefCountedArray_SetElement(&tags, &element, 1);
    element = Text("night");
    RefCountedArray_SetElement(&tags, &element, 2);
    KXValue_Release(&element);
    testing::internal::CaptureStdout();
    KXValue tagsCopy{};
    KXValue_CopyInto(&tagsCopy, &tags);
    EXPECT_EQ(SteamCallReal("steam_ugc_set_item_tags", {Real(5), tagsCopy}), 1);
    KXValue numbers = EmptyArray();
    element = Real(1);
    RefCountedArray_SetElement(&numbers, &element, 0);
    EXPECT_EQ(SteamCallReal("steam_ugc_set_item_tags", {Real(5), numbers}), 0);
    EXPECT_EQ(SteamCallReal("steam_ugc_set_item_tags", {Real(5), Real(7)}), 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "fake: SetItemTags 5 2 castle night\n");
    KXValue_Release(&tags);

    testing::internal::CaptureStdout();
    Steam_Shutdown();
    out = testing::internal::GetCapturedStdout();
    size_t at = 0;
    for (int step = 1; step <= 9; ++step) {
        const std::string line = "Steam_Shutdown" + std::to_string(step) + "\n";
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << out;
        at = found + line.size();
    }
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(Steam_Lib().module, nullptr);
    BuiltinFunction_FreeTable();
}

// A library that lacks names fails to load; once it is freed, a complete
// one (a relaunched game's) loads.
TEST(SteamMissingNames, EveryMissingNameIsReportedBeforeTheLoadFails) {
    GameFolder folder(DRAVIK_FAKE_STEAM_LACKING);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadSteamLib());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: Failed to find function SteamAPI_RunCallbacks error"), std::string::npos) << out;
    EXPECT_NE(out.find("ERROR: Failed to find function SteamAPI_Shutdown error"), std::string::npos) << out;
    EXPECT_STREQ(Steam_ErrorText(), "Failed to find steam api functions");
    // The library stays loaded until it is freed.
    EXPECT_NE(Steam_Lib().module, nullptr);
    Steam_FreeLib();
    EXPECT_EQ(Steam_Lib().module, nullptr);
    EXPECT_EQ(Steam_Lib().SteamAPI_InitSafe, nullptr);
    EXPECT_FALSE(Steam_MissingFunction());
    EXPECT_EQ(Steam_ErrorText(), nullptr);

    GameFolder complete(DRAVIK_FAKE_STEAM);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(LoadSteamLib());
    testing::internal::GetCapturedStdout();
    Steam_FreeLib();
}
