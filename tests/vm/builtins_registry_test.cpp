// The math and miscellaneous families held against the table of built-ins:
// names in their fixed order, argument counts and flag bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins_support.h"
#include "support/builtin_table.h"
#include "vm/builtin_result.h"
#include "vm/vm_hosts.h"

namespace {

using builtin_table::Contains;
using builtin_table::ExpectRegistryFollowsTable;

// Stands in for each of the program's handlers at once; the tests recognise it by its address, not
// by the 7 it returns.
BUILTIN_FUNCTION(FakeHost) { SetResultReal(result, 7); }

// Keeps a copy of the whole host record around each test, because a test may overwrite every entry
// in it. The table is emptied on both sides as well.
class FamilyRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = MiscFunctions_Host();
        BuiltinFunction_FreeTable();
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        // Assigns through the returned reference, so the shared host itself gets its old entries
        // back.
        MiscFunctions_Host() = saved_;
    }
    static BuiltinHandler Handler(const char* name) { return BuiltinFunction_GetHandler(BuiltinFunction_Find(name)); }

  private:
    MiscBuiltinHost saved_;
};

TEST_F(FamilyRegistry, MathFamilyFollowsTheTable) {
    InitMathFunctions();
    // The order, counts and flags are checked inside the helper; the names it returns serve for
    // the size and membership checks.
    const std::vector<std::string> names = ExpectRegistryFollowsTable("math");
    EXPECT_EQ(names.size(), 117u);
    // Pairs share one handler; min3 and max3 run min and max.
    EXPECT_EQ(Handler("randomize"), Handler("randomise"));
    EXPECT_EQ(Handler("dot_product_normalised"), Handler("dot_product_normalized"));
    EXPECT_EQ(Handler("dot_product_3d_normalised"), Handler("dot_product_3d_normalized"));
    EXPECT_EQ(Handler("min3"), Handler("min"));
    EXPECT_EQ(Handler("max3"), Handler("max"));
}

TEST_F(FamilyRegistry, MiscFamilyTakesTheProgramsHandlersFromItsHost) {
    MiscFunctions_Host() = MiscBuiltinHost{};
    std::vector<std::string> empty;
    MiscFunctions_Host().ListEmpty(empty);
    // The same 16 entries that the loop below fills, so an entry added to the host has to be added
    // there too.
    EXPECT_EQ(empty.size(), 16u);
    EXPECT_TRUE(Contains(empty, "MiscBuiltinHost.clipboardHasText"));

    // Without the program's handlers their built-ins are not registered.
    InitMiscFunctions();
    std::vector<std::string> names = ExpectRegistryFollowsTable("misc");
    EXPECT_FALSE(Contains(names, "window_handle"));
    EXPECT_FALSE(Contains(names, "game_get_speed"));
    EXPECT_TRUE(Contains(names, "debug_get_callstack"));
    EXPECT_TRUE(Contains(names, "date_get_timezone"));

    BuiltinFunction_FreeTable();
    MiscBuiltinHost& host = MiscFunctions_Host();
    // Walks pointers to the host's fields, so the assignment changes the host and not a copy.
    for (BuiltinHandler* entry :
         {&host.windowHandle, &host.windowDevice, &host.showDebugMessage, &host.showDebugOverlay, &host.debugEvent,
          &host.setProgramPriority, &host.setApplicationTitle, &host.clipboardHasText, &host.clipboardSetText,
          &host.clipboardGetText, &host.gameSetSpeed, &host.gameGetSpeed, &host.gifAddSurface, &host.gifSave,
          &host.gifSaveBuffer, &host.gifOpen})
        *entry = FakeHost;
    empty.clear();
    host.ListEmpty(empty);
    EXPECT_TRUE(empty.empty());
    InitMiscFunctions();
    names = ExpectRegistryFollowsTable("misc");
    // The GIF built-ins stay out outside version-2 games.
    EXPECT_EQ(names.size(), 100u - 4u);
    EXPECT_EQ(Handler("clipboard_has_text"), &FakeHost);
    EXPECT_TRUE(Contains(names, "external_call8"));
    EXPECT_FALSE(Contains(names, "gif_save"));

    BuiltinFunction_FreeTable();
    VMResourcesHost& resources = VM_ResourcesHost();
    // This hook belongs to another host that TearDown does not restore, so it is saved here and
    // put back before the checks that follow.
    const auto savedVersion2 = resources.isVersion2;
    resources.isVersion2 = [] { return true; };
    InitMiscFunctions();
    names = ExpectRegistryFollowsTable("misc");
    resources.isVersion2 = savedVersion2;
    EXPECT_EQ(names.size(), 100u);
    EXPECT_EQ(Handler("gif_open"), &FakeHost);

    // A sandboxed run has no external library calls.
    BuiltinFunction_FreeTable();
    Builtins_SetSandboxQuery([] { return true; });
    InitMiscFunctions();
    names = ExpectRegistryFollowsTable("misc");
    // Cleared by hand, since this fixture's TearDown leaves the query alone.
    Builtins_SetSandboxQuery(nullptr);
    // 75 names: the version-2 hook is back to its saved value, so the 4 GIF names drop out along
    // with the 21 external ones.
    EXPECT_EQ(names.size(), 100u - 21u - 4u);
    EXPECT_FALSE(Contains(names, "external_define"));
}

}  // namespace
