// Values the physics library asserts on are refused with its condition text
// before the call, and an assertion the checks miss is reported by the hook
// and ends only the operation, not the program.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/physics.h"
#include "three_bodies.h"
#include "vm/errors.h"

namespace {

// One list shared by the output hook, the fixture and the tests. It lasts for the whole program,
// so it has to be emptied before each stretch of output that is to be judged.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Matches a part of a line, so a condition is found whatever text the report puts around it. False
// when nothing was written.
bool Reported(const std::string& text) {
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class PhysicsLibraryChecks : public PhysicsThreeBodies {
  protected:
    void SetUp() override {
        // The hook is in place before the handler and the bodies, so nothing they write escapes
        // the list.
        Error_Hooks().writeOutput = [](const char* line) { Lines().push_back(line); };
        Physics_InstallAssertHandler();
        // Drops what installing the handler wrote. Lines written while the base class sets up its
        // bodies stay, and ShutDownForgetsTheHandler relies on there being none.
        Lines().clear();
        PhysicsThreeBodies::SetUp();
    }
    void TearDown() override {
        // The bodies go while the hook still collects. Resetting the hooks afterwards keeps later
        // tests from writing into this list.
        PhysicsThreeBodies::TearDown();
        Error_Hooks() = ErrorHooks{};
    }
};

TEST_F(PhysicsLibraryChecks, RefusedValuesAreReportedWithTheLibraryCondition) {
    CPhysicsWorld& w = *world_;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Maximum force 1 and maximum torque 2: the friction cases below read these back to show that
    // a refused value changed nothing.
    const int32_t friction = PhysicsJointCreate::Friction(w, Body(0), Body(1), Body(1)->GetPosition(), 1, 2, false);
    // Limits 0 to 1, switched on. The NaN case expects the lower one to be 0 still.
    const int32_t revolute =
        PhysicsJointCreate::Revolute(w, Body(0), Body(1), Body(1)->GetPosition(), 0, 1, true, 0, 0, false, false);
    // The cases dereference what these ids find, so the test stops here if either joint was not
    // made.
    ASSERT_GT(friction, 0);
    ASSERT_GT(revolute, 0);
    struct Case {
        const char* what;
        // Held as a function so the operation runs inside the loop, after the list is emptied, and
        // not while the table is built.
        std::function<bool()> refused;  // true when the operation did not happen
        const char* condition;
    } cases[] = {
        {"distance joint over one body",
         [&] { return PhysicsJointCreate::Distance(w, Body(1), Body(1), b2Vec2(0, 0), b2Vec2(1, 0), false) == -1; },
         "def->bodyA != def->bodyB"},
        {"revolute joint over one body",
         [&] {
             return PhysicsJointCreate::Revolute(w, Body(2), Body(2), b2Vec2(0, 0), 0, 0, false, 0, 0, false, false) ==
                    -1;
         },
         "def->bodyA != def->bodyB"},
        {"gear over one body",
         [&] {
             // A sound joint of its own, so the gear's two equal bodies are the only thing to
             // refuse.
             const int32_t r2 = PhysicsJointCreate::Revolute(w, Body(0), Body(2), Body(2)->GetPosition(), 0, 0, false,
                                                             0, 0, false, false);
             return PhysicsJointCreate::Gear(w, Body(1), Body(1), *PhysicsJoint_Find(revolute), *PhysicsJoint_Find(r2),
                                             1) == -1;
         },
         "def->bodyA != def->bodyB"},
        {"gear whose joint ends on a static body",
         [&] {
             // Box2D's gear takes the second body of each joint it couples. Naming Body(0) second
             // here, the reverse of `revolute`, puts the static body where a dynamic one is
             // required.
             const int32_t back = PhysicsJointCreate::Revolute(w, Body(1), Body(0), Body(1)->GetPosition(), 0, 0, false,
                                                               0, 0, false, false);
             return PhysicsJointCreate::Gear(w, Body(1), Body(2), *PhysicsJoint_Find(back),
                                             *PhysicsJoint_Find(revolute), 1) == -1;
         },
         "m_bodyA->m_type == b2_dynamicBody"},
        {"inertia below mass times the offset squared",
         [&] {
             const float before = Body(1)->GetMass();
             // Box2D subtracts mass times the squared centre offset from the inertia, and the rest
             // must be positive. With mass 1 and inertia 0.5, any offset over about 0.71 m leaves
             // it negative.
             Object(1)->SetMassData(1, 10, 0, 0.5f);
             return Body(1)->GetMass() == before;
         },
         "m_I > 0.0f"},
        {"friction torque below 0",
         [&] {
             PhysicsJoint_Find(friction)->SetValue(23, -1);
             return PhysicsJoint_Find(friction)->GetValue(23) == 2.0;
         },
         "b2IsValid(torque) && torque >= 0.0f"},
        {"friction force below 0",
         [&] {
             PhysicsJoint_Find(friction)->SetValue(24, -5);
             return PhysicsJoint_Find(friction)->GetValue(24) == 1.0;
         },
         "b2IsValid(force) && force >= 0.0f"},
        {"revolute limit NaN",
         [&] {
             // Every ordered comparison with NaN is false, so `lower <= upper` fails. Had the NaN
             // been stored, the comparison with 0 would fail too.
             PhysicsJoint_Find(revolute)->SetValue(19, nan);
             return PhysicsJoint_Find(revolute)->GetValue(19) == 0.0;
         },
         "lower <= upper"},
        {"prismatic limits NaN",
         [&] {
             // Equal limits would pass, but NaN is not even `<=` itself.
             return PhysicsJointCreate::Prismatic(w, Body(0), Body(2), b2Vec2(0, 0), b2Vec2(1, 0), nan, nan, true, 0, 0,
                                                  false, false) == -1;
         },
         "m_lowerTranslation <= m_upperTranslation"},
        {"pulley ratio NaN",
         [&] {
             return PhysicsJointCreate::Pulley(w, Body(1), Body(2), b2Vec2(5, -10), b2Vec2(10, -10), b2Vec2(0, 0),
                                               b2Vec2(0, 0), nan, false) == -1;
         },
         "ratio > b2_epsilon"},
        {"density below 0",
         [&] {
             Object(1)->SetDensity(0, -1);
             return Object(1)->GetDensity(0) == 1.0f;
         },
         "b2IsValid(density) && density >= 0.0f"},
        {"negative damping of a new body",
         [&] {
             auto inst = std::make_unique<CInstance>(0.0f, 0.0f, 100010, -1, false);
             CPhysicsFixture* f = PhysicsFixture_Create();
             f->SetCircleShape(1);
             f->linearDamping = -1;
             // Two things must hold: the call reports failure, and no physics object stays
             // attached to the instance.
             const bool refused = w.BindFixture(*f, inst.get(), 0, 0) == -1 && !Physics_ObjectOf(inst.get());
             return refused;
         },
         "b2IsValid(bd->linearDamping) && bd->linearDamping >= 0.0f"},
        {"box of NaN size",
         [&] {
             auto inst = std::make_unique<CInstance>(0.0f, 0.0f, 100011, -1, false);
             CPhysicsFixture* f = PhysicsFixture_Create();
             f->SetBoxShape(nan, 1);
             f->density = 1;
             return w.BindFixture(*f, inst.get(), 0, 0) == -1;
         },
         "b2IsValid(value)"},
        {"edge of no length",
         [&] {
             auto inst = std::make_unique<CInstance>(0.0f, 0.0f, 100012, -1, false);
             CPhysicsFixture* f = PhysicsFixture_Create();
             // Both ends are at (1, 1), so the squared length is 0.
             f->SetEdgeShape(1, 1, 1, 1);
             return w.BindFixture(*f, inst.get(), 0, 0) == -1;
         },
         "den > 0.0f"},
    };
    for (const Case& c : cases) {
        // Without this, a report from an earlier case with the same condition, such as the three
        // `def->bodyA != def->bodyB` ones, would satisfy a later case that reported nothing.
        Lines().clear();
        EXPECT_TRUE(c.refused()) << c.what;
        // The last line is shown to help with a failure; back() on an empty list is undefined,
        // hence the test for empty.
        EXPECT_TRUE(Reported(c.condition)) << c.what << ": " << (Lines().empty() ? "" : Lines().back());
    }
    // Every refusal left the world usable: a new body falls.
    auto faller = std::make_unique<CInstance>(500.0f, 0.0f, 100020, -1, false);
    CPhysicsFixture* f = PhysicsFixture_Create();
    f->SetCircleShape(1);
    f->density = 1;
    ASSERT_EQ(w.BindFixture(*f, faller.get(), 0, 0), 0);
    // y grows downwards, so after ten steps a body that started at 0 and fell has a positive y.
    for (int i = 0; i < 10; ++i) w.Update(60, false);
    EXPECT_GT(Physics_ObjectOf(faller.get())->Body()->GetPosition().y, 0.0f);
}

TEST_F(PhysicsLibraryChecks, MissedAssertionIsReportedAndEndsOnlyTheOperation) {
    const int32_t id = PhysicsJointCreate::Friction(*world_, Body(0), Body(1), Body(1)->GetPosition(), 1, 2, false);
    auto* joint = static_cast<b2FrictionJoint*>(PhysicsJoint_Find(id)->joint);
    // Straight to the library, past the engine's own check.
    EXPECT_FALSE(Physics_Guarded([&] { joint->SetMaxForce(-1); }));
    EXPECT_TRUE(Reported("b2IsValid(force) && force >= 0.0f"));
    // Still the force given at creation: the assertion ended the call before the new value was
    // stored.
    EXPECT_EQ(joint->GetMaxForce(), 1.0f);
    // The same joint then takes a valid force, so the aborted call left both it and the guard
    // working.
    EXPECT_TRUE(Physics_Guarded([&] { joint->SetMaxForce(3); }));
    EXPECT_EQ(joint->GetMaxForce(), 3.0f);
}

// The handler is the debug-mode run's: after shut-down forgets it, a relaunch
// not in debug mode refuses the same input without a report.
TEST_F(PhysicsLibraryChecks, ShutDownForgetsTheHandler) {
    // Set to something first, so that the empty context below proves it was cleared and not just
    // never filled.
    Physics_SetAssertContext("in the last run");
    Physics_ForgetAssertHandler();
    EXPECT_FALSE(Physics_AssertHandlerInstalled());
    EXPECT_STREQ(Physics_AssertContext(), "");
    const int32_t id = PhysicsJointCreate::Friction(*world_, Body(0), Body(1), Body(1)->GetPosition(), 1, 2, false);
    // The guard still returns false with the handler forgotten; only the report is gone.
    EXPECT_FALSE(
        Physics_Guarded([&] { static_cast<b2FrictionJoint*>(PhysicsJoint_Find(id)->joint)->SetMaxForce(-1); }));
    // The output hook from SetUp is still in place, so an empty list means nothing was reported,
    // not that the output went elsewhere.
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
