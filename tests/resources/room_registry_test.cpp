// The room built-ins of the resource family held against the table of
// built-ins, with and without the version-2 flag.
#include <gtest/gtest.h>

#include "resources/game_header.h"
#include "resources/room.h"
#include "support/builtin_table.h"

namespace {

TEST(RoomRegistry, FollowsTheTableAndTheVersionDecidesViewsOrCameras) {
    const GameHeaderInfo saved = Header();
    for (bool version2 : {false, true}) {
        SCOPED_TRACE(version2);
        Header().version2 = version2;
        BuiltinFunction_FreeTable();
        InitRoomFunctions();
        const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("resource");
        EXPECT_EQ(builtin_table::Contains(names, "room_set_view"), !version2);
        for (const char* name : {"room_set_viewport", "room_get_viewport", "room_get_camera", "room_set_camera"})
            EXPECT_EQ(builtin_table::Contains(names, name), version2) << name;
        EXPECT_TRUE(builtin_table::Contains(names, "room_tile_add_ext"));
        EXPECT_EQ(names.size(), version2 ? 24u : 21u);
        // Two names share the getter of the room's name.
        EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find("room_name")),
                  BuiltinFunction_GetHandler(BuiltinFunction_Find("room_get_name")));
    }
    BuiltinFunction_FreeTable();
    Header() = saved;
}

}  // namespace
