/*
 * Checks which names InitResourceFunctions puts into the shared table of built-ins, in what order
 * and with which argument counts. RegisterFor empties the table, sets the version-2 flag and then
 * registers; the flag must come first because it decides which names are added. The tests then
 * scan the table by index or by name and free it when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "resources/game_header.h"
#include "resources/resource_builtins.h"
#include "vm/builtin_registry.h"

namespace {

// Registers the resource family alone for a game with or without the
// version-2 flag.
void RegisterFor(bool version2) {
    BuiltinFunction_FreeTable();
    Header().version2 = version2;
    InitResourceFunctions();
}

const BuiltinFunction* Registered(const char* name) {
    for (int i = 0; i < BuiltinFunction_Count(); ++i)
        if (std::string_view(BuiltinFunction_Get(i)->name) == name) return BuiltinFunction_Get(i);
    return nullptr;
}

TEST(ResourceBuiltins, ObjectDepthExistsOnlyWithoutTheVersion2Flag) {
    for (bool version2 : {false, true}) {
        RegisterFor(version2);
        EXPECT_EQ(Registered("object_get_depth") != nullptr, !version2) << version2;
        EXPECT_EQ(Registered("object_set_depth") != nullptr, !version2) << version2;
        ASSERT_NE(Registered("object_get_persistent"), nullptr);
    }
    // The header is shared by the whole test program, so the flag is put back for tests that run
    // later.
    Header().version2 = false;
    BuiltinFunction_FreeTable();
}

TEST(ResourceBuiltins, GroupsComeInTheirFixedOrder) {
    RegisterFor(false);
    // The first of each group, and the room group between objects and assets.
    std::vector<std::string> firsts;
    // Names are collected in table order, so comparing the vectors checks the order of the groups,
    // and a name registered twice would show up as an extra entry.
    for (int i = 0; i < BuiltinFunction_Count(); ++i) {
        const std::string name = BuiltinFunction_Get(i)->name;
        if (name == "script_exists" || name == "timeline_name" || name == "object_name" || name == "room_add" ||
            name == "asset_get_index")
            firsts.push_back(name);
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"script_exists", "timeline_name", "object_name", "room_add",
                                                "asset_get_index"}));
    const BuiltinFunction* execute = Registered("script_execute");
    ASSERT_NE(execute, nullptr);
    EXPECT_EQ(execute->argc, -1);
    EXPECT_EQ(Registered("timeline_moment_add")->argc, 3);
    EXPECT_EQ(Registered("object_event_add")->argc, 4);
    BuiltinFunction_FreeTable();
}

}  // namespace
