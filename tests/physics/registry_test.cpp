// The physics family held against the table of built-ins, and the messages
// of the built-ins that find no world.
#include <gtest/gtest.h>

#include "physics/builtins.h"
#include "support/builtin_table.h"

namespace {

TEST(PhysicsRegistry, FamilyFollowsTheTable) {
    BuiltinFunction_FreeTable();
    InitPhysicsFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("physics");
    EXPECT_EQ(names.size(), 98u);
    EXPECT_EQ(names.front(), "physics_world_create");
    EXPECT_EQ(names.back(), "physics_particle_set_gravity_scale");
    BuiltinFunction_FreeTable();
}

}  // namespace
