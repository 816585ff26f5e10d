// The ds family held against the table of built-ins, and the switch of the
// grid accessors between their checked and release handlers.
#include <gtest/gtest.h>

#include "ds/builtins_common.h"
#include "ds/ds_builtins.h"
#include "support/builtin_table.h"

namespace {

BuiltinHandler Handler(const char* name) { return BuiltinFunction_GetHandler(BuiltinFunction_Find(name)); }

TEST(DsRegistry, FamilyFollowsTheTableAndTheAccessorsSwitch) {
    BuiltinFunction_FreeTable();
    InitDataStructureFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("ds");
    EXPECT_EQ(names.size(), 130u);
    EXPECT_TRUE(builtin_table::Contains(names, "ds_map_secure_save_buffer"));

    DS_ReplaceGridAccessors(false);
    EXPECT_EQ(Handler("ds_grid_get"), &F_DsGridGetRelease);
    EXPECT_EQ(Handler("ds_grid_set"), &F_DsGridSetRelease);
    DS_ReplaceGridAccessors(true);
    EXPECT_EQ(Handler("ds_grid_get"), &F_DsGridGet);
    EXPECT_EQ(Handler("ds_grid_set"), &F_DsGridSet);
    BuiltinFunction_FreeTable();
}

}  // namespace
