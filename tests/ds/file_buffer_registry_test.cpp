// The file and buffer families held against the table of built-ins.
#include <gtest/gtest.h>

#include "ds/buffer_builtins.h"
#include "ds/file_builtins.h"
#include "support/builtin_table.h"

namespace {

TEST(FileBufferRegistry, FamiliesFollowTheTable) {
    // Emptied before each family is registered, so that names from one family cannot stand in for
    // those of the other.
    BuiltinFunction_FreeTable();
    InitFileFunctions();
    EXPECT_EQ(builtin_table::ExpectRegistryFollowsTable("file").size(), 75u);

    BuiltinFunction_FreeTable();
    InitBufferFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("buffer");
    EXPECT_EQ(names.size(), 39u);
    EXPECT_TRUE(builtin_table::Contains(names, "buffer_get_surface"));
    EXPECT_TRUE(builtin_table::Contains(names, "buffer_set_surface"));
    EXPECT_TRUE(builtin_table::Contains(names, "buffer_create_from_vertex_buffer"));
    // Leaves no registrations behind for tests that run later in the same process.
    BuiltinFunction_FreeTable();
}

}  // namespace
