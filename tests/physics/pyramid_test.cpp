// A pyramid bound through the engine (instances, categories, the contact
// records and collision events of every frame) moves exactly as the same
// Box2D world stepped directly: the engine's frame step adds no change of
// its own to the library's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "pyramid_scene.h"

namespace {

// Each body's position when the frame step began.
std::map<const b2Body*, b2Vec2> Positions(b2World& world) {
    std::map<const b2Body*, b2Vec2> out;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) out[b] = b->GetPosition();
    return out;
}

// After a frame step every body, awake or asleep, has its previous position
// from the step's start and its instance where the body puts it.
void ExpectSynced(b2World& world, const std::map<const b2Body*, b2Vec2>& before, int frame) {
    int checked = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        CInstance* inst = Physics_BodyInstance(b);
        CPhysicsObject* obj = Physics_ObjectOf(inst);
        ASSERT_TRUE(inst && obj);
        const b2Vec2 start = before.at(b);
        ASSERT_EQ(obj->previousX, start.x) << "frame " << frame;
        ASSERT_EQ(obj->previousY, start.y) << "frame " << frame;
        const b2Vec2 p = b->GetPosition();
        ASSERT_EQ(inst->i_x, p.x * (1.0f / pyramid::kScale)) << "frame " << frame;
        ASSERT_EQ(inst->i_y, p.y * (1.0f / pyramid::kScale)) << "frame " << frame;
        ASSERT_EQ(inst->i_imageangle, b->GetAngle() * -180.0f / pyramid::kPi) << "frame " << frame;
        ++checked;
    }
    ASSERT_GT(checked, 0);
}

int Sleeping(b2World& world) {
    int n = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) ++n;
    return n;
}

TEST(PhysicsPyramid, EngineWorldEndsAsTheSameWorldSteppedDirectly) {
    {
        const pyramid::Objects objects;
        pyramid::EngineScene engine(objects, 120);
        pyramid::DirectScene direct(120);
        // Long enough for the pyramid to settle and fall asleep, so frames
        // where bodies stop and sleep are checked too.
        constexpr int kFrames = 480;
        for (int frame = 1; frame <= kFrames; ++frame) {
            const auto before = Positions(engine.World());
            engine.Step();
            direct.Step();
            ASSERT_NO_FATAL_FAILURE(ExpectSynced(engine.World(), before, frame));
            if (frame % 40 == 0) {
                ASSERT_TRUE(pyramid::SameState(engine.World(), direct.World())) << "frame " << frame;
            }
        }
        EXPECT_EQ(Sleeping(engine.World()), 120);
        // The boxes stand on the ground and on each other (so the two sides
        // agree on a world where things collide): none has sunk below the
        // ground's top, and the top box is still well above it.
        float highest = 0;
        for (const b2Body* b = engine.World().GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody) continue;
            EXPECT_LT(b->GetPosition().y, 0.0f);
            highest = std::min(highest, b->GetPosition().y);
        }
        EXPECT_LT(highest, -10.0f);
    }
    Object_Reset();
    Values_PhysicsHost() = ValuesPhysicsHost{};
}

// Instances of sleeping bodies that the game moves, turns or destroys are
// answered in the next frame step as an awake body's are: moved and turned
// ones go back to their bodies, a destroyed one's body leaves the world, and
// the pyramid goes on as the direct world does with that body destroyed.
TEST(PhysicsPyramid, SleepingBodiesAnswerTheGamesChanges) {
    {
        const pyramid::Objects objects;
        pyramid::EngineScene engine(objects, 120);
        pyramid::DirectScene direct(120);
        int frame = 0;
        while (Sleeping(engine.World()) < 120 && frame < 1000) {
            engine.Step();
            direct.Step();
            ++frame;
        }
        ASSERT_EQ(Sleeping(engine.World()), 120);
        ASSERT_TRUE(pyramid::SameState(engine.World(), direct.World()));

        // Instance 1 is the bottom-left box (instance 0 the ground).
        CInstance& moved = engine.Instance(1);
        CInstance& turned = engine.Instance(2);
        CInstance& top = engine.Instance(120);
        moved.SetPosition(moved.i_x + 40, moved.i_y - 7);
        turned.SetImageAngle(33);
        top.m_instFlags |= INSTANCE_DESTROYED;
        top.NoteBodyChanged();
        const b2Body* topBody = Physics_ObjectOf(&top)->Body();
        // The direct world loses the same body (the last box made is the
        // first in the list).
        ASSERT_EQ(direct.World().GetBodyList()->GetPosition(), topBody->GetPosition());
        direct.World().DestroyBody(direct.World().GetBodyList());

        const auto before = Positions(engine.World());
        engine.Step();
        direct.Step();
        EXPECT_EQ(Physics_ObjectOf(&top), nullptr);
        for (const b2Body* b = engine.World().GetBodyList(); b; b = b->GetNext()) EXPECT_NE(b, topBody);
        auto after = before;
        after.erase(topBody);
        ASSERT_NO_FATAL_FAILURE(ExpectSynced(engine.World(), after, frame + 1));
        EXPECT_TRUE(pyramid::SameState(engine.World(), direct.World()));
        // Losing a body wakes those it touched, so the pile moves again; the
        // two worlds go on alike.
        EXPECT_LT(Sleeping(engine.World()), 119);
        for (int more = 2; more <= 60; ++more) {
            const auto start = Positions(engine.World());
            engine.Step();
            direct.Step();
            ASSERT_NO_FATAL_FAILURE(ExpectSynced(engine.World(), start, frame + more));
        }
        EXPECT_TRUE(pyramid::SameState(engine.World(), direct.World()));
    }
    Object_Reset();
    Values_PhysicsHost() = ValuesPhysicsHost{};
}

}  // namespace
