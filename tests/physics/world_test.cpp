// The physics world against known Box2D results: free fall, substeps, the
// paused and speedless frames, bodies bound at an offset, and the contacts
// of a resting body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/fixture.h"
#include "physics/instance_body.h"
#include "values/hosts.h"
#include "physics/joints.h"
#include "physics/object.h"
#include "physics/physics_host.h"
#include "physics/world.h"
#include "values/instance.h"

namespace {

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Instances give their bodies back as the program's wiring has them do.
        Values_PhysicsHost().destroyInstanceBody = Physics_DestroyInstanceBody;
        PhysicsFixture_Reset();
        PhysicsJoint_Reset();
    }
    void TearDown() override {
        instances_.clear();
        PhysicsFixture_Reset();
        PhysicsJoint_Reset();
        Values_PhysicsHost() = ValuesPhysicsHost{};
    }

    // An instance at (x, y) with a box fixture of the given half size in pixels.
    CInstance* Box(CPhysicsWorld& w, float x, float y, float halfW, float halfH, float density) {
        auto inst = std::make_unique<CInstance>(x, y, 100001 + static_cast<int32_t>(instances_.size()), -1, false);
        CPhysicsFixture* f = PhysicsFixture_Create();
        f->SetBoxShape(halfW * w.scale, halfH * w.scale);
        f->density = density;
        EXPECT_EQ(w.BindFixture(*f, inst.get(), 0, 0), 0);
        instances_.push_back(std::move(inst));
        return instances_.back().get();
    }

    std::vector<std::unique_ptr<CInstance>> instances_;
};

TEST_F(PhysicsWorldTest, FreeFallFollowsSemiImplicitEulerSteps) {
    CPhysicsWorld w(0.1f, 60);
    CInstance* inst = Box(w, 100, 0, 8, 8, 1);
    for (int i = 0; i < 60; ++i) w.Update(60, false);
    // v_n = n g dt, y_n = g dt^2 n (n + 1) / 2: 5.0833 m after one second.
    const b2Body* body = Physics_ObjectOf(inst)->Body();
    EXPECT_NEAR(body->GetPosition().y, 10.0 / 3600.0 * 60 * 61 / 2, 1e-3);
    EXPECT_NEAR(body->GetLinearVelocity().y, 10.0, 1e-4);
    // The instance follows the body in pixels.
    EXPECT_NEAR(inst->i_y, body->GetPosition().y / 0.1f, 1e-2);
    EXPECT_FLOAT_EQ(inst->i_x, 100.0f);
}

TEST_F(PhysicsWorldTest, SubstepsSplitTheFrameByUpdateSpeedOverRoomSpeed) {
    struct Case {
        int updateSpeed, roomSpeed;
        double velocity;  // after one frame under gravity 10
    } cases[] = {
        {60, 60, 10.0 / 60},               // one step of 1/60
        {60, 30, 20.0 / 60},               // two steps of 1/60
        {60, 45, 10.0 / 60 + 10.0 / 180},  // 1/60 and then 1/180
        {30, 60, 10.0 / 60},               // steps = 0.5: one step of half of 1/30
        {60, 0, 0},                        // no room speed: nothing at all
    };
    for (const Case& c : cases) {
        CPhysicsWorld w(0.1f, c.updateSpeed);
        CInstance* inst = Box(w, 0, 0, 8, 8, 1);
        w.Update(c.roomSpeed, false);
        EXPECT_NEAR(Physics_ObjectOf(inst)->Body()->GetLinearVelocity().y, c.velocity, 1e-5)
            << c.updateSpeed << " in " << c.roomSpeed;
        instances_.clear();
    }
}

TEST_F(PhysicsWorldTest, PausedWorldKeepsBodiesWhereTheyAre) {
    CPhysicsWorld w(0.1f, 60);
    CInstance* inst = Box(w, 0, 0, 8, 8, 1);
    w.paused = true;
    w.Update(60, false);
    EXPECT_EQ(Physics_ObjectOf(inst)->Body()->GetLinearVelocity().y, 0.0f);
    EXPECT_EQ(inst->i_y, 0.0f);
}

TEST_F(PhysicsWorldTest, BindingAtAnOffsetTurnsWithTheInstance) {
    CPhysicsWorld w(0.1f, 60);
    w.SetGravity(0, 0);
    auto inst = std::make_unique<CInstance>(100.0f, 50.0f, 100001, -1, false);
    inst->SetImageAngle(90);
    CPhysicsFixture* f = PhysicsFixture_Create();
    f->SetCircleShape(1);
    f->density = 1;
    ASSERT_EQ(w.BindFixture(*f, inst.get(), 10, 0), 0);
    const b2Body* body = Physics_ObjectOf(inst.get())->Body();
    EXPECT_NEAR(body->GetAngle(), -kPhysicsPi / 2, 1e-6);
    EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-5);
    EXPECT_NEAR(body->GetPosition().y, 6.0f, 1e-5);
    // After a step the instance sits at body / scale + the offset turned by the body.
    w.Update(60, false);
    EXPECT_NEAR(inst->i_x, 100.0f, 1e-3);
    EXPECT_NEAR(inst->i_y, 50.0f, 1e-3);
    EXPECT_NEAR(inst->i_imageangle, 90.0f, 1e-3);
}

TEST_F(PhysicsWorldTest, BodyTypeIsSetByTheFirstFixtureOnly) {
    CPhysicsWorld w(0.1f, 60);
    CInstance* inst = Box(w, 0, 0, 8, 8, 0);
    CPhysicsObject* obj = Physics_ObjectOf(inst);
    EXPECT_EQ(obj->Body()->GetType(), b2_staticBody);
    CPhysicsFixture* heavy = PhysicsFixture_Create();
    heavy->SetBoxShape(1, 1);
    heavy->density = 5;
    EXPECT_EQ(w.BindFixture(*heavy, inst, 0, 0), 1);
    EXPECT_EQ(obj->Body()->GetType(), b2_staticBody);
    // A moving static body becomes kinematic.
    obj->SetLinearVelocity(1, 0);
    EXPECT_EQ(obj->Body()->GetType(), b2_kinematicBody);
    // Removed indices read 0 and are never given out again.
    EXPECT_TRUE(obj->RemoveFixture(0));
    EXPECT_FALSE(obj->RemoveFixture(0));
    EXPECT_EQ(obj->GetDensity(0), 0.0f);
    EXPECT_EQ(obj->GetFriction(0), 0.0f);
    EXPECT_FALSE(obj->RemoveFixture(7));
}

TEST_F(PhysicsWorldTest, ShapelessDefinitionBindsNothing) {
    CPhysicsWorld w(0.1f, 60);
    auto inst = std::make_unique<CInstance>(0.0f, 0.0f, 100001, -1, false);
    CPhysicsFixture* f = PhysicsFixture_Create();
    f->SetChainShape(false);
    f->AddPoint(0, 0);
    // One point cannot make a chain: refused, no body.
    EXPECT_EQ(w.BindFixture(*f, inst.get(), 0, 0), -1);
    EXPECT_EQ(Physics_ObjectOf(inst.get()), nullptr);
}

// A game file or a script can give an instance a non-finite position or
// angle, or a fixture a negative or non-finite damping: the physics library
// would stop the program, so no body is made.
TEST_F(PhysicsWorldTest, InvalidPlacementOrDampingBindsNothing) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        float x, angle, linear, angular;
    };
    for (const Case& c : {Case{nan, 0, 0, 0}, Case{inf, 0, 0, 0}, Case{0, nan, 0, 0}, Case{0, inf, 0, 0},
                          Case{0, 0, -1, 0}, Case{0, 0, 0, nan}, Case{0, 0, inf, 0}}) {
        CPhysicsWorld w(0.1f, 60);
        auto inst = std::make_unique<CInstance>(c.x, 0.0f, 100001, -1, false);
        inst->i_imageangle = c.angle;
        CPhysicsFixture* f = PhysicsFixture_Create();
        f->SetBoxShape(0.8f, 0.8f);
        f->density = 1;
        f->linearDamping = c.linear;
        f->angularDamping = c.angular;
        EXPECT_EQ(w.BindFixture(*f, inst.get(), 0, 0), -1) << c.x << " " << c.angle << " " << c.linear;
        EXPECT_EQ(Physics_ObjectOf(inst.get()), nullptr);
    }
}

TEST_F(PhysicsWorldTest, SetGravityWakesDynamicBodiesUnlessZero) {
    CPhysicsWorld w(0.1f, 60);
    CInstance* inst = Box(w, 0, 0, 8, 8, 1);
    b2Body* body = Physics_ObjectOf(inst)->Body();
    body->SetAwake(false);
    w.SetGravity(0, 0);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(w.Library().GetGravity().y, 0.0f);
    w.SetGravity(0, 5);
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(PhysicsWorldTest, WorldGoingFirstLeavesNoInstancePointingIntoIt) {
    auto w = std::make_unique<CPhysicsWorld>(0.1f, 60);
    CInstance* a = Box(*w, 0, 0, 8, 8, 1);
    CInstance* b = Box(*w, 40, 0, 8, 8, 1);
    const int32_t joint = PhysicsJointCreate::Distance(*w, Physics_ObjectOf(a)->Body(), Physics_ObjectOf(b)->Body(),
                                                       b2Vec2(0, 0), b2Vec2(4, 0), false);
    EXPECT_EQ(joint, 1);
    w.reset();
    EXPECT_EQ(Physics_ObjectOf(a), nullptr);
    EXPECT_EQ(Physics_ObjectOf(b), nullptr);
    EXPECT_EQ(PhysicsJoint_Find(joint), nullptr);
}

TEST_F(PhysicsWorldTest, CloneEmptyKeepsSettingsAndGravityOnly) {
    CPhysicsWorld w(0.25f, 45);
    w.iterations = 4;
    w.SetGravity(3, -2);
    Box(w, 0, 0, 8, 8, 1);
    std::unique_ptr<CPhysicsWorld> copy = CPhysicsWorld::CloneEmpty(w);
    EXPECT_EQ(copy->scale, 0.25f);
    EXPECT_EQ(copy->updateSpeed, 45);
    EXPECT_EQ(copy->iterations, 4);
    EXPECT_EQ(copy->Library().GetGravity().x, 3.0f);
    EXPECT_EQ(copy->Library().GetBodyCount(), 0);
}

}  // namespace
