/*
 * Checks the table of named constants: which built-in entries it holds for a given kind of game,
 * what they are worth, and how names are looked up and added. The table and the hooks that steer
 * it (sandbox query, asset finder, game header) are process-wide, so the fixture builds a fresh
 * table before each test and clears those hooks afterwards. Tests that need other flags set them
 * first, then build the table again or apply the game header to it. Lookups go either through
 * Constant_FindValue, which sees the table alone, or through Constant_ResolveName, which asks the
 * asset finder as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins_support.h"
#include "vm/builtins/constants.h"
#include "vm/builtins/constants_list.h"
#include "resources/game_header.h"
#include "resources/options.h"
#include "vm/vm_hosts.h"

namespace {

class Constants : public ::testing::Test {
  protected:
    void SetUp() override {
        Constant_FreeAll();
        Constant_InitBuiltins();
    }
    void TearDown() override {
        Constant_FreeAll();
        Constant_SetAssetFinder(nullptr);
        Builtins_SetSandboxQuery(nullptr);
        Header().version2 = false;
    }

    // A missing name fails the test without stopping it, and -9999, which no check here expects,
    // stands in so that the null pointer is not read.
    static double Value(const char* name) {
        const KXValue* v = Constant_FindValue(name);
        EXPECT_NE(v, nullptr) << name;
        return v != nullptr ? v->val : -9999;
    }
};

TEST_F(Constants, FirstStartTableLeavesOutTheVersion2Entries) {
    EXPECT_EQ(kBuiltinConstantCount, 514u);
    // 35 entries are for version-2 games only; the table is built before any
    // game is read.
    EXPECT_EQ(Constant_Count(), 514 - 35);
    EXPECT_EQ(Constant_FindValue("ev_gesture"), nullptr);
    EXPECT_EQ(Constant_FindValue("tf_linear"), nullptr);
    EXPECT_EQ(Value("os_psp"), 2);
    EXPECT_EQ(Value("dll_stdcall"), 1);
    EXPECT_STREQ(Constant_GetName(0), "self");
    EXPECT_STREQ(Constant_GetName(Constant_Count() - 1), "buffer_surface_copy");
}

TEST_F(Constants, NotableValues) {
    struct Case {
        const char* name;
        double value;
    };
    // Values are compared exactly, so pi has to be the double nearest to single-precision pi.
    // Colours keep red in the low byte: c_orange is 64 * 65536 + 160 * 256 + 255 = 4235519.
    const Case cases[] = {
        {"pi", 3.1415927410125732},
        {"noone", -4},
        {"local", -7},
        {"c_orange", 4235519},
        {"c_silver", 12632256},
        {"bm_inv_dest_colour", 10},
        {"vk_f12", 123},
        {"vk_numpad9", 105},
        {"vk_ralt", 165},
        {"gp_axisrv", 32788},
        {"ev_clean_up", 12},
        {"ev_user15", 25},
        {"ev_joystick2_button8", 43},
        {"ev_global_middle_release", 58},
        {"cr_size_all", -22},
        {"phy_joint_angle", 8},
        {"phy_joint_motor_speed", 7},
        {"os_tvos", 20},
        {"ugc_match_ControllerBindings", 11},
        {"buffer_text", 13},
        {"audio_3d", 2},
        {"ps_change_motion", 2},
        {"lb_disp_time_ms", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.name), c.value) << c.name;
}

TEST_F(Constants, SandboxWithholdsTheCallingConventions) {
    // SetUp has already filled the table without a sandbox query, so it is emptied and built again
    // with the query in place.
    Constant_FreeAll();
    Builtins_SetSandboxQuery([] { return true; });
    Constant_InitBuiltins();
    EXPECT_EQ(Constant_Count(), 514 - 35 - 2);
    EXPECT_EQ(Constant_FindValue("dll_cdecl"), nullptr);
}

TEST_F(Constants, GameHeaderRebuildsTheBuiltinEntriesForItsFlags) {
    ASSERT_TRUE(Constant_Declare("later_entry"));
    const int firstStart = Constant_Count();
    // The header was read: a version-2 game in sandbox mode.
    const VMResourcesHost saved = VM_ResourcesHost();
    // The hook reads the header at each call, so changing version2 further down is enough for the
    // next Constant_ApplyGameHeader to see it.
    VM_ResourcesHost().isVersion2 = [] { return Header().version2; };
    Header().version2 = true;
    Builtins_SetSandboxQuery([] { return true; });
    Constant_ApplyGameHeader();
    // 512 in all: the 35 version-2 entries are now in, three built-in ones are out, and
    // later_entry adds one.
    EXPECT_EQ(Constant_Count(), 514 - 1 - 2 + 1);  // no os_psp, no calling conventions
    EXPECT_EQ(Value("ev_gesture"), 13);
    EXPECT_EQ(Value("ev_global_gesture_rotate_end"), 76);
    EXPECT_EQ(Value("tf_anisotropic"), 2);
    EXPECT_EQ(Constant_FindValue("os_psp"), nullptr);
    EXPECT_EQ(Constant_FindValue("dll_cdecl"), nullptr);
    // What was added after the built-in entries stays, behind them.
    EXPECT_STREQ(Constant_GetName(Constant_Count() - 1), "later_entry");
    // Same flags again: nothing changes.
    Constant_ApplyGameHeader();
    EXPECT_EQ(Constant_Count(), 514 - 1 - 2 + 1);
    // Back to a first-start game.
    Header().version2 = false;
    Builtins_SetSandboxQuery(nullptr);
    Constant_ApplyGameHeader();
    EXPECT_EQ(Constant_Count(), firstStart);
    EXPECT_EQ(Constant_FindValue("ev_gesture"), nullptr);
    EXPECT_EQ(Value("dll_stdcall"), 1);
    EXPECT_STREQ(Constant_GetName(Constant_Count() - 1), "later_entry");
    // TearDown does not restore the resources host, so the test must put it back itself.
    VM_ResourcesHost() = saved;
}

TEST_F(Constants, FindIgnoresCaseResolveDoesNot) {
    EXPECT_EQ(Value("VK_ENTER"), 13);
    KXValue result{};
    KXValue_SetReal(&result, 5);
    EXPECT_FALSE(Constant_ResolveName("VK_ENTER", &result));
    EXPECT_EQ(result.kind, VALUE_REAL);
    // A failed resolve still writes its result: the 5 stored before is replaced by the real number
    // -1.
    EXPECT_EQ(result.val, -1);
    EXPECT_TRUE(Constant_ResolveName("vk_enter", &result));
    EXPECT_EQ(result.val, 13);
}

TEST_F(Constants, AssetNamesWinOverConstants) {
    Constant_SetAssetFinder([](const char* name, int* index) {
        if (std::strcmp(name, "c_red") != 0) return false;
        *index = 4;
        return true;
    });
    KXValue result{};
    KXValue_SetReal(&result, 0);
    EXPECT_TRUE(Constant_ResolveName("c_red", &result));
    EXPECT_EQ(result.val, 4);
    // The finder declines this name, so the lookup falls through to the table.
    EXPECT_TRUE(Constant_ResolveName("c_blue", &result));
    EXPECT_EQ(result.val, 16711680);
}

TEST_F(Constants, DeclaringTrimsAndValidates) {
    // Surrounding blanks and tabs are dropped, and a name that is already taken is accepted: a
    // second entry with value 0 is added and hides the built-in 13.
    EXPECT_TRUE(Constant_Declare("  vk_enter \t"));
    EXPECT_EQ(Value("vk_enter"), 0);  // the later entry wins
    KXValue result{};
    KXValue_SetReal(&result, 0);
    EXPECT_TRUE(Constant_ResolveName("vk_enter", &result));
    EXPECT_EQ(result.val, 0);
    const int before = Constant_Count();
    EXPECT_FALSE(Constant_Declare("9lives"));
    EXPECT_FALSE(Constant_Declare(""));
    EXPECT_FALSE(Constant_Declare("a-b"));
    EXPECT_EQ(Constant_Count(), before);
    EXPECT_TRUE(Constant_IsValidName("_x9"));
    EXPECT_FALSE(Constant_IsValidName("x y"));
}

TEST_F(Constants, GameConstantsStopAtTheFirstBadName) {
    // Names starting with @@ are passed over without being added or counted as bad. MAX_HP, added
    // before the bad name, stays in the table after the failure.
    EXPECT_FALSE(Code_Constant_Prepare({"@@SleepMargin", "MAX_HP", "bad name", "NEVER"}));
    EXPECT_NE(Constant_FindValue("MAX_HP"), nullptr);
    EXPECT_EQ(Constant_FindValue("NEVER"), nullptr);
    EXPECT_EQ(Constant_FindValue("@@SleepMargin"), nullptr);
    EXPECT_TRUE(Code_Constant_Prepare({" SPEED ", "@@DrawColour"}));
    EXPECT_NE(Constant_FindValue("SPEED"), nullptr);
    EXPECT_TRUE(Code_Constant_Prepare({}));
}

}  // namespace
