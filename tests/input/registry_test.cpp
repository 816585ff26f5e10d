// The interaction, gamepad and gesture families held against the table of
// built-ins, for games before and from version 2.
#include <gtest/gtest.h>

#include "input/gamepad_builtins.h"
#include "input/interaction_builtins.h"
#include "resources/game_header.h"
#include "support/builtin_table.h"

namespace {

using builtin_table::Contains;

// The flag and the table both outlive a test, so this one sets the flag itself and empties the
// table at both ends.
TEST(InputRegistry, OlderGamesHaveTheJoysticksAndNoVirtualKeyboardOrGestures) {
    BuiltinFunction_FreeTable();
    // The flag is set before InitInteractionFunctions because the set of names registered there
    // depends on it.
    Header().version2 = false;
    InitInteractionFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("interaction");
    EXPECT_TRUE(Contains(names, "joystick_has_pov"));
    EXPECT_FALSE(Contains(names, "keyboard_virtual_show"));
    EXPECT_FALSE(Contains(names, "gesture_drag_time"));
    EXPECT_TRUE(Contains(names, "highscore_add"));
    EXPECT_TRUE(Contains(names, "draw_highscore"));
    EXPECT_TRUE(Contains(names, "highscore_set_strings"));
    EXPECT_TRUE(Contains(names, "F_GPIO_Set_Function"));
    // 112 - 4 = 108: four interaction names are withheld from these games, keyboard_virtual_show
    // among them.
    EXPECT_EQ(names.size(), 112u - 4u);
    BuiltinFunction_FreeTable();
}

TEST(InputRegistry, VersionTwoGamesHaveTheVirtualKeyboardAndTheGestures) {
    BuiltinFunction_FreeTable();
    Header().version2 = true;
    InitInteractionFunctions();
    // One Init call fills two families here, so both are named for the comparison with the table.
    const std::vector<std::string> names =
        builtin_table::ExpectRegistryFollowsTable(std::set<std::string>{"interaction", "gesture"});
    EXPECT_FALSE(Contains(names, "joystick_exists"));
    EXPECT_TRUE(Contains(names, "keyboard_virtual_height"));
    EXPECT_TRUE(Contains(names, "gesture_get_tap_count"));
    // 112 - 14 + 22 = 120: fourteen interaction names drop out, joystick_exists among them, and
    // the 22 gesture names come in.
    EXPECT_EQ(names.size(), 112u - 14u + 22u);
    // Header() is shared by the process; left true, it would make later tests register as version
    // 2.
    Header().version2 = false;
    BuiltinFunction_FreeTable();
}

TEST(InputRegistry, GamepadFamilyFollowsTheTable) {
    BuiltinFunction_FreeTable();
    InitGamepadFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("gamepad");
    EXPECT_EQ(names.size(), 27u);
    BuiltinFunction_FreeTable();
}

}  // namespace
