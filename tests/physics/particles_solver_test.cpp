// The particle solver on small fixtures: springs, viscosity, walls, elastic
// and powder groups, solid and colour-mixing particles, and liquid carrying
// a dynamic body. The worlds here use a scale of 1, so pixels are metres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "physics/world.h"

namespace {

constexpr float kRadius = 0.1f;  // stride 0.15 m

struct Pool {
    CPhysicsWorld w{1.0f, 60};
    explicit Pool(float gy = 10) {
        w.SetGravity(0, gy);
        w.Particles().radius = kRadius;
    }
    // A static box of half extents (hw, hh) centred at (x, y).
    b2Body* Static(float x, float y, float hw, float hh) {
        b2BodyDef bd;
        bd.position.Set(x, y);
        b2Body* b = w.Library().CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(hw, hh);
        b->CreateFixture(&box, 0);
        return b;
    }
    // A dynamic box of half size h centred at (x, y).
    b2Body* Box(float x, float y, float h, float density, float friction) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(x, y);
        b2Body* b = w.Library().CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(h, h);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = friction;
        b->CreateFixture(&fd);
        return b;
    }
    // A floor whose top is at y = 5 and walls at x = -2 and 2.
    void Container() {
        Static(0, 6, 5, 1);
        Static(-3, 3, 1, 4);
        Static(3, 3, 1, 4);
    }
    int32_t Group(uint32_t flags, uint32_t groupFlags, float x, float y, float hw, float hh,
                  float angularVelocity = 0) {
        w.BeginParticleGroup(flags, groupFlags, x, y, 0, 0, 0, angularVelocity, 0xFFFFFF, 1, 1, 0);
        w.SetGroupBox(hw, hh);
        return w.EndParticleGroup();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Update(60, false);
    }
    CPhysicsParticleSystem& P() { return w.Particles(); }
    float Height(int32_t group) {
        const ParticleGroup* g = w.Group(group);
        float lo = b2_maxFloat, hi = -b2_maxFloat;
        for (int32_t i = g->first; i < g->last; ++i) {
            lo = std::min(lo, P().Position(i).y);
            hi = std::max(hi, P().Position(i).y);
        }
        return hi - lo;
    }
};

float VelocitySpread(CPhysicsParticleSystem& ps) {
    b2Vec2 mean(0, 0);
    for (int32_t i = 0; i < ps.Count(); ++i) mean += ps.Velocity(i);
    mean *= 1.0f / static_cast<float>(ps.Count());
    float spread = 0;
    for (int32_t i = 0; i < ps.Count(); ++i) spread += (ps.Velocity(i) - mean).LengthSquared();
    return std::sqrt(spread / static_cast<float>(ps.Count()));
}

TEST(ParticleSolver, SpringPairsKeepTheirRestLengthsWhileSpinning) {
    // A spinning strip flies apart unless its springs hold it.
    auto worst = [](uint32_t flags) {
        Pool pool(0);
        pool.Group(flags, 0, 0, 0, 0.5f, 0.05f, 360);
        pool.Run(60);
        float worstStretch = 0;
        const CPhysicsParticleSystem& ps = pool.P();
        for (int32_t i = 0; i + 1 < ps.Count(); ++i)
            worstStretch = std::max(worstStretch, b2Distance(ps.Position(i), ps.Position(i + 1)) / ps.Stride());
        return std::pair<float, size_t>(worstStretch, ps.Pairs().size());
    };
    const auto [springStretch, springPairs] = worst(kParticleSpring);
    const auto [waterStretch, waterPairs] = worst(kParticleWater);
    EXPECT_GT(springPairs, 0u);
    EXPECT_EQ(waterPairs, 0u);
    EXPECT_LT(springStretch, 1.15f);
    EXPECT_GT(waterStretch, 2.0f);
}

TEST(ParticleSolver, ViscousBlobVelocitiesConverge) {
    // A packed blob whose particles move in a checkerboard of opposite
    // velocities: viscosity evens them out, plain water hardly does.
    auto spread = [](uint32_t flags) {
        Pool pool(0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pool.w.CreateParticle(flags, 0.15f * static_cast<float>(x), 0.15f * static_cast<float>(y),
                                      (x + y) % 2 ? 0.5f : -0.5f, 0, 0, 1, 0);
        const float before = VelocitySpread(pool.P());
        pool.Run(30);
        return VelocitySpread(pool.P()) / before;
    };
    const float viscous = spread(kParticleViscous), water = spread(kParticleWater);
    EXPECT_LT(viscous, 0.5f * water);
    EXPECT_LT(viscous, 0.2f);
}

TEST(ParticleSolver, DynamicBoxFloatsOnLiquid) {
    for (const bool liquid : {true, false}) {
        SCOPED_TRACE(liquid ? "with liquid" : "without liquid");
        Pool pool;
        pool.Container();
        if (liquid) pool.Group(kParticleWater, 0, 0, 4.4f, 1.95f, 0.6f);
        b2Body* box = pool.Box(0, 2.5f, 0.3f, 0.4f, 0.2f);
        pool.Run(240);
        const float bottom = box->GetPosition().y + 0.3f;
        if (liquid) {
            EXPECT_LT(bottom, 4.7f);  // held well above the floor at 5
            EXPECT_GT(bottom, 3.6f);  // and not thrown out of the pool
            EXPECT_LT(std::fabs(box->GetLinearVelocity().y), 0.5f);
        } else {
            EXPECT_NEAR(bottom, 5.0f, 0.05f);
        }
    }
}

TEST(ParticleSolver, LiquidPushesABodySideways) {
    // A column of liquid collapsing against a light box at rest moves it.
    Pool pool;
    pool.Container();
    pool.Group(kParticleWater, 0, -1.5f, 3.5f, 0.45f, 1.4f);
    b2Body* box = pool.Box(0, 4.8f, 0.2f, 0.5f, 0.1f);
    pool.Run(90);
    EXPECT_GT(box->GetPosition().x, 0.2f);
}

TEST(ParticleSolver, WallParticlesDoNotMove) {
    Pool pool;
    for (int i = 0; i < 10; ++i)
        pool.w.CreateParticle(kParticleWall, -0.675f + 0.15f * static_cast<float>(i), 5, 0, 0, 0, 1, 1);
    // Water lands on the wall and rests on it.
    pool.Group(kParticleWater, 0, 0, 4.4f, 0.3f, 0.2f);
    std::vector<b2Vec2> before;
    for (int32_t i = 0; i < 10; ++i) before.push_back(pool.P().Position(i));
    pool.Run(60);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(pool.P().Position(i).x, before[static_cast<size_t>(i)].x);
        EXPECT_EQ(pool.P().Position(i).y, before[static_cast<size_t>(i)].y);
    }
    for (int32_t i = 10; i < pool.P().Count(); ++i) {
        if (std::fabs(pool.P().Position(i).x) < 0.5f) {
            EXPECT_LT(pool.P().Position(i).y, 5.0f);
        }
    }
}

TEST(ParticleSolver, ElasticGroupKeepsItsShapeWhereWaterSpreads) {
    auto height = [](uint32_t flags) {
        Pool pool;
        pool.Container();
        const int32_t g = pool.Group(flags, 0, 0, 3.9f, 0.5f, 0.5f);
        const float before = pool.Height(g);
        pool.Run(150);
        return pool.Height(g) / before;
    };
    const float elastic = height(kParticleElastic);
    const float water = height(kParticleWater);
    EXPECT_GT(elastic, 0.75f);
    EXPECT_LT(water, 0.6f);
}

TEST(ParticleSolver, ElasticGroupReturnsTowardsItsShape) {
    // Spun hard, a soft body stretches and then springs back.
    Pool pool(0);
    const int32_t g = pool.Group(kParticleElastic, 0, 0, 0, 0.4f, 0.4f, 180);
    ASSERT_GT(pool.P().Triads().size(), 0u);
    pool.Run(90);
    const ParticleGroup* group = pool.w.Group(g);
    const b2Vec2 c = pool.P().GroupCentre(*group);
    float far = 0;
    for (int32_t i = group->first; i < group->last; ++i) far = std::max(far, b2Distance(pool.P().Position(i), c));
    // The corners of a 0.8 m square lie about 0.53 m from its centre.
    EXPECT_LT(far, 0.7f);
}

TEST(ParticleSolver, PowderPileSpreadsWithoutClumping) {
    Pool pool;
    pool.Container();
    const int32_t g = pool.Group(kParticlePowder, 0, 0, 3.5f, 0.3f, 1.0f);
    float widthBefore = 0;
    for (int32_t i = 0; i < pool.P().Count(); ++i)
        widthBefore = std::max(widthBefore, std::fabs(pool.P().Position(i).x));
    pool.Run(150);
    float width = 0, closest = b2_maxFloat;
    const CPhysicsParticleSystem& ps = pool.P();
    for (int32_t i = 0; i < ps.Count(); ++i) {
        width = std::max(width, std::fabs(ps.Position(i).x));
        for (int32_t j = i + 1; j < ps.Count(); ++j)
            closest = std::min(closest, b2Distance(ps.Position(i), ps.Position(j)));
        EXPECT_LT(ps.Position(i).y, 5.0f);
    }
    EXPECT_GT(width, widthBefore + 0.2f);
    EXPECT_GT(closest, 0.5f * ps.Stride());
    EXPECT_GT(pool.Height(g), 0.2f);  // still a pile, not a film
}

TEST(ParticleSolver, SolidGroupEjectsForeignParticles) {
    Pool pool(0);
    pool.Group(kParticleWater, kGroupSolid, 0, 0, 0.6f, 0.6f);
    const int32_t stranger = pool.w.CreateParticle(kParticleWater, 0.01f, 0.02f, 0, 0, 0, 1, 9);
    const float start = pool.P().Position(stranger).Length();
    pool.Run(60);
    int32_t found = -1;
    for (int32_t i = 0; i < pool.P().Count(); ++i)
        if (pool.P().Category(i) == 9) found = i;
    ASSERT_GE(found, 0);
    EXPECT_GT(pool.P().Position(found).Length(), start + 0.3f);
}

TEST(ParticleSolver, ColourMixingNeedsBothParticles) {
    struct Case {
        uint32_t a, b;
        bool mixes;
    };
    for (const Case& c : {Case{kParticleColourMixing, kParticleColourMixing, true},
                          Case{kParticleColourMixing, kParticleWater, false}}) {
        Pool pool(0);
        pool.w.CreateParticle(c.a, 0, 0, 0, 0, 0x0000FF, 1, 0);
        pool.w.CreateParticle(c.b, 0.1f, 0, 0, 0, 0xFF0000, 1, 0);
        pool.Run(1);
        EXPECT_EQ(pool.P().Colour(0).r != 255, c.mixes);
        EXPECT_EQ(pool.P().Colour(1).r != 0, c.mixes);
    }
}

// Crowds whose pairs all fail the distance test: broken positions (which
// share the outermost cells of the grid), particles far out of any float's
// step of a cell, and a heap a little over a diameter beside another. Each
// once tested every pair, without end at these sizes; a mixing pair beside
// them still finds its contact.
TEST(ParticleSolver, CrowdsOfDistantParticlesDoNotStallTheStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int32_t count;
        std::function<b2Vec2(int32_t)> at;
    };
    const Case cases[] = {
        {"not a number", 300000, [&](int32_t) { return b2Vec2(nan, nan); }},
        {"infinite", 300000, [&](int32_t i) { return b2Vec2(i % 2 ? inf : -inf, inf); }},
        {"far out", 300000, [](int32_t i) { return b2Vec2(1e15f + static_cast<float>(i) * 1e9f, 0); }},
        // 4,000 at one point and the rest 1.9 diameters below, in the next row.
        {"heap beside a heap", 300000, [](int32_t i) { return b2Vec2(0.1f, i < 4000 ? 0.01f : 0.39f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool(0);
        pool.w.CreateParticle(kParticleColourMixing, 0, -5, 0, 0, 0x0000FF, 1, 0);
        pool.w.CreateParticle(kParticleColourMixing, 0.1f, -5, 0, 0, 0xFF0000, 1, 0);
        for (int32_t i = 0; i < c.count; ++i) {
            const b2Vec2 p = c.at(i);
            pool.w.CreateParticle(kParticleWater, p.x, p.y, 0, 0, 0xFFFFFF, 1, 0);
        }
        pool.Run(1);
        EXPECT_NE(pool.P().Colour(0).r, 255);
        EXPECT_NE(pool.P().Colour(1).r, 0);
    }
}

TEST(ParticleSolver, LinksFollowParticlesThatAreSweptOut) {
    Pool pool(0);
    const int32_t g = pool.Group(kParticleSpring | kParticleElastic, 0, 0, 0, 0.3f, 0.3f);
    const size_t pairs = pool.P().Pairs().size(), triads = pool.P().Triads().size();
    pool.w.DeleteParticle(pool.w.Group(g)->first);
    pool.Run(1);
    EXPECT_LT(pool.P().Pairs().size(), pairs);
    EXPECT_LT(pool.P().Triads().size(), triads);
    for (const ParticlePair& p : pool.P().Pairs()) {
        EXPECT_LT(p.a, pool.P().Count());
        EXPECT_LT(p.b, pool.P().Count());
    }
    for (const ParticleTriad& t : pool.P().Triads()) EXPECT_LT(std::max({t.a, t.b, t.c}), pool.P().Count());
    // Joining ties the two groups where they touch.
    const int32_t h = pool.Group(kParticleSpring, 0, 0.45f, 0, 0.3f, 0.3f);
    const size_t before = pool.P().Pairs().size();
    pool.w.JoinParticleGroups(g, h);
    EXPECT_GT(pool.P().Pairs().size(), before);
}

TEST(ParticleSolver, ReactiveParticlesTieToWhatTheyTouchOnce) {
    Pool pool(0);
    pool.w.CreateParticle(kParticleSpring | kParticleReactive, 0, 0, 0, 0, 0, 1, 0);
    pool.w.CreateParticle(kParticleSpring, 0.15f, 0, 0, 0, 0, 1, 0);
    pool.w.CreateParticle(kParticleSpring, 1.0f, 0, 0, 0, 0, 1, 0);  // touches nothing
    pool.Run(1);
    ASSERT_EQ(pool.P().Pairs().size(), 1u);
    EXPECT_EQ(pool.P().Pairs()[0].a + pool.P().Pairs()[0].b, 1);
    EXPECT_EQ(pool.P().Flags(0), kParticleSpring);
    pool.Run(1);
    EXPECT_EQ(pool.P().Pairs().size(), 1u);
}

// A heap of reactive elastic particles, all within a diameter of each other:
// each was tied to every other and every new pair searched the whole heap for
// its triangles, which filled memory and never ended. Each is now tied to a
// few, as in a packed group.
TEST(ParticleSolver, AReactiveHeapTiesEachParticleToAFew) {
    Pool pool(0);
    constexpr int32_t kHeap = 3000;
    for (int32_t i = 0; i < kHeap; ++i)
        pool.w.CreateParticle(kParticleSpring | kParticleElastic | kParticleReactive,
                              static_cast<float>(i % 100) * 1e-4f, static_cast<float>(i / 100) * 1e-4f, 0, 0, 0, 1, 0);
    pool.Run(1);
    EXPECT_GE(pool.P().Pairs().size(), static_cast<size_t>(kHeap));
    EXPECT_LE(pool.P().Pairs().size(), static_cast<size_t>(16 * kHeap));
    EXPECT_LE(pool.P().Triads().size(), static_cast<size_t>(2 * 16 * kHeap));
}

TEST(ParticleSolver, BarrierStopsParticlesPassing) {
    auto passed = [](uint32_t barrierFlags) {
        Pool pool(0);
        // A line of wall particles across the path, paired when they are barriers.
        pool.Group(barrierFlags, 0, 0, 0, 1.0f, 0.01f);
        pool.w.BeginParticleGroup(kParticleWater, 0, 0, -1, 0, 0, 11, 0, 0, 1, 1, 5);
        pool.w.SetGroupCircle(0.1f);
        pool.w.EndParticleGroup();
        pool.Run(60);
        int n = 0;
        for (int32_t i = 0; i < pool.P().Count(); ++i)
            if (pool.P().Category(i) == 5 && pool.P().Position(i).y > 0.2f) ++n;
        return n;
    };
    // Fast water squeezes through a plain wall line, not through a barrier.
    EXPECT_EQ(passed(kParticleWall | kParticleBarrier), 0);
    EXPECT_GT(passed(kParticleWall), 0);
}

}  // namespace
