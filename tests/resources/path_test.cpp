// Paths: the curves they compute, positions along them, their transforms,
// the path table and the PATH chunk reader on good and malformed records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resources/game_file.h"
#include "resources/path.h"

namespace {

// The kind is never set here, so the tests built on this helper rely on a new path being straight.
CPath Straight(std::initializer_list<PathPoint> points, bool closed) {
    CPath p;
    p.SetClosed(closed);
    for (const PathPoint& q : points) p.AddPoint(q.x, q.y, q.speed);
    return p;
}

// Time is the length scaled by 100 / speed: 100 units at speed 100 take 100, and the same 100
// units at speed 50 take 200.
TEST(Path, StraightCurveLengthTimeAndPosition) {
    CPath open = Straight({{0, 0, 100}, {100, 0, 100}}, false);
    ASSERT_EQ(open.Curve().size(), 2u);
    EXPECT_FLOAT_EQ(open.GetLength(), 100);
    EXPECT_FLOAT_EQ(open.GetTime(), 100);
    float x, y, s;
    open.GetPosition(0.5f, &x, &y, &s);
    EXPECT_FLOAT_EQ(x, 50);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(s, 100);
    // Positions outside 0..1 are clamped to the ends.
    EXPECT_FLOAT_EQ(open.GetX(2), 100);
    EXPECT_FLOAT_EQ(open.GetX(-1), 0);

    // Closing adds a third curve point equal to the first, so the way back counts too: 100 out and
    // 100 back give 200.
    CPath closed = Straight({{0, 0, 100}, {100, 0, 100}}, true);
    ASSERT_EQ(closed.Curve().size(), 3u);
    EXPECT_FLOAT_EQ(closed.Curve()[2].x, 0);
    EXPECT_FLOAT_EQ(closed.GetLength(), 200);

    // Half speed doubles the time.
    CPath slow = Straight({{0, 0, 50}, {100, 0, 50}}, false);
    EXPECT_FLOAT_EQ(slow.GetTime(), 200);
}

// With no points a position query still writes all three outputs, with speed 100 rather than 0.
// With one point the position is ignored and that point's own values come back. Neither case may
// divide by the zero length.
TEST(Path, EmptyAndOnePointPathsGiveTheirDefaults) {
    CPath empty;
    float x, y, s;
    empty.GetPosition(0.5f, &x, &y, &s);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(empty.GetLength(), 0);

    CPath one = Straight({{7, 9, 40}}, false);
    one.GetPosition(0.7f, &x, &y, &s);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    EXPECT_EQ(s, 40);
    EXPECT_EQ(one.GetTime(), 0);
}

TEST(Path, SmoothCurveRunsThroughSegmentMidpoints) {
    CPath p;
    p.SetClosed(false);
    p.SetKind(CPath::kSmooth);
    for (const PathPoint& q : {PathPoint{0, 0, 100}, PathPoint{100, 0, 100}, PathPoint{100, 100, 100}})
        p.AddPoint(q.x, q.y, q.speed);
    const std::vector<PathCurvePoint>& c = p.Curve();
    ASSERT_GE(c.size(), 3u);
    EXPECT_FLOAT_EQ(c.front().x, 0);
    EXPECT_FLOAT_EQ(c.front().y, 0);
    EXPECT_FLOAT_EQ(c.back().x, 100);
    EXPECT_FLOAT_EQ(c.back().y, 100);
    // The piece from (50, 0) to (100, 50) around (100, 0): its mid-point
    // (S + 2Q + E) / 4 is on the curve, and every point lies within the
    // piece's hull.
    bool mid = false;
    // The loop leaves out both ends, (0, 0) and (100, 100), which lie outside the rounded piece.
    // The mid-point is x = (50 + 200 + 100) / 4 = 87.5 and y = (0 + 0 + 50) / 4 = 12.5. Both are
    // exact in binary floating point, so == is enough.
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        EXPECT_GE(c[i].x, 50);
        EXPECT_LE(c[i].y, 50);
        mid = mid || (c[i].x == 87.5f && c[i].y == 12.5f);
    }
    EXPECT_TRUE(mid);
    // 17 is the two ends plus 15 = 2^4 - 1 points, the most that halving a piece four levels deep
    // gives.
    EXPECT_LE(c.size(), 17u);

    // The curve was already computed above, so this also checks that a new precision makes it be
    // computed again. At depth 0 only the two end points remain. The reference c must not be used
    // after this change.
    p.SetPrecision(0);
    ASSERT_EQ(p.Curve().size(), 2u);
    EXPECT_FLOAT_EQ(p.Curve()[1].y, 100);
}

TEST(Path, SettersClampAndPointEditsCheckTheirIndex) {
    CPath p = Straight({{0, 0, 100}, {10, 0, 100}, {20, 0, 100}}, false);
    p.SetKind(5);
    EXPECT_EQ(p.GetKind(), CPath::kStraight);
    // Precision is held to 0..8 by the setter, so 12 becomes 8 and -3 becomes 0.
    p.SetPrecision(12);
    EXPECT_EQ(p.GetPrecision(), 8);
    p.SetPrecision(-3);
    EXPECT_EQ(p.GetPrecision(), 0);

    p.InsertPoint(4, 1, 1, 1);  // count + 1: nothing
    EXPECT_EQ(p.GetCount(), 3);
    p.InsertPoint(3, 30, 0, 100);  // count: appends
    EXPECT_EQ(p.GetCount(), 4);
    EXPECT_FLOAT_EQ(p.GetPoint(3).x, 30);
    // With four points the valid indexes are 0..3. An edit at 4 or -1 changes nothing and reports
    // nothing.
    p.ChangePoint(4, 9, 9, 9);
    p.DeletePoint(-1);
    EXPECT_EQ(p.GetCount(), 4);
    // An index out of range reads as a point with speed 1, not the speed 100 that an empty path
    // gives for a position.
    const PathPoint none = p.GetPoint(99);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.speed, 1);
    EXPECT_FLOAT_EQ(p.GetLength(), 30);
}

// The centre is the middle of the bounding box, not the mean of the points: y runs 0..20, so its
// centre is 10, while the mean would be 4. Each step works on the result of the one before, so the
// order of the calls matters to the expected numbers.
TEST(Path, TransformsWorkAboutTheCentre) {
    CPath p = Straight({{0, 0, 100}, {10, 0, 100}, {20, 0, 100}, {30, 0, 100}, {40, 20, 100}}, false);
    p.Reverse();
    EXPECT_FLOAT_EQ(p.GetPoint(0).x, 40);
    EXPECT_FLOAT_EQ(p.GetPoint(2).x, 20);  // the middle stays
    EXPECT_FLOAT_EQ(p.GetPoint(4).x, 0);

    p.Mirror();  // centre x 20: x -> 40 - x
    EXPECT_FLOAT_EQ(p.GetPoint(0).x, 0);
    p.Flip();  // centre y 10: y -> 20 - y
    EXPECT_FLOAT_EQ(p.GetPoint(0).y, 0);
    EXPECT_FLOAT_EQ(p.GetPoint(4).y, 20);
    // Point 0 is at x 0 by now, so doubling its distance from 20 gives 20 + (0 - 20) * 2 = -20.
    p.Rescale(2, 1);  // about x 20
    EXPECT_FLOAT_EQ(p.GetPoint(0).x, -20);
    p.Shift(5, 5);
    EXPECT_FLOAT_EQ(p.GetPoint(0).x, -15);
    EXPECT_FLOAT_EQ(p.GetPoint(0).y, 5);

    // A positive angle turns anticlockwise on screen (y grows downward).
    CPath r = Straight({{0, 0, 100}, {20, 0, 100}}, false);
    // The centre is (10, 0), so point 1 lies 10 to its right and ends 10 above it, at y -10. The
    // tolerance allows for rounding in the sine and cosine.
    r.Rotate(90);
    EXPECT_NEAR(r.GetPoint(1).x, 10, 1e-4);
    EXPECT_NEAR(r.GetPoint(1).y, -10, 1e-4);
}

TEST(Path, AppendAndAssignCopyPoints) {
    CPath a = Straight({{0, 0, 100}}, false);
    CPath b = Straight({{5, 5, 100}, {6, 6, 100}}, true);
    a.Append(&b);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_FALSE(a.GetClosed());
    // Appending a path to itself must copy just the three points it had at the start, or the loop
    // would chase its own growing end.
    a.Append(&a);
    EXPECT_EQ(a.GetCount(), 6);
    // Unlike Append, which left the path open, Assign replaces the points and takes over the
    // closed flag.
    a.Assign(b);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_TRUE(a.GetClosed());
}

// The path table and the adopted file image are global, so each test must leave both empty for the
// next.
class PathTable : public ::testing::Test {
  protected:
    void TearDown() override {
        Path_ClearTable();
        GameFile_Free();
    }
};

TEST_F(PathTable, AddDuplicateAssignDelete) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Path_Add(), i);
    EXPECT_STREQ(Path_GetName(2), "__newpath2");
    Path_Data(0)->AddPoint(1, 2, 100);
    const int32_t copy = Path_Duplicate(0);
    EXPECT_EQ(copy, 3);
    EXPECT_EQ(Path_Data(copy)->GetCount(), 1);
    EXPECT_EQ(Path_FindByName("__newpath3"), 3);
    EXPECT_EQ(Path_Duplicate(99), -1);

    EXPECT_TRUE(Path_Delete(1));
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_STREQ(Path_GetName(1), "<undefined>");
    EXPECT_EQ(Path_FindByName("__newpath1"), -1);
    // This counts occupied slots only: four were made and one deleted. Path_Count in the chunk
    // test below includes empty slots.
    EXPECT_EQ(Path_CountForDebug(), 3);
    // Assigning into an emptied slot gives it a path again.
    EXPECT_TRUE(Path_Assign(1, 0));
    EXPECT_EQ(Path_Data(1)->GetCount(), 1);
    EXPECT_FALSE(Path_Assign(7, 0));

    // The -1 shows that Path_Info really writes the length, which is 0 for a path of one point.
    float length = -1;
    EXPECT_FALSE(Path_Info(42, &length));
    EXPECT_TRUE(Path_Info(0, &length));
    EXPECT_EQ(length, 0);
}

// A PATH chunk at offset 0 of a file image: count, record offsets, records.
std::vector<uint8_t> PathChunk(uint32_t points, uint32_t pointsWritten) {
    // Offsets count from the start of the image. The count and two offsets fill bytes 0..11, so
    // the record starts at 12, its points at 32, and each point takes 12 bytes. Passing different
    // values for points and pointsWritten makes a record whose count disagrees with its data.
    std::vector<uint8_t> f;
    auto u32 = [&](uint32_t v) {
        f.insert(f.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4);
    };
    auto f32 = [&](float v) { f.insert(f.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4); };
    u32(2);   // count
    u32(0);   // slot 0 empty
    u32(12);  // slot 1
    u32(0);   // no name
    u32(0);   // straight
    u32(0);   // open
    u32(4);   // precision
    u32(points);
    for (uint32_t k = 0; k < pointsWritten; ++k) {
        f32(10.0f * static_cast<float>(k));
        f32(0);
        f32(100);
    }
    return f;
}

TEST_F(PathTable, ChunkRecordsLoadAndOverlongOnesAreRefused) {
    std::vector<uint8_t> good = PathChunk(3, 3);
    const uint32_t size = static_cast<uint32_t>(good.size());
    GameFile_Adopt(good);
    LoadError_Clear();
    ASSERT_TRUE(Path_Load(ChunkView{ChunkTag("PATH"), 0, size}));
    EXPECT_EQ(Path_Count(), 2);
    EXPECT_FALSE(Path_Exists(0));
    ASSERT_TRUE(Path_Exists(1));
    EXPECT_EQ(Path_Data(1)->GetCount(), 3);
    EXPECT_FLOAT_EQ(Path_Data(1)->GetLength(), 20);

    // The record claims 1000000 points, or 12000000 bytes, but the image ends after two of them,
    // at byte 56.
    std::vector<uint8_t> cut = PathChunk(1000000, 2);
    const uint32_t cutSize = static_cast<uint32_t>(cut.size());
    GameFile_Adopt(cut);
    LoadError_Clear();
    EXPECT_FALSE(Path_Load(ChunkView{ChunkTag("PATH"), 0, cutSize}));
    EXPECT_TRUE(LoadError_Has());
    LoadError_Clear();
}

TEST_F(PathTable, AStoredPrecisionBeyondTheLargestSubdividesNoDeeper) {
    // Far-apart points with a huge stored depth: the curve stays as small as
    // the deepest settable precision makes it.
    std::vector<uint8_t> f = PathChunk(3, 3);
    const int32_t kind = 1, precision = 60;
    // Counting from the record at 12, byte 16 is the kind and 24 the precision. Below, 32 + 12 is
    // the x of the second point.
    std::memcpy(f.data() + 16, &kind, 4);
    std::memcpy(f.data() + 24, &precision, 4);
    const float far = 1e30f;
    std::memcpy(f.data() + 32 + 12, &far, 4);
    const uint32_t size = static_cast<uint32_t>(f.size());
    GameFile_Adopt(f);
    LoadError_Clear();
    ASSERT_TRUE(Path_Load(ChunkView{ChunkTag("PATH"), 0, size}));
    // The loader keeps the stored 60 as it is, unlike SetPrecision, so the limit has to hold where
    // the curve is computed. Depth 8 gives at most 2^8 - 1 = 255 points besides the two ends.
    EXPECT_EQ(Path_Data(1)->GetPrecision(), 60);
    EXPECT_LE(Path_Data(1)->Curve().size(), 2u + 255u);
}

}  // namespace
