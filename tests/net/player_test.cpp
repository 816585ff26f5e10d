// kxg_player_run: the game file is resolved in the save area, then the
// bundle, and the save area the launched game takes must lie inside the
// launching game's own.
#include "../platform/temp_save_area.h"

#include <string>

#include "net/service_builtins.h"
#include "values/value.h"

namespace {

struct Request {
    std::string game, prefix, folder;
    int calls = 0;
};
// The launch hook captures nothing, so it records each request here. The strings are copies that
// stay readable after the built-in returns.
Request g_request;

class PlayerRun : public TempSaveArea {
  protected:
    void SetUp() override {
        TempSaveArea::SetUp();
        // The host is shared by the whole process; the copy kept here lets TearDown put back what
        // the hook replaces.
        saved_ = Service_Host();
        g_request = {};
        Service_Host().requestLaunch = [](const char* game, const char* prefix, const char* folder) {
            // The right-hand side is built before the assignment, so the old count is read first:
            // after two launches it reads 2 and stores 3.
            g_request = {game, prefix, folder, g_request.calls + 1};
        };
    }
    void TearDown() override {
        Service_Host() = saved_;
        TempSaveArea::TearDown();
    }
    static void Run(const char* game, const char* prefix) {
        KXValue args[4], result;
        KXValue_SetReal(&result, 0);
        // Every slot holds a real before a string is set or released, and slots 2 and 3 reach the
        // built-in as 0.
        for (KXValue& a : args) KXValue_SetReal(&a, 0);
        KXValue_SetString(&args[0], game);
        KXValue_SetString(&args[1], prefix);
        F_KxgPlayerRun(&result, nullptr, nullptr, 4, args);
        for (KXValue& a : args) KXValue_Release(&a);
        KXValue_Release(&result);
    }
    ServiceHost saved_;
};

TEST_F(PlayerRun, GameFileIsFoundInTheSaveAreaThenTheBundle) {
    WriteText(game_ / "next.win", "bundle");
    Run("next.win", "");
    EXPECT_EQ(g_request.game, (game_ / "next.win").string());
    WriteText(save_ / "next.win", "saved");
    Run("next.win", "");
    EXPECT_EQ(g_request.game, (save_ / "next.win").string());
    // A name found in neither place is still launched, passed on exactly as given.
    Run("missing.win", "");
    EXPECT_EQ(g_request.game, "missing.win");
    EXPECT_EQ(g_request.folder, save_.string() + "/");
    EXPECT_EQ(g_request.calls, 3);
}

TEST_F(PlayerRun, NextSaveAreaStaysInsideThisGamesSaveArea) {
    const std::string outside = (root_ / "elsewhere").string();
    // Both spellings of child end in one slash. An absolute path outside and a climb through ".."
    // both come back empty, the same as giving none.
    struct Case {
        std::string given, taken;
    } cases[] = {
        {"", ""},
        {"child", save_.string() + "/child/"},
        {"child/", save_.string() + "/child/"},
        {outside, ""},
        {"../../elsewhere", ""},
    };
    for (const Case& c : cases) {
        Run("next.win", c.given.c_str());
        EXPECT_EQ(g_request.prefix, c.taken) << c.given;
    }
}

TEST_F(PlayerRun, AGameFileThatIsNoTextIsRefused) {
    KXValue args[4], result;
    for (KXValue& a : args) KXValue_SetReal(&a, 0);
    KXValue_SetReal(&result, 0);
    // Argument 0 is the number 0 here, so the hook must not run and the count stays at the zero
    // SetUp gave it.
    F_KxgPlayerRun(&result, nullptr, nullptr, 4, args);
    EXPECT_EQ(g_request.calls, 0);
}

}  // namespace
