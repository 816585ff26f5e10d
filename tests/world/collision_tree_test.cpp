// The collision tree's membership, its lazy tracking of queried objects, the
// removal fallback for stale boxes and the placement tests that read it.
#include <gtest/gtest.h>

#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "values/hosts.h"
#include "values/value.h"
#include "world/collision_tree.h"
#include "world/game_builtins_internal.h"
#include "world/instance_commands.h"
#include "world/run.h"
#include "collision_room.h"

namespace {

int Count(const RTreeNode* node) {
    if (node->level == 0) return node->count;
    int n = 0;
    for (int i = 0; i < node->count; ++i) n += Count(node->entries[i].child);
    return n;
}

class CollisionTree : public ::testing::Test, protected CollisionRoom {
  protected:
    void SetUp() override {
        Open(true);
        solid_ = Object_Add();
        plain_ = Object_Add();
        Object_Data(solid_)->flags |= OBJ_SOLID;
        Object_Data(solid_)->spriteIndex = 0;
        Object_Data(plain_)->spriteIndex = 0;
        Build();
    }
    void TearDown() override { Close(); }
    int solid_ = 0, plain_ = 0;
};

TEST_F(CollisionTree, SolidInstancesJoinAndPlainOnesWaitForAQueryForAll) {
    CInstance* wall = Make(solid_, 100, 100);
    CInstance* crate = Make(plain_, 200, 100);
    CInstance* mover = Make(plain_, 0, 0);
    EXPECT_NE(wall->m_instFlags & INSTANCE_IN_COLLISION_TREE, 0u);
    EXPECT_EQ(crate->m_instFlags & INSTANCE_IN_COLLISION_TREE, 0u);
    EXPECT_FALSE(Command_PlaceFree(mover, 105, 105));
    // The tree form sees only the tree: the plain crate is invisible...
    EXPECT_TRUE(Command_PlaceEmpty(mover, 205, 105));
    // ...until a query for all instances has tracked every object.
    EXPECT_EQ(Command_CollisionRectangle(mover, 0, 0, 1, 1, -3, false, true, nullptr), nullptr);
    EXPECT_FALSE(Command_PlaceEmpty(mover, 205, 105));
    EXPECT_TRUE(Command_PlaceFree(mover, 205, 105));  // not solid
    // The trial moves leave the instance where it was.
    EXPECT_EQ(mover->i_x, 0.0f);
    EXPECT_EQ(mover->i_y, 0.0f);
}

TEST_F(CollisionTree, QueriesFindMovedInstancesAndDestroyedOnesLeave) {
    CInstance* wall = Make(solid_, 100, 100);
    CInstance* probe = Make(plain_, 0, 0);
    EXPECT_EQ(Command_InstancePlace(probe, 90, 90, solid_, nullptr), wall);
    wall->SetPosition(300, 300);  // dirty: the next query refreshes the tree
    EXPECT_EQ(Command_InstancePlace(probe, 90, 90, solid_, nullptr), nullptr);
    EXPECT_EQ(Command_CollisionLine(probe, 290, 305, 320, 305, solid_, false, false, nullptr), wall);
    EXPECT_EQ(Command_CollisionLine(probe, 290, 290, 320, 290, solid_, false, false, nullptr), nullptr);
    // A stale stored box still lets the removal find the entry.
    wall->i_bbox[0] = wall->i_bbox[2] = -5000;
    CollisionTree_UnlinkInstance(wall);
    EXPECT_EQ(wall->m_instFlags & INSTANCE_IN_COLLISION_TREE, 0u);
    EXPECT_EQ(Count(CollisionTree_Get().Root()), 0);
}

TEST_F(CollisionTree, ShortObjectListsAreScannedWhenTheTreeIsTall) {
    for (int i = 0; i < 1500; ++i) Make(solid_, static_cast<float>(i % 40 * 20), static_cast<float>(i / 40 * 20));
    ASSERT_GE(CollisionTree_Get().RootLevel(), 4);
    for (int i = 0; i < 3; ++i) Make(plain_, -100, static_cast<float>(i * 20));
    CObject* object = nullptr;
    EXPECT_EQ(Collision_QueryTree(plain_, &object), 2);
    EXPECT_EQ(object, Object_Data(plain_));
    EXPECT_EQ(Collision_QueryTree(solid_, nullptr), 1);
    EXPECT_EQ(Collision_QueryTree(100001, nullptr), 2);
    EXPECT_EQ(Collision_QueryTree(Object_Add(), nullptr), -1);  // an object without instances
    EXPECT_EQ(Collision_QueryTree(9999, nullptr), -1);          // no such object
}

TEST_F(CollisionTree, ContactAndOutsideMovement) {
    Make(solid_, 100, 0);  // box 100..115
    CInstance* mover = Make(plain_, 50, 0);
    Command_MoveContact(mover, 0, -1, false);
    EXPECT_EQ(mover->i_x, 84.0f);  // the box 84..99 touches the wall's edge
    mover->SetPosition(105, 0);
    Command_MoveContact(mover, 0, -1, false);  // not free: no move at all
    EXPECT_EQ(mover->i_x, 105.0f);
    EXPECT_TRUE(Command_MoveOutside(mover, 180, 50, false));
    EXPECT_EQ(mover->i_x, 84.0f);
    EXPECT_EQ(Command_CountInstances(solid_), 1);
    EXPECT_EQ(Command_CountInstances(-3), 2);
    EXPECT_EQ(Command_CountInstances(mover->i_id), 1);
}

// Up to 250 destroyed instances leave the tree one at a time; from 251 the
// pass drops the tree and builds it again once. Either way the survivors,
// and only they, are in the tree and found.
TEST_F(CollisionTree, MassDestructionRebuildsTheTreeOnce) {
    for (const int destroyed : {250, 251, 300}) {
        SCOPED_TRACE(destroyed);
        std::vector<CInstance*> made;
        for (int i = 0; i < destroyed + 10; ++i)
            made.push_back(Make(solid_, static_cast<float>(i % 20 * 20), static_cast<float>(i / 20 * 20)));
        for (int i = 0; i < destroyed; ++i) Command_DestroyInstance(made[static_cast<size_t>(i)], false);
        Run_RemoveDestroyedInstances();
        EXPECT_EQ(Room_DestroyedInstanceCount(), 0);
        EXPECT_EQ(Count(CollisionTree_Get().Root()), 10);
        EXPECT_EQ(Command_CountInstances(solid_), 10);
        CInstance* survivor = made.back();
        EXPECT_EQ(Command_CollisionPoint(survivor, survivor->i_x + 1, survivor->i_y + 1, solid_, false, false, nullptr),
                  survivor);
        EXPECT_EQ(Command_CollisionPoint(survivor, 1, 1, solid_, false, false, nullptr), nullptr);
        for (int i = destroyed; i < destroyed + 10; ++i) Command_DestroyInstance(made[static_cast<size_t>(i)], false);
        Run_RemoveDestroyedInstances();
        EXPECT_EQ(Count(CollisionTree_Get().Root()), 0);
    }
}

TEST_F(CollisionTree, RandomMoveOfAnInstanceAsWideAsTheRoomTakesTheRangeStart) {
    room_->fields.width = 10;
    room_->fields.height = 10;
    CInstance* wide = Make(plain_, 3, 3);  // its 16-pixel box spans the room
    KXValue args[2];
    KXValue_SetReal(&args[0], 0);  // no snapping
    KXValue_SetReal(&args[1], 0);
    KXValue result{};
    KXValue_SetReal(&result, 0);
    F_MoveRandom(&result, wide, wide, 2, args);
    EXPECT_EQ(wide->i_x, 0.0f);
    EXPECT_EQ(wide->i_y, 0.0f);
}

}  // namespace
