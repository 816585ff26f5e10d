// The collision-event pass in both modes: a mover running into a solid
// instance is set back to where it came from.
#include <gtest/gtest.h>

#include <memory>

#include "resources/event.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "values/hosts.h"
#include "world/collision_tree.h"
#include "world/run.h"
#include "collision_room.h"

namespace {

class CollisionPass : public ::testing::TestWithParam<bool>, protected CollisionRoom {
  protected:
    void SetUp() override {
        Open(GetParam());
        wall_ = Object_Add();
        mover_ = Object_Add();
        Object_Data(wall_)->flags |= OBJ_SOLID;
        Object_Data(wall_)->spriteIndex = 0;
        Object_Data(mover_)->spriteIndex = 0;
        AddCollisionEvent(wall_, mover_);  // the wall's event with the mover
        Build();
    }
    void TearDown() override { Close(); }
    int wall_ = 0, mover_ = 0;
};

TEST_P(CollisionPass, SolidCollisionSetsBothBack) {
    Make(wall_, 100, 0);
    CInstance* mover = Make(mover_, 80, 0);
    CInstance* bystander = Make(mover_, 300, 0);
    mover->i_xprevious = 80;
    mover->SetHSpeed(10);
    mover->SetPosition(90, 0);  // box 90..105 overlaps the wall's 100..115
    bystander->SetPosition(310, 0);
    Run_CollisionEvents();
    // Set back, moved by its speed again, still overlapping: set back again.
    EXPECT_EQ(mover->i_x, 80.0f);
    EXPECT_EQ(bystander->i_x, 310.0f);
}

TEST_P(CollisionPass, NonSolidOverlapLeavesPositions) {
    Object_Data(wall_)->flags &= ~OBJ_SOLID;
    CInstance* wall = Make(wall_, 100, 0);
    wall->m_instFlags &= ~INSTANCE_SOLID;
    CInstance* mover = Make(mover_, 80, 0);
    mover->SetPosition(90, 0);
    Run_CollisionEvents();
    EXPECT_EQ(mover->i_x, 90.0f);
    EXPECT_EQ(wall->i_x, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(BothModes, CollisionPass, ::testing::Values(false, true),
                         [](const auto& mode) { return mode.param ? "Tree" : "PairList"; });

}  // namespace
