/*
 * Exercises the room order, the table of rooms and one room's tiles through the calls the game
 * makes. The order and table are global, so the tests that use them start with Room_Init, and the
 * tile test sets the last tile id before it expects exact ids.
 */
#include <gtest/gtest.h>

#include "resources/game_header.h"
#include "resources/room.h"

namespace {

TEST(RoomOrder, NeighboursFollowTheOrderNotTheIndexes) {
    Room_Init();
    Room_Order() = {3, 1, 2};
    EXPECT_EQ(Room_Next(3), 1);
    EXPECT_EQ(Room_Next(1), 2);
    EXPECT_EQ(Room_Next(2), -1);
    EXPECT_EQ(Room_Previous(1), 3);
    EXPECT_EQ(Room_Previous(3), -1);
    EXPECT_EQ(Room_Next(7), -1);  // not in the order
    EXPECT_EQ(Room_First(), 3);
    EXPECT_EQ(Room_Last(), 2);
    Room_Order() = {4};
    EXPECT_EQ(Room_Next(4), -1);
    EXPECT_EQ(Room_Previous(4), -1);
    Room_Order().clear();
    EXPECT_EQ(Room_First(), -1);  // an empty order reads nothing outside it
}

TEST(RoomTable, AddedRoomsGetGeneratedNames) {
    Room_Init();
    EXPECT_EQ(Room_Add(), 0);
    EXPECT_EQ(Room_Add(), 1);
    EXPECT_STREQ(Room_GetName(1), "__newroom1");
    EXPECT_STREQ(Room_GetName(2), "<undefined>");
    EXPECT_EQ(Room_FindByName("__newroom1"), 1);
    EXPECT_EQ(Room_FindByName("__NEWROOM1"), -1);
    EXPECT_EQ(Room_Duplicate(5), -1);
    // Assigning needs both rooms to exist: only 0 and 1 do, so 9 is refused.
    EXPECT_TRUE(Room_Assign(0, 1));
    EXPECT_FALSE(Room_Assign(0, 9));
    Room_Init();
}

TEST(RoomTiles, BoxesFindAndDeleteByDepth) {
    Room_SetLastTileId(10000000);
    CRoom room;
    CRoomTile mirrored;
    mirrored.x = 100;
    mirrored.width = 32;
    mirrored.height = 10;
    mirrored.xscale = -1;  // box 68 <= x < 100
    mirrored.depth = 1000;
    room.AddTile(mirrored);
    EXPECT_EQ(room.tiles[0].id, 10000001);
    EXPECT_EQ(room.FindTileAt(1000, 68, 0), 0);
    EXPECT_EQ(room.FindTileAt(1000, 100, 0), -1);

    CRoomTile near = mirrored;
    near.x = 60;
    near.xscale = 1;  // box 60 <= x < 92, centre 76
    room.AddTile(near);
    // Both boxes hold x = 75. The centres are 84 and 76, so the distances are 9 and 1 and index 1
    // is returned.
    EXPECT_EQ(room.FindTileAt(1000, 75, 5), 1);  // nearer centre wins

    // The second tile, id 10000002, moves from index 1 down to 0.
    room.DeleteTile(0);
    EXPECT_EQ(room.FindTile(10000002), 0);  // the cached index is checked first
    // No tile lies at depth 999, so nothing moves to 500.
    room.SetTileLayerDepth(999, 500);
    EXPECT_EQ(room.tiles[0].depth, 1000);
    room.DeleteTileLayer(1000);
    EXPECT_TRUE(room.tiles.empty());
    // Deleting the last tiles also releases the array's storage.
    EXPECT_EQ(room.tiles.capacity(), 0u);
}

}  // namespace
