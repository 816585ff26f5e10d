// Motion planning: the grid search (paths, diagonals, refusals, the cells it
// leaves), obstacles from instances, the copy into a ds grid, and the
// straight and potential steppers and their paths around 16x16 walls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "ds/ds_helpers.h"
#include "resources/path.h"
#include "world/game_builtins_internal.h"
#include "world/motion_planning.h"
#include "collision_room.h"

namespace {

struct Point {
    float x, y;
};

std::vector<Point> Points(const CPath& p) {
    std::vector<Point> out;
    for (int32_t i = 0; i < p.GetCount(); ++i) out.push_back({p.GetPoint(i).x, p.GetPoint(i).y});
    return out;
}

void ExpectPoints(const CPath& p, const std::vector<Point>& want) {
    const std::vector<Point> got = Points(p);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "point " << i;
    }
    EXPECT_FALSE(p.GetClosed());
    EXPECT_EQ(p.GetKind(), CPath::kStraight);
}

bool AllCellsSettled(CGrid& g) {
    for (int32_t i = 0; i < g.Columns(); ++i)
        for (int32_t j = 0; j < g.Rows(); ++j)
            if (g.Cell(i, j) != 0 && g.Cell(i, j) != -1) return false;
    return true;
}

class MotionGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        index_ = MotionGrid_Create(0, 0, 5, 5, 10, 10);
        ASSERT_GE(index_, 0);
        grid_ = MotionGrid_Get(index_);
    }
    void TearDown() override { MotionGrid_FreeAll(); }
    int32_t index_ = -1;
    CGrid* grid_ = nullptr;
    CPath path_;
};

TEST_F(MotionGrid, PathsRunStartCentresGoalWithAndWithoutDiagonals) {
    ASSERT_TRUE(grid_->FindPath(&path_, 3, 4, 47, 6, false));
    ExpectPoints(path_, {{3, 4}, {15, 5}, {25, 5}, {35, 5}, {47, 6}});

    // Two diagonal steps from cell (0, 0) reach cell (2, 2).
    ASSERT_TRUE(grid_->FindPath(&path_, 5, 5, 25, 25, true));
    ExpectPoints(path_, {{5, 5}, {15, 15}, {25, 25}});
    // Without diagonals the same goal takes four orthogonal steps.
    ASSERT_TRUE(grid_->FindPath(&path_, 5, 5, 25, 25, false));
    EXPECT_EQ(path_.GetCount(), 5);
    EXPECT_TRUE(AllCellsSettled(*grid_));
}

TEST_F(MotionGrid, StartInTheGoalCellGivesTwoPoints) {
    ASSERT_TRUE(grid_->FindPath(&path_, 21, 22, 28, 27, true));
    ExpectPoints(path_, {{21, 22}, {28, 27}});
}

TEST_F(MotionGrid, WallsAreWalkedAroundAndSqueezesNeverTaken) {
    // A wall down column 2 with a gap in the last row.
    grid_->FillRectangle(20, 0, 29, 39, -1);
    ASSERT_TRUE(grid_->FindPath(&path_, 5, 5, 45, 5, true));
    for (const Point& p : Points(path_)) EXPECT_FALSE(p.x >= 20 && p.x <= 29 && p.y < 40) << p.x << "," << p.y;
    EXPECT_TRUE(AllCellsSettled(*grid_));

    // Cell (1, 1) reachable only between the forbidden (1, 0) and (0, 1).
    grid_->ClearAll();
    grid_->Cell(1, 0) = -1;
    grid_->Cell(0, 1) = -1;
    path_.Clear();
    path_.AddPoint(1, 1, 100);
    EXPECT_FALSE(grid_->FindPath(&path_, 5, 5, 15, 15, true));
    EXPECT_EQ(path_.GetCount(), 1);  // untouched
    EXPECT_TRUE(AllCellsSettled(*grid_));
}

TEST_F(MotionGrid, RefusedSearchesLeavePathAndCells) {
    grid_->Cell(4, 4) = -1;
    path_.AddPoint(1, 2, 100);
    struct Case {
        int32_t xs, ys, xg, yg;
    };
    for (const Case& c : {Case{-1, 5, 5, 5}, Case{5, 5, 50, 5}, Case{5, 5, 45, 45}, Case{45, 45, 5, 5}}) {
        EXPECT_FALSE(grid_->FindPath(&path_, c.xs, c.ys, c.xg, c.yg, true));
        EXPECT_EQ(path_.GetCount(), 1);
    }
    EXPECT_EQ(grid_->Cell(4, 4), -1);
    EXPECT_TRUE(AllCellsSettled(*grid_));
}

TEST_F(MotionGrid, RectanglesClampToTheGrid) {
    grid_->FillRectangle(35, 38, -100, 12, -1);  // corners in any order, reaching off the grid
    int32_t forbidden = 0;
    for (int32_t i = 0; i < 5; ++i)
        for (int32_t j = 0; j < 5; ++j) forbidden += grid_->Cell(i, j) == -1;
    EXPECT_EQ(forbidden, 4 * 3);  // columns 0..3, rows 1..3
    EXPECT_EQ(grid_->Cell(4, 1), 0);
    grid_->FillRectangle(1000, 1000, 2000, 2000, -1);  // wholly outside
    EXPECT_EQ(grid_->Cell(4, 4), 0);
}

TEST(MotionGridTable, CellsOfNoSizeAndNegativeCountsAreRefused) {
    EXPECT_EQ(MotionGrid_Create(0, 0, 4, 4, 0, 10), -1);
    EXPECT_EQ(MotionGrid_Create(0, 0, 4, 4, 10, -2), -1);
    EXPECT_EQ(MotionGrid_Create(0, 0, -1, 4, 10, 10), -1);
    const int32_t a = MotionGrid_Create(0, 0, 0, 0, 1, 1);
    const int32_t b = MotionGrid_Create(0, 0, 2, 2, 1, 1);
    EXPECT_EQ(MotionGrid_CountActive(), 2);
    MotionGrid_Destroy(a);
    EXPECT_EQ(MotionGrid_Get(a), nullptr);
    EXPECT_EQ(MotionGrid_Create(0, 0, 1, 1, 1, 1), a);  // the freed slot is reused
    MotionGrid_Destroy(99);
    EXPECT_NE(MotionGrid_Get(b), nullptr);
    MotionGrid_FreeAll();
    EXPECT_EQ(MotionGrid_CountActive(), 0);
}

TEST(MotionGridTable, CopyIntoADsGridOfTheSameSize) {
    const int32_t g = MotionGrid_Create(0, 0, 3, 2, 8, 8);
    MotionGrid_Get(g)->Cell(2, 1) = -1;
    const int32_t same = DSGrid_Create(3, 2);
    const int32_t other = DSGrid_Create(2, 3);
    MotionGrid_ToDsGrid(g, same);
    {
        DsLockGuard lock;
        CDS_Grid* d = DS_GridTable().Get(same);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Cell(2, 1).val, -1);
        EXPECT_EQ(d->Cell(0, 0).val, 0);
        // A grid of other sizes and a missing grid are reported and left alone.
        CDS_Grid* o = DS_GridTable().Get(other);
        ASSERT_NE(o, nullptr);
        o->Cell(0, 0).val = 7;
    }
    MotionGrid_ToDsGrid(g, other);
    MotionGrid_ToDsGrid(g, -1);
    {
        DsLockGuard lock;
        CDS_Grid* o = DS_GridTable().Get(other);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Cell(0, 0).val, 7);
        DS_GridTable().Destroy(same);
        DS_GridTable().Destroy(other);
    }
    MotionGrid_FreeAll();
}

TEST(MotionPlanDirection, DegreesRunAnticlockwiseOnScreen) {
    EXPECT_FLOAT_EQ(MotionPlan_Direction(0, 0, 10, 0), 0);
    EXPECT_FLOAT_EQ(MotionPlan_Direction(0, 0, 0, -10), 90);
    EXPECT_FLOAT_EQ(MotionPlan_Direction(0, 0, -10, 0), 180);
    EXPECT_FLOAT_EQ(MotionPlan_Direction(0, 0, 0, 10), 270);
    EXPECT_FLOAT_EQ(MotionPlan_Direction(3, 3, 3, 3), 0);
    EXPECT_NEAR(MotionPlan_Direction(0, 0, 10, 10), 315, 1e-3);
}

class Planner : public ::testing::Test, protected CollisionRoom {
  protected:
    void SetUp() override {
        Open(true);
        wall_ = Object_Add();
        mover_ = Object_Add();
        Object_Data(wall_)->flags |= OBJ_SOLID;
        Object_Data(wall_)->spriteIndex = 0;
        Object_Data(mover_)->spriteIndex = 0;
        Build();
    }
    void TearDown() override {
        MotionPlan_PotentialSettings(30, 10, 3, true);
        MotionGrid_FreeAll();
        Close();
    }
    int wall_ = 0, mover_ = 0;
    CPath path_;
};

TEST_F(Planner, LinearStepsStopAtWallsButReportTheGoalWithinOneStep) {
    CInstance* m = Make(mover_, 0, 0);
    EXPECT_FALSE(MotionPlan_LinearStep(m, 100, 0, 10, -3, false));
    EXPECT_FLOAT_EQ(m->i_x, 10);
    EXPECT_FLOAT_EQ(m->i_direction, 0);

    Make(wall_, 100, 0);
    m->SetPosition(95, 0);
    EXPECT_TRUE(MotionPlan_LinearStep(m, 100, 0, 10, -3, false));  // blocked, yet within one step
    EXPECT_FLOAT_EQ(m->i_x, 95);
    EXPECT_TRUE(MotionPlan_LinearStep(m, 95, 0, 10, -3, false));  // already there
}

TEST_F(Planner, LinearPathsRecordStepsAndPutTheInstanceBack) {
    CInstance* m = Make(mover_, 0, 0);
    m->SetDirection(45);
    ASSERT_TRUE(MotionPlan_LinearPath(m, &path_, 25, 0, 10, -3, false));
    ExpectPoints(path_, {{0, 0}, {10, 0}, {20, 0}, {25, 0}});
    EXPECT_EQ(m->i_x, 0);
    EXPECT_FLOAT_EQ(m->i_direction, 45);

    Make(wall_, 40, 0);
    EXPECT_FALSE(MotionPlan_LinearPath(m, &path_, 100, 0, 10, -3, false));  // stuck before the wall
    EXPECT_EQ(path_.GetCount(), 3);  // 0, 10, 20: the step to 30 would touch the wall
    EXPECT_EQ(m->i_x, 0);
    // A goal that is not a number is refused at once.
    EXPECT_FALSE(MotionPlan_LinearPath(m, &path_, std::nanf(""), 0, 10, -3, false));
    EXPECT_FALSE(MotionPlan_LinearPath(m, &path_, 10, 0, 0, -3, false));
}

TEST_F(Planner, PotentialStepsTurnAroundWalls) {
    CInstance* m = Make(mover_, 0, 0);
    Make(wall_, 40, -8);
    // The step around is free, so the planner gets there, and its path is
    // no longer than the factor allows.
    ASSERT_TRUE(MotionPlan_PotentialPath(m, &path_, 100, 0, 4, 4, -3, false));
    EXPECT_FLOAT_EQ(path_.GetPoint(path_.GetCount() - 1).x, 100);
    EXPECT_LE(path_.GetLength(), 400);
    EXPECT_EQ(m->i_x, 0);
    EXPECT_EQ(m->i_y, 0);

    // A factor of 1 cannot go around anything.
    EXPECT_FALSE(MotionPlan_PotentialPath(m, &path_, 100, 0, 4, 1, -3, false));
    EXPECT_FALSE(MotionPlan_PotentialPath(m, &path_, 100, 0, 4, 0.5f, -3, false));
}

// The settings a game chose hold for its run: shut-down brings back those
// of process start, with which the mover goes around the wall again.
TEST_F(Planner, PotentialSettingsGoAtShutDown) {
    CInstance* m = Make(mover_, 0, 0);
    Make(wall_, 40, -8);
    MotionPlan_PotentialSettings(1, 1, 1, false);
    ASSERT_FALSE(MotionPlan_PotentialPath(m, &path_, 100, 0, 4, 4, -3, false));
    MotionPlan_ResetPotentialSettings();
    EXPECT_TRUE(MotionPlan_PotentialPath(m, &path_, 100, 0, 4, 4, -3, false));
}

TEST_F(Planner, PotentialPathFailsAfterStallingInPlace) {
    CInstance* m = Make(mover_, 0, 0);
    // Boxed in on every side, without turning on the spot: no step ever
    // succeeds, the path stops growing and the planner gives up.
    for (const Point& p : {Point{20, 0}, Point{-20, 0}, Point{0, 20}, Point{0, -20}, Point{20, 20}, Point{-20, -20},
                           Point{20, -20}, Point{-20, 20}})
        Make(wall_, p.x, p.y);
    MotionPlan_PotentialSettings(0, 0, 0, false);  // each raised to 1
    EXPECT_FALSE(MotionPlan_PotentialPath(m, &path_, 100, 0, 8, 1000, -3, false));
    EXPECT_EQ(path_.GetCount(), 102);  // the start and 101 stalled steps
    EXPECT_EQ(m->i_x, 0);
}

TEST_F(Planner, InstancesForbidTheCellsTheirBoxesTouch) {
    const int32_t g = MotionGrid_Create(0, 0, 10, 10, 8, 8);
    CGrid* grid = MotionGrid_Get(g);
    CInstance* w = Make(wall_, 20, 20);  // box 20..35: columns and rows 2..4
    grid->AddInstance(w, false);
    int32_t forbidden = 0;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) forbidden += grid->Cell(i, j) == -1;
    EXPECT_EQ(forbidden, 9);
    EXPECT_EQ(grid->Cell(2, 2), -1);
    EXPECT_EQ(grid->Cell(4, 4), -1);

    // Precisely, only cells whose pixels meet the box: 20..35 spans cells 2
    // (16..23), 3 and 4 (32..39) all the same.
    grid->ClearAll();
    grid->AddInstance(w, true);
    EXPECT_EQ(grid->Cell(2, 2), -1);
    EXPECT_EQ(grid->Cell(5, 5), 0);
}

}  // namespace

namespace {

// Three built-ins are registered with fewer arguments than they can use; a
// call with only the registered count reads nothing past it (the argument
// arrays are exactly as long as the call, so a read beyond is caught).
class ShortCalls : public ::testing::Test, protected CollisionRoom {
  protected:
    void SetUp() override {
        Open(false);
        object_ = Object_Add();
        Object_Data(object_)->spriteIndex = 0;
        Build();
    }
    void TearDown() override {
        MotionGrid_FreeAll();
        Close();
    }
    static std::vector<KXValue> Reals(std::initializer_list<double> values) {
        std::vector<KXValue> out(values.size());
        size_t i = 0;
        for (double v : values) KXValue_SetReal(&out[i++], v);
        return out;
    }
    int object_ = 0;
};

TEST_F(ShortCalls, RegisteredCountsAreEnough) {
    CInstance* self = Make(object_, 10, 10);
    KXValue result{};
    KXValue_SetReal(&result, 0);

    const int32_t list = DSList_Create();
    std::vector<KXValue> position = Reals({12, 12, -3, static_cast<double>(list)});
    F_InstancePositionList(&result, self, nullptr, 4, position.data());
    EXPECT_EQ(result.val, 1);
    EXPECT_EQ(DSList_Size(list), 1);
    DSList_Destroy(list);

    std::vector<KXValue> region = Reals({0, 0, 100, 100, 1});
    F_InstanceDeactivateRegionSpecial(&result, self, nullptr, 5, region.data());
    EXPECT_NE(self->m_instFlags & INSTANCE_DEACTIVATED, 0u);  // inside, and "not me" was not given

    const int32_t grid = MotionGrid_Create(0, 0, 2, 2, 8, 8);
    std::vector<KXValue> toDs = Reals({static_cast<double>(grid)});
    F_MpGridToDsGrid(&result, self, nullptr, 1, toDs.data());  // reported: no destination
}

}  // namespace
