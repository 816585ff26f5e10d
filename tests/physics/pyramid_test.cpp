// A pyramid bound through the engine (instances, categories, the contact
// records and collision events of every frame) moves exactly as the same
// Box2D world stepped directly: the engine's frame step adds no change of
// its own to the library's results.
#include <gtest/gtest.h>

#include <algorithm>

#include "pyramid_scene.h"

namespace {

TEST(PhysicsPyramid, EngineWorldEndsAsTheSameWorldSteppedDirectly) {
    {
        const pyramid::Objects objects;
        pyramid::EngineScene engine(objects, 120);
        pyramid::DirectScene direct(120);
        for (int frame = 1; frame <= 240; ++frame) {
            engine.Step();
            direct.Step();
            if (frame % 40 == 0) {
                ASSERT_TRUE(pyramid::SameState(engine.World(), direct.World())) << "frame " << frame;
            }
        }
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

}  // namespace
