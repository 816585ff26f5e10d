// The action family held against the table of built-ins: the names come in
// the table's order with its argument counts and flags, the colour spellings
// share their handlers, and the eight actions kept only for old games share
// one handler that does nothing.
#include <gtest/gtest.h>

#include "support/builtin_table.h"
#include "world/actions/action_functions.h"

namespace {

BuiltinHandler Handler(const char* name) { return BuiltinFunction_GetHandler(BuiltinFunction_Find(name)); }

TEST(ActionRegistry, FamilyFollowsTheTableAndSpellingsShareHandlers) {
    BuiltinFunction_FreeTable();
    InitActionFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("action");
    for (const char* name : {"action_set_relative", "action_move", "action_show_video", "action_kill_object",
                             "action_if_dice", "action_draw_health", "action_sound", "action_cd_playing",
                             "action_snapshot", "action_partemit_burst", "action_effect"})
        EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
    EXPECT_TRUE(builtin_table::Contains(names, "action_show_video"));
    EXPECT_EQ(names.size(), 136u);
    EXPECT_EQ(Handler("action_color"), Handler("action_colour"));
    EXPECT_EQ(Handler("action_sprite_color"), Handler("action_sprite_colour"));
    EXPECT_EQ(Handler("action_parttype_color"), Handler("action_parttype_colour"));
    EXPECT_NE(Handler("action_color"), Handler("action_sprite_color"));
    for (const char* name : {"action_draw_font", "action_draw_font_old", "action_fill_color", "action_fill_colour",
                             "action_line_color", "action_line_colour", "action_highscore"})
        EXPECT_EQ(Handler(name), Handler("action_path_old")) << name;
    BuiltinFunction_FreeTable();
}

}  // namespace
