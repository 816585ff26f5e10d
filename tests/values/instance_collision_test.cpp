// Bounding boxes and the per-instance collision tests, on sprites described
// by a small table installed in the values' resources host.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "fake_world.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "values/oriented_box.h"

namespace {

std::map<int32_t, SpriteCollisionInfo> g_Sprites;

bool SpriteInfo(int32_t sprite, SpriteCollisionInfo* info) {
    auto it = g_Sprites.find(sprite);
    if (it == g_Sprites.end()) return false;
    *info = it->second;
    return true;
}

class InstanceCollision : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        g_Sprites.clear();
        // 16x16 box sprite with its origin at (8, 8); a rotated-rectangle
        // sprite of the same size; a precise one; one with no frames.
        g_Sprites[0] = SpriteCollisionInfo{1, 0, 0, 15, 15, 8, 8, 0};
        g_Sprites[1] = SpriteCollisionInfo{1, 0, 0, 15, 15, 8, 8, 2};
        g_Sprites[2] = SpriteCollisionInfo{2, 0, 0, 15, 15, 0, 0, 1};
        g_Sprites[3] = SpriteCollisionInfo{0, 0, 0, 15, 15, 0, 0, 0};
        Values_ResourcesHost().spriteCollisionInfo = SpriteInfo;
        Values_ResourcesHost().collisionTruncates = nullptr;
        fake::AddObject(0, "obj");
    }
    void TearDown() override {
        Values_ResourcesHost().spriteCollisionInfo = nullptr;
        fake::Reset();
    }
    // An instance not in any room list.
    std::unique_ptr<CInstance> Make(float x, float y, int32_t sprite) {
        auto inst = std::make_unique<CInstance>(x, y, 100001 + static_cast<int32_t>(made_++), 0, false);
        inst->i_spriteindex = sprite;
        inst->m_instFlags |= INSTANCE_BBOX_DIRTY;
        return inst;
    }
    int made_ = 0;
};

TEST_F(InstanceCollision, BoxFollowsOriginScaleAndMirror) {
    auto a = Make(100, 50, 0);
    a->ComputeBoundingBox(false);
    EXPECT_EQ(a->i_bbox[0], 92);
    EXPECT_EQ(a->i_bbox[1], 42);
    EXPECT_EQ(a->i_bbox[2], 107);
    EXPECT_EQ(a->i_bbox[3], 57);
    EXPECT_EQ(a->m_instFlags & INSTANCE_BBOX_DIRTY, 0u);

    // Mirrored: the box is the mirror image and left <= right still holds.
    a->i_imagescalex = -1;
    a->ComputeBoundingBox(false);
    EXPECT_LE(a->i_bbox[0], a->i_bbox[2]);
    EXPECT_EQ(a->i_bbox[0], 92);
    EXPECT_EQ(a->i_bbox[2], 107);

    // Rotated by 90 degrees a square keeps its extent.
    a->i_imagescalex = 1;
    a->i_imageangle = 90;
    a->ComputeBoundingBox(false);
    EXPECT_EQ(a->i_bbox[2] - a->i_bbox[0], 15);
    EXPECT_EQ(a->i_bbox[3] - a->i_bbox[1], 15);
}

TEST_F(InstanceCollision, BoxRoundsOrTruncatesByOption) {
    auto a = Make(10.6f, 0, 2);  // origin 0: left = 10.6 rounded or truncated
    a->ComputeBoundingBox(false);
    EXPECT_EQ(a->i_bbox[0], 11);
    Values_ResourcesHost().collisionTruncates = [] { return true; };
    a->ComputeBoundingBox(false);
    EXPECT_EQ(a->i_bbox[0], 10);
    EXPECT_NE(a->m_instFlags & INSTANCE_PRECISE, 0u);
}

// A game file can place an instance, or give a sprite box, far outside the
// integer range: the box saturates at the lowest integer, as the conversion
// instruction does, with no undefined arithmetic on the way.
TEST_F(InstanceCollision, BoxOfOutOfRangeValuesSaturates) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    g_Sprites[4] = SpriteCollisionInfo{1, kMin, kMin, kMax, kMax, kMax, kMin, 0};
    struct Case {
        float x, y;
        int32_t sprite;
        float angle;
    };
    for (const Case& c :
         {Case{2147483647.0f, 0, -1, 0}, Case{0, -3e9f, -1, 0}, Case{2147483647.0f, 2147483647.0f, 0, 0},
          Case{0, 0, 4, 0}, Case{0, 0, 4, 30}, Case{1e10f, 1e10f, 1, 45}}) {
        auto a = Make(c.x, c.y, c.sprite);
        a->i_imageangle = c.angle;
        a->ComputeBoundingBox(false);
        EXPECT_LE(a->i_bbox[0], a->i_bbox[2]) << c.x << "," << c.y << " sprite " << c.sprite;
    }
    auto far = Make(3e9f, 0, -1);
    far->ComputeBoundingBox(false);
    EXPECT_EQ(far->i_bbox[0], kMin);
}

TEST_F(InstanceCollision, NoSpriteGivesOnePixelBoxAndNeverCollides) {
    auto a = Make(12.7f, -3.9f, -1);
    auto b = Make(12.7f, -3.9f, 0);
    a->ComputeBoundingBox(false);
    EXPECT_EQ(a->i_bbox[0], 12);
    EXPECT_EQ(a->i_bbox[2], 12);
    EXPECT_EQ(a->i_bbox[1], -3);
    EXPECT_EQ(a->i_bbox[3], -3);
    EXPECT_FALSE(a->CollisionPoint(12.7f, -3.9f, false));
    EXPECT_FALSE(a->CollisionInstance(b.get(), false));
    EXPECT_FALSE(b->CollisionInstance(a.get(), false));
    auto empty = Make(0, 0, 3);  // a sprite without frames
    EXPECT_FALSE(empty->CollisionPoint(0, 0, false));
}

TEST_F(InstanceCollision, PointEdgesAreInclusiveOfRightOnly) {
    auto a = Make(8, 8, 0);  // box 0..15
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{0, 0, true},      {15.9f, 15.9f, true}, {16, 8, false},
                 {-0.5f, 8, false}, {8, 16, false},       {8, -0.1f, false}};
    for (const Case& c : cases) EXPECT_EQ(a->CollisionPoint(c.x, c.y, false), c.hit) << c.x << "," << c.y;
    a->m_instFlags |= INSTANCE_DESTROYED;
    EXPECT_FALSE(a->CollisionPoint(8, 8, false));
}

TEST_F(InstanceCollision, RectangleEllipseAndLine) {
    auto a = Make(8, 8, 0);                                     // box 0..15
    EXPECT_TRUE(a->CollisionRectangle(30, 30, 15, 15, false));  // corners right-to-left
    EXPECT_FALSE(a->CollisionRectangle(30, 30, 16, 16, false));
    // The ellipse inscribed in (14, 14)-(40, 40) misses the box corner (15, 15).
    EXPECT_FALSE(a->CollisionEllipse(14, 14, 40, 40, false));
    EXPECT_TRUE(a->CollisionEllipse(-10, 4, 30, 10, false));
    // A zero-height ellipse is tested as a rectangle.
    EXPECT_TRUE(a->CollisionEllipse(-5, 3, 5, 3, false));
    EXPECT_TRUE(a->CollisionLine(-10, 8, 40, 8, false));
    EXPECT_FALSE(a->CollisionLine(20, 0, 40, 10, false));     // entirely to the right
    EXPECT_FALSE(a->CollisionLine(-40, -30, 40, 10, false));  // above after clipping
    EXPECT_TRUE(a->CollisionLine(20, 0, -4, 20, false));      // end points given right-to-left
}

TEST_F(InstanceCollision, InstancesSharingOneRowCollide) {
    auto a = Make(8, 8, 0);   // rows 0..15
    auto b = Make(8, 23, 0);  // rows 15..30
    auto c = Make(8, 24, 0);  // rows 16..31
    EXPECT_TRUE(a->CollisionInstance(b.get(), false));
    EXPECT_TRUE(b->CollisionInstance(a.get(), true));
    EXPECT_FALSE(a->CollisionInstance(c.get(), false));
    EXPECT_FALSE(a->CollisionInstance(a.get(), false));
}

TEST_F(InstanceCollision, RotatedRectangleTestsTheTurnedBox) {
    auto r = Make(100, 100, 1);
    r->i_imageangle = 45;
    r->m_instFlags |= INSTANCE_BBOX_DIRTY;
    // The box of the turned square spans about +-11 pixels; its corner
    // region lies outside the diamond.
    EXPECT_TRUE(r->CollisionPoint(100, 100, false));
    EXPECT_FALSE(r->CollisionPoint(r->i_bbox[0] + 0.5f, r->i_bbox[1] + 0.5f, false));
    auto corner = Make(r->i_bbox[0] - 6, r->i_bbox[1] - 6, 0);  // overlaps only the box corner
    EXPECT_FALSE(r->CollisionInstance(corner.get(), false));
    auto centre = Make(100, 100, 0);
    EXPECT_TRUE(r->CollisionInstance(centre.get(), false));
}

TEST(OrientedBox, SeparatingAxes) {
    const OrientedBox a{BoxPoint{0, 0}, BoxPoint{10, 0}, BoxPoint{10, 10}, BoxPoint{0, 10}};
    const OrientedBox touching{BoxPoint{10, 0}, BoxPoint{20, 0}, BoxPoint{20, 10}, BoxPoint{10, 10}};
    const OrientedBox inside{BoxPoint{2, 2}, BoxPoint{4, 2}, BoxPoint{4, 4}, BoxPoint{2, 4}};
    EXPECT_FALSE(OrientedBox_Overlaps(a, touching));  // shared edge: qmin >= pmax separates
    EXPECT_TRUE(OrientedBox_Overlaps(a, inside));
    EXPECT_TRUE(OrientedBox_ContainsPoint(a, BoxPoint{5, 5}));
    EXPECT_FALSE(OrientedBox_ContainsPoint(a, BoxPoint{10, 5}));
    EXPECT_TRUE(OrientedBox_OverlapsSegment(a, BoxPoint{-5, 5}, BoxPoint{15, 6}));
    EXPECT_FALSE(OrientedBox_OverlapsSegment(a, BoxPoint{-5, 20}, BoxPoint{15, 12}));
    EXPECT_TRUE(OrientedBox_OverlapsEllipse(a, BoxPoint{12, 5}, 4, 2));
    EXPECT_FALSE(OrientedBox_OverlapsEllipse(a, BoxPoint{15, 5}, 4, 2));
    EXPECT_TRUE(Rect_ContainsPointInEllipse(0, 0, 10, 10, 5, 0));
    EXPECT_FALSE(Rect_ContainsPointInEllipse(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(Rect_ContainsPointInEllipse(0, 0, 1, 10, 0, 5));  // no inside: no division by zero
}

}  // namespace
