// The game family held against the table of built-ins, in games of both
// major versions.
#include <gtest/gtest.h>

#include "resources/game_header.h"
#include "support/builtin_table.h"
#include "world/run.h"

namespace {

// For major versions 1 and 2 in turn, empties the function table, registers the game functions and
// compares the names with the expected table. Only version 1 may have instance_create; the other
// three names must be there in both. The header is global, so it is put back.
TEST(GameRegistry, FamilyFollowsTheTableAndInstanceCreateNeedsAnOldGame) {
    const GameHeaderInfo saved = Header();
    for (int major : {1, 2}) {
        SCOPED_TRACE(major);
        Header().majorVersion = major;
        BuiltinFunction_FreeTable();
        InitGameFunctions();
        const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("game");
        EXPECT_EQ(builtin_table::Contains(names, "instance_create"), major < 2);
        EXPECT_TRUE(builtin_table::Contains(names, "instance_create_depth"));
        EXPECT_TRUE(builtin_table::Contains(names, "game_restart"));
        EXPECT_TRUE(builtin_table::Contains(names, "game_load_buffer"));
    }
    BuiltinFunction_FreeTable();
    Header() = saved;
}

}  // namespace
