// Gestures driven frame by frame with a fake clock: the mouse is finger 0,
// device 1 a second finger; 60 frames a second on a 96-DPI screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "input/gesture.h"
#include "input/gesture_internal.h"
#include "input/input.h"
#include "resources/game_header.h"
#include "values/value.h"

namespace {

constexpr int64_t kFrame = 16667;

double MapReal(int map, const char* key) {
    CDS_Map* m = DS_MapTable().Get(map);
    if (!m) return -999;
    KXValue k{};
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = m->Find(k);
    KXValue_Release(&k);
    return e ? e->value.val : -999;
}

class Gestures : public ::testing::Test {
  protected:
    void SetUp() override {
        Header().version2 = true;
        Gesture_Settings() = GestureSettings{};
        Gesture_Reset();
        IO_Config() = InputConfig{};
        IO_Init();
        IO_Update();  // the first frame takes over what was set before it
    }
    void TearDown() override {
        Gesture_Reset();
        IO_Shutdown();
        Header().version2 = false;
    }

    // One frame: finger 0 (the mouse) and finger 1 as given, then the step.
    // Returns the kinds of the events queued in it.
    std::vector<int> Frame(bool held0, int x0, int y0, bool held1 = false, int x1 = 0, int y1 = 0) {
        IO_SetWindowMousePosition(x0, y0);
        if (held0 && !down0_) IO_OnMouseDown(1, x0, y0);
        if (!held0 && down0_) IO_OnMouseUp(1, x0, y0);
        down0_ = held0;
        IO_OnDevicePointer(1, held1, x1, y1);
        IO_Update();
        now_ += kFrame;
        Gesture_ProcessFrameAt(now_);
        std::vector<int> kinds;
        last_ = Gesture_QueuedEvents();
        for (const GestureQueued& e : last_) kinds.push_back(e.kind);
        return kinds;
    }
    // The map of the first queued event of a kind in the last frame.
    int MapOf(int kind) const {
        for (const GestureQueued& e : last_)
            if (e.kind == kind) return e.map;
        return -1;
    }
    static int Count(const std::vector<int>& kinds, int kind) {
        int n = 0;
        for (int k : kinds) n += k == kind;
        return n;
    }

    // Two fingers held still past the rotate time, then turned about their
    // midpoint by `degrees` in steps of one degree a frame: the rotations
    // that start.
    int RotateStarts(int degrees) {
        auto at = [&](double a) {
            const double r = a * 3.14159265358979 / 180.0;
            const int ax = static_cast<int>(std::lround(200 - 100 * std::cos(r)));
            const int ay = static_cast<int>(std::lround(200 - 100 * std::sin(r)));
            const int bx = static_cast<int>(std::lround(200 + 100 * std::cos(r)));
            const int by = static_cast<int>(std::lround(200 + 100 * std::sin(r)));
            return Count(Frame(true, ax, ay, true, bx, by), 10);
        };
        int starts = 0;
        for (int i = 0; i < 15; ++i) starts += at(0);
        for (int d = 1; d <= degrees; ++d) starts += at(d);
        for (int i = 0; i < 3; ++i) starts += at(degrees);
        return starts;
    }

    int64_t now_ = 1000000;
    bool down0_ = false;
    std::vector<GestureQueued> last_;
};

using Kinds = std::vector<int>;

TEST_F(Gestures, TapsAreCountedAndTheSecondOneIsADoubleTap) {
    EXPECT_EQ(Frame(true, 100, 100), Kinds{});
    EXPECT_EQ(Frame(false, 100, 100), Kinds{0});
    EXPECT_EQ(MapReal(MapOf(0), "tapcount"), 1);
    EXPECT_EQ(MapReal(MapOf(0), "rawposX"), 100);
    EXPECT_EQ(Frame(true, 101, 100), Kinds{});
    EXPECT_EQ(Frame(false, 101, 100), (Kinds{0, 1}));
    EXPECT_EQ(MapReal(MapOf(0), "tapcount"), 2);
    EXPECT_EQ(Frame(true, 100, 100), Kinds{});
    EXPECT_EQ(Frame(false, 100, 100), Kinds{0});  // no second double tap
    EXPECT_EQ(MapReal(MapOf(0), "tapcount"), 3);
    // The taps end once no press follows within the double-tap time.
    for (int i = 0; i < 8; ++i) Frame(false, 100, 100);
    EXPECT_TRUE(Gesture_List().empty());

    // Without tap counting, two quick taps give the double tap alone.
    Gesture_Settings().tapCountMode = false;
    Frame(true, 50, 50);
    EXPECT_EQ(Frame(false, 50, 50), Kinds{});
    Frame(true, 50, 50);
    EXPECT_EQ(Frame(false, 50, 50), Kinds{1});
}

TEST_F(Gestures, AStillHoldBecomesADragThatEndsInAFlick) {
    Frame(true, 50, 50);
    int frames = 1;
    Kinds kinds;
    while ((kinds = Frame(true, 50, 50)).empty() && frames < 30) ++frames;
    EXPECT_EQ(kinds, Kinds{2});
    EXPECT_EQ(frames, 10);  // the first frame past 0.16 s
    EXPECT_EQ(MapReal(MapOf(2), "rawposX"), 50);
    EXPECT_EQ(MapReal(MapOf(2), "diffX"), 0);
    EXPECT_EQ(Frame(true, 50, 50), Kinds{});  // no move, no dragging event
    EXPECT_EQ(Frame(true, 60, 50), Kinds{3});
    EXPECT_EQ(MapReal(MapOf(3), "rawdiffX"), 10);
    // 50 pixels in the last frame: about 31 inches a second.
    EXPECT_EQ(Frame(true, 110, 50), Kinds{3});
    EXPECT_EQ(Frame(false, 110, 50), (Kinds{4, 5}));
    EXPECT_EQ(MapReal(MapOf(4), "isflick"), 1);

    // A finger that stopped before it lifted is no flick.
    Frame(true, 10, 10);
    for (int i = 0; i < 12; ++i) Frame(true, 10, 10);
    Frame(true, 30, 10);
    Frame(true, 30, 10);
    EXPECT_EQ(Frame(false, 30, 10), Kinds{4});
    EXPECT_EQ(MapReal(MapOf(4), "isflick"), 0);
}

TEST_F(Gestures, AFingerMovingTowardsTheOtherStartsAPinchThatScales) {
    Frame(true, 100, 100, true, 300, 100);
    Frame(true, 100, 100, true, 300, 100);
    // 20 pixels (0.21 in) straight towards the other finger.
    Kinds kinds = Frame(true, 100, 100, true, 280, 100);
    EXPECT_EQ(Count(kinds, 6), 0);  // detected now, started next frame
    kinds = Frame(true, 100, 100, true, 280, 100);
    EXPECT_EQ(Count(kinds, 6), 1);
    EXPECT_EQ(MapReal(MapOf(6), "rawmidpointX"), 190);
    EXPECT_EQ(MapReal(MapOf(6), "absolutescale"), 1);
    kinds = Frame(true, 100, 100, true, 190, 100);
    EXPECT_EQ(Count(kinds, 7), 1);
    EXPECT_NEAR(MapReal(MapOf(7), "relativescale"), 90.0 / 180.0, 1e-4);
    kinds = Frame(true, 100, 100, true, 370, 100);
    EXPECT_EQ(Count(kinds, 8), 1);
    EXPECT_NEAR(MapReal(MapOf(8), "absolutescale"), 270.0 / 180.0, 1e-4);
    kinds = Frame(true, 100, 100, false, 370, 100);
    EXPECT_EQ(Count(kinds, 9), 1);
    EXPECT_EQ(MapReal(MapOf(9), "relativescale"), 1);
}

TEST_F(Gestures, TurningTenDegreesStartsARotationAndFourDoesNot) {
    EXPECT_EQ(RotateStarts(4), 0);
    Frame(false, 0, 0, false, 0, 0);
    Frame(false, 0, 0, false, 0, 0);
    EXPECT_EQ(RotateStarts(10), 1);
}

TEST_F(Gestures, AMapTheGameDestroyedAndWhoseSlotWasReusedSurvivesTheNextStep) {
    Frame(true, 100, 100);
    Frame(false, 100, 100);
    const int map = MapOf(0);
    ASSERT_GE(map, 0);
    DS_MapTable().Destroy(map);
    const int mine = DSMap_Create();
    ASSERT_EQ(mine, map);  // the game's own map took the freed slot
    Frame(false, 100, 100);
    EXPECT_NE(DS_MapTable().Get(mine), nullptr);
    DS_MapTable().Destroy(mine);
}

TEST_F(Gestures, NothingHappensWithoutTheVersionTwoFeatures) {
    Header().version2 = false;
    Frame(true, 100, 100);
    EXPECT_EQ(Frame(false, 100, 100), Kinds{});
    EXPECT_TRUE(Gesture_Touches().empty());
}

}  // namespace
