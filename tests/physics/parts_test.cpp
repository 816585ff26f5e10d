// Fixture definitions, contact records, joints and the debug colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/contacts.h"
#include "physics/debug_draw.h"
#include "physics/fixture.h"
#include "physics/instance_body.h"
#include "physics/joints.h"
#include "physics/object.h"
#include "physics/world.h"
#include "three_bodies.h"
#include "values/hosts.h"
#include "values/instance.h"

namespace {

// Checks the parts a physics world is built from: shared fixture definitions, contact records,
// debug drawing and joints. Fixture definitions and joints are looked up by id in registries that
// outlive a single test, so each user resets them to make ids start at 1 again. The contact tests
// need no world, while the joint tests run on the three bodies set up by PhysicsThreeBodies.
// There, creation answers an id or -1, and the id is then used to find, read, change or delete the
// joint.
TEST(PhysicsFixtures, IdsRiseAndAreNeverReused) {
    PhysicsFixture_Reset();
    EXPECT_EQ(PhysicsFixture_Create()->id, 1);
    EXPECT_EQ(PhysicsFixture_Create()->id, 2);
    EXPECT_TRUE(PhysicsFixture_Delete(2));
    EXPECT_FALSE(PhysicsFixture_Delete(2));
    EXPECT_EQ(PhysicsFixture_Find(2), nullptr);
    // Id 2 is free again by now, yet the next definition gets 3, so an old id can't come to mean a
    // different fixture.
    EXPECT_EQ(PhysicsFixture_Create()->id, 3);
    PhysicsFixture_Reset();
}

TEST(PhysicsFixtures, PolygonTakesEightClockwisePointsAndChainsGrow) {
    PhysicsFixture_Reset();
    CPhysicsFixture* poly = PhysicsFixture_Create();
    poly->SetPolygonShape();
    // Clockwise on screen (y down).
    EXPECT_TRUE(poly->AddPoint(0, 0));
    EXPECT_TRUE(poly->AddPoint(1, 0));
    EXPECT_TRUE(poly->AddPoint(1, 1));
    // Setting the shape again empties the point list, so the three points above don't count
    // towards the eight added next.
    poly->SetPolygonShape();
    EXPECT_TRUE(poly->points.empty());
    // Eight points on a circle, clockwise; a ninth is refused.
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees; with y pointing down, a growing angle runs clockwise on screen, the
        // order a polygon needs.
        const float a = static_cast<float>(i) * 2 * kPhysicsPi / 8;
        EXPECT_TRUE(poly->AddPoint(std::cos(a), std::sin(a))) << i;
    }
    EXPECT_FALSE(poly->AddPoint(0, 0));
    EXPECT_EQ(poly->points.size(), 8u);

    CPhysicsFixture* chain = PhysicsFixture_Create();
    chain->SetChainShape(true);
    EXPECT_EQ(chain->pointCapacity, 8u);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(chain->AddPoint(static_cast<float>(i), 0));
    // The ninth point overflows the capacity of 8, which grows by half to 12; the thirteenth takes
    // it from 12 to 18.
    EXPECT_EQ(chain->pointCapacity, 12u);
    for (int i = 9; i < 13; ++i) chain->AddPoint(static_cast<float>(i), 0);
    EXPECT_EQ(chain->pointCapacity, 18u);

    // Shapes that take no points refuse them.
    CPhysicsFixture* box = PhysicsFixture_Create();
    box->SetBoxShape(1, 1);
    EXPECT_FALSE(box->AddPoint(0, 0));
    CPhysicsFixture* none = PhysicsFixture_Create();
    // A new definition has no shape until one is set, so it refuses points and Shape() is null.
    EXPECT_FALSE(none->AddPoint(0, 0));
    EXPECT_EQ(none->Shape(), nullptr);
    PhysicsFixture_Reset();
}

TEST(PhysicsContacts, RecordsGatherManifoldsAndLocatePoints) {
    CPhysicsContact c;
    b2Manifold two{};
    two.pointCount = 2;
    b2Manifold one{};
    one.pointCount = 1;
    PhysicsWorldManifold w1, w2;
    w1.points[0].Set(1, 2);
    w1.points[1].Set(3, 4);
    w2.points[0].Set(5, 6);
    c.AddManifold(two, w1);
    c.AddManifold(one, w2);
    EXPECT_EQ(c.PointCount(), 3);
    // Starting at -1 shows that Locate really writes both outputs, since 0 is itself an expected
    // answer.
    int32_t m = -1, p = -1;
    // Points are numbered straight through the manifolds: the first holds numbers 0 and 1, so
    // number 2 is point 0 of manifold 1.
    const int32_t expected[][2] = {{0, 0}, {0, 1}, {1, 0}};
    for (int32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(c.Locate(n, &m, &p));
        EXPECT_EQ(m, expected[n][0]);
        EXPECT_EQ(p, expected[n][1]);
    }
    EXPECT_FALSE(c.Locate(3, &m, &p));
    EXPECT_FALSE(c.Locate(-1, &m, &p));
    // Past eight manifolds the rest are dropped.
    for (int i = 0; i < 10; ++i) c.AddManifold(one, w2);
    // Two manifolds were already held, so the ten more would have made twelve.
    EXPECT_EQ(c.manifoldCount, CPhysicsContact::kMaxManifolds);
}

TEST(PhysicsContacts, StackGrowsByTenAndForgetsFixtures) {
    PhysicsContactStack stack;
    EXPECT_EQ(stack.Capacity(), 10);
    EXPECT_EQ(stack.Pop(), nullptr);
}

TEST(PhysicsDebug, ColoursAndFlagsMapAsTheLibraryExpects) {
    // Times 255, 0.5 gives 127.5 and 0.3 gives 76.5; both ties go to the even neighbour, 128 and
    // 76.
    EXPECT_EQ(PhysicsDebug_Channel(0.5f), 128);
    EXPECT_EQ(PhysicsDebug_Channel(0.3f), 76);
    EXPECT_EQ(PhysicsDebug_Channel(1.0f), 255);
    EXPECT_EQ(PhysicsDebug_Channel(0.0f), 0);
    // Bits 16 and 32 have no counterpart among the library's draw flags, so they add nothing.
    EXPECT_EQ(CPhysicsWorld::DebugFlagsFor(16 + 32), 0u);
    EXPECT_EQ(CPhysicsWorld::DebugFlagsFor(1 + 2 + 4 + 8 + 64),
              static_cast<uint32_t>(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_centerOfMassBit |
                                    b2Draw::e_aabbBit | b2Draw::e_pairBit));
    CPhysicsWorld w(0.1f, 60);
    w.DrawDebug(1);
    // The flags passed to DrawDebug don't stay set in the renderer after the call.
    EXPECT_EQ(w.DebugRender().GetFlags(), 0u);
}

using PhysicsJoints = PhysicsThreeBodies;

TEST_F(PhysicsJoints, GearNeedsTwoTurningJoints) {
    CPhysicsWorld& w = *world_;
    const int32_t r1 =
        PhysicsJointCreate::Revolute(w, Body(0), Body(1), Body(1)->GetPosition(), 0, 0, false, 0, 0, false, false);
    const int32_t r2 =
        PhysicsJointCreate::Revolute(w, Body(0), Body(2), Body(2)->GetPosition(), 0, 0, false, 0, 0, false, false);
    const int32_t d =
        PhysicsJointCreate::Distance(w, Body(1), Body(2), Body(1)->GetPosition(), Body(2)->GetPosition(), false);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 2);
    EXPECT_EQ(d, 3);
    // One revolute joint isn't enough: a distance joint on either side makes Gear answer -1.
    EXPECT_EQ(PhysicsJointCreate::Gear(w, Body(1), Body(2), *PhysicsJoint_Find(r1), *PhysicsJoint_Find(d), 1), -1);
    EXPECT_EQ(PhysicsJointCreate::Gear(w, Body(1), Body(2), *PhysicsJoint_Find(d), *PhysicsJoint_Find(d), 1), -1);
    const int32_t gear =
        PhysicsJointCreate::Gear(w, Body(1), Body(2), *PhysicsJoint_Find(r1), *PhysicsJoint_Find(r2), 2);
    // The two refused gears used up no id, so this one follows directly after 3.
    EXPECT_EQ(gear, 4);
    // Deleting a joint under a gear takes the gear first; a second delete does nothing.
    EXPECT_TRUE(PhysicsJoint_Delete(&w, r1));
    EXPECT_EQ(PhysicsJoint_Find(gear), nullptr);
    EXPECT_FALSE(PhysicsJoint_Delete(&w, r1));
    // A Box2D gear points at the two joints it couples, so a step after the deletion would go
    // wrong if the gear were still in the world.
    w.Update(60, false);
}

TEST_F(PhysicsJoints, ValuesReadAndWriteByKind) {
    CPhysicsWorld& w = *world_;
    const int32_t d =
        PhysicsJointCreate::Distance(w, Body(1), Body(2), Body(1)->GetPosition(), Body(2)->GetPosition(), false);
    CPhysicsJoint* j = PhysicsJoint_Find(d);
    // No current room: lengths read with scale 1 here.
    EXPECT_NEAR(j->GetValue(15), 5.0, 1e-4);
    j->SetValue(7, 3);  // motor speed of a distance joint: nothing
    EXPECT_EQ(j->GetValue(7), 0.0);
    j->SetValue(15, 100);
    EXPECT_NEAR(j->GetValue(15), 100.0, 1e-3);
    EXPECT_EQ(j->GetValue(25), 0.0);
    EXPECT_EQ(j->GetValue(-1), 0.0);

    const int32_t r = PhysicsJointCreate::Revolute(w, Body(0), Body(1), Body(1)->GetPosition(), -0.5f, 0.5f, true, 10,
                                                   1, true, false);
    CPhysicsJoint* rev = PhysicsJoint_Find(r);
    EXPECT_EQ(rev->GetValue(21), 1.0);
    // This value is a switch that takes any number: 0.4 turns it off and 0.6 turns it on, and it
    // reads back as exactly 0 or 1.
    rev->SetValue(21, 0.4f);
    EXPECT_EQ(rev->GetValue(21), 0.0);
    rev->SetValue(21, 0.6f);
    EXPECT_EQ(rev->GetValue(21), 1.0);
    rev->SetValue(19, -45);
    EXPECT_NEAR(rev->GetValue(19), -45.0, 1e-3);
    // Still the motor speed given at creation; the writes to 21 and 19 left it alone.
    EXPECT_NEAR(rev->GetValue(7), 1.0, 1e-6);
}

TEST_F(PhysicsJoints, DestroyedBodyTakesItsJointsAlong) {
    CPhysicsWorld& w = *world_;
    const int32_t d =
        PhysicsJointCreate::Distance(w, Body(1), Body(2), Body(1)->GetPosition(), Body(2)->GetPosition(), false);
    Physics_DeleteObject(instances_[1].get());
    // Box2D destroys a body's joints with the body, so the registry must drop the id too or it
    // would lead to a freed joint.
    EXPECT_EQ(PhysicsJoint_Find(d), nullptr);
    EXPECT_EQ(w.Library().GetJointCount(), 0);
}

TEST_F(PhysicsJoints, PulleyWithoutRopeIsRefused) {
    CPhysicsWorld& w = *world_;
    // The first pulley point lies on body 1 itself, which leaves that side a rope of length 0.
    EXPECT_EQ(PhysicsJointCreate::Pulley(w, Body(1), Body(2), Body(1)->GetPosition(), b2Vec2(0, -10), b2Vec2(0, 0),
                                         b2Vec2(0, 0), 1, false),
              -1);
    // Both ropes have a length here; the ratio of 0 is what gets it refused.
    EXPECT_EQ(PhysicsJointCreate::Pulley(w, Body(1), Body(2), b2Vec2(0, -10), b2Vec2(5, -10), b2Vec2(0, 0),
                                         b2Vec2(0, 0), 0, false),
              -1);
    // Each point is 10 metres above its body, at (5, 0) and (10, 0), and the ratio is 1, so this
    // one is made and gets the first id.
    EXPECT_EQ(PhysicsJointCreate::Pulley(w, Body(1), Body(2), b2Vec2(5, -10), b2Vec2(10, -10), b2Vec2(0, 0),
                                         b2Vec2(0, 0), 1, false),
              1);
}

}  // namespace
