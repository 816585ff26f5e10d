// The particle system: groups and their table, flags by category, the buffer
// copies, and particles stopping on a body.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ds/buffer.h"
#include "physics/world.h"
#include "values/getters.h"
#include "values/value.h"

namespace {

TEST(PhysicsParticles, GroupTableReusesTheFirstEmptySlot) {
    CPhysicsWorld w(0.1f, 60);
    auto group = [&w] {
        w.BeginParticleGroup(0, 0, 100, 100, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
        w.SetGroupBox(10, 10);
        return w.EndParticleGroup();
    };
    EXPECT_EQ(group(), 0);
    EXPECT_EQ(group(), 1);
    EXPECT_EQ(group(), 2);
    w.DeleteParticleGroup(1);
    EXPECT_EQ(w.Group(1), nullptr);
    EXPECT_EQ(group(), 1);
    // The table grows 1, 3, 6, 10 ...
    EXPECT_EQ(w.GroupTable().size(), 3u);
    EXPECT_EQ(group(), 3);
    EXPECT_EQ(w.GroupTable().size(), 6u);
    // An invalid index reads 0.
    EXPECT_EQ(w.GroupReading(99, 0), 0.0);
    EXPECT_EQ(w.GroupReading(-1, 1), 0.0);
}

TEST(PhysicsParticles, GroupGeometryFollowsThePixelScale) {
    CPhysicsWorld w(0.1f, 60);
    w.Particles().radius = 0.05f;  // stride 0.075 m
    w.BeginParticleGroup(0, 0, 200, 100, 30, 0, 0, 0, 0x0000FF, 0.5f, 1, 7);
    // A zero half width counts as 1 pixel: 0.1 by 0.2 m half extents.
    w.SetGroupBox(0, 2);
    const int32_t g = w.EndParticleGroup();
    ASSERT_GE(g, 0);
    EXPECT_GT(w.GroupReading(g, 0), 0.0);
    EXPECT_NEAR(w.GroupReading(g, 8), 200.0, 1e-3);
    EXPECT_NEAR(w.GroupReading(g, 9), 100.0, 1e-3);
    EXPECT_NEAR(w.GroupReading(g, 10), -30.0, 1e-3);
    // Particles take the group's category and colour.
    CPhysicsParticleSystem& ps = w.Particles();
    EXPECT_EQ(ps.Category(0), 7);
    EXPECT_EQ(ps.Colour(0).r, 0xFF);
    EXPECT_EQ(ps.Colour(0).a, 127);
    for (int32_t i = 0; i < ps.Count(); ++i) {
        // Every particle lies in the turned box around (20, 10) m.
        EXPECT_LT(b2Distance(ps.Position(i), b2Vec2(20, 10)), std::sqrt(0.1f * 0.1f + 0.2f * 0.2f) + 1e-4f);
    }
}

TEST(PhysicsParticles, CategoryZeroSetsEveryParticlesFlags) {
    CPhysicsWorld w(0.1f, 60);
    w.CreateParticle(0, 0, 0, 0, 0, 0, 1, 1);
    w.CreateParticle(0, 10, 0, 0, 0, 0, 1, 2);
    w.SetCategoryFlags(2, 4);
    EXPECT_EQ(w.Particles().Flags(0), 0u);
    EXPECT_EQ(w.Particles().Flags(1), 4u);
    w.SetCategoryFlags(0, 8);
    EXPECT_EQ(w.Particles().Flags(0), 8u);
    EXPECT_EQ(w.Particles().Flags(1), 8u);
    w.SetParticleFlags(5, 1);  // out of range: ignored
}

TEST(PhysicsParticles, BufferCopiesWriteSelectedFieldsAndKeepThePosition) {
    CPhysicsWorld w(0.1f, 60);
    w.CreateParticle(0, 10, 20, 0, 0, 0x112233, 1, 3);
    w.CreateParticle(0, 30, 40, 0, 0, 0x445566, 1, 3);
    Buffer b(64, kBufferGrow, 1);
    b.Seek(0, 4);
    // Position (two f32) and colour (u32): 12 bytes per particle.
    w.ParticlesToBuffer(b, 2 + 8, 0, 2);
    EXPECT_EQ(b.Position(), 4);
    KXValue v{};
    KXValue_SetUndefined(&v);  // Peek releases what the value held first
    b.Peek(4, kBufF32, &v);
    EXPECT_NEAR(v.val, 10.0, 1e-4);
    b.Peek(8, kBufF32, &v);
    EXPECT_NEAR(v.val, 20.0, 1e-4);
    b.Peek(12, kBufU32, &v);
    EXPECT_EQ(static_cast<uint32_t>(KXValue_ToReal(&v)), 0xFF332211u);
    b.Peek(16, kBufF32, &v);
    EXPECT_NEAR(v.val, 30.0, 1e-4);
    // start = end writes nothing; a start past the count nothing at all.
    Buffer empty(16, kBufferGrow, 1);
    w.ParticlesToBuffer(empty, 31, 1, 1);
    w.ParticlesToBuffer(empty, 31, 2, 2);
    EXPECT_EQ(empty.Position(), 0);
}

TEST(PhysicsParticles, DeletedParticlesLeaveAtTheNextStep) {
    CPhysicsWorld w(0.1f, 60);
    w.SetGravity(0, 0);
    for (int i = 0; i < 5; ++i) w.CreateParticle(0, static_cast<float>(i * 100), 0, 0, 0, 0, 1, 0);
    w.DeleteParticle(1);
    w.DeleteParticlesInCircle(300, 0, 5);
    EXPECT_EQ(w.Particles().Count(), 5);
    w.Update(60, false);
    ASSERT_EQ(w.Particles().Count(), 3);
    EXPECT_NEAR(w.Particles().Position(1).x, 20.0f, 1e-4);
}

TEST(PhysicsParticles, ParticlesFallAndStopOnAStaticBody) {
    CPhysicsWorld w(0.1f, 60);
    b2BodyDef bd;
    bd.position.Set(0, 10);
    b2Body* floor = w.Library().CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(50, 1);
    floor->CreateFixture(&box, 0);
    w.CreateParticle(0, 0, 50, 0, 0, 0, 1, 0);  // 5 m, above the floor's top at 9 m
    for (int i = 0; i < 120; ++i) w.Update(60, false);
    // The particle (radius 1 m) rests on the floor's pressure within a diameter.
    EXPECT_LT(w.Particles().Position(0).y, 9.0f);
    EXPECT_GT(w.Particles().Position(0).y, 7.0f);
}

TEST(PhysicsParticles, JoinedGroupsShareOneRange) {
    CPhysicsWorld w(0.1f, 60);
    w.Particles().radius = 0.1f;
    w.CreateParticle(0, -100, 0, 0, 0, 0, 1, 0);
    w.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
    w.SetGroupCircle(2);
    const int32_t a = w.EndParticleGroup();
    w.CreateParticle(0, -200, 0, 0, 0, 0, 1, 0);
    w.BeginParticleGroup(0, 0, 50, 0, 0, 0, 0, 0, 0, 1, 1, 0);
    w.SetGroupCircle(2);
    const int32_t b = w.EndParticleGroup();
    const double na = w.GroupReading(a, 0), nb = w.GroupReading(b, 0);
    ASSERT_GT(na, 0.0);
    ASSERT_GT(nb, 0.0);
    w.JoinParticleGroups(a, b);
    EXPECT_EQ(w.Group(b), nullptr);
    EXPECT_EQ(w.GroupReading(a, 0), na + nb);
    EXPECT_EQ(w.Particles().Count(), static_cast<int32_t>(na + nb) + 2);
}

}  // namespace

namespace {

// A group shape far too large for memory fills up to the system's ceiling and
// stops, whether or not the game set a maximum count.
TEST(PhysicsParticles, AHugeGroupStopsAtTheCeiling) {
    CPhysicsWorld w(0.1f, 60);
    w.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
    w.SetGroupBox(1.0e6, 1.0e6);
    EXPECT_EQ(w.EndParticleGroup(), 0);
    EXPECT_EQ(w.Particles().Count(), kParticleCeiling);
    w.Particles().maxCount = 5;
    w.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
    w.SetGroupCircle(100);
    w.EndParticleGroup();
    EXPECT_EQ(w.Particles().Count(), kParticleCeiling);
}

// A group at a position that is not a number: its particles stay out of the
// contact grid's cells, and the step, which once tested every pair of them,
// ends.
TEST(PhysicsParticles, AGroupAtBrokenPositionsSteps) {
    CPhysicsWorld w(0.1f, 60);
    w.BeginParticleGroup(0, 0, std::nanf(""), 0, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
    w.SetGroupCircle(3000);  // 300 m: about 125,000 particles
    ASSERT_GE(w.EndParticleGroup(), 0);
    ASSERT_GT(w.Particles().Count(), 100000);
    EXPECT_TRUE(std::isnan(w.Particles().Position(0).x));
    const int32_t n = w.Particles().Count();
    w.Update(60, false);
    EXPECT_EQ(w.Particles().Count(), n);
}

// A shape whose size is not a number, infinite, or scaled past what the
// filling lattice can step (a scale of -1e30 makes any radius endless) is
// refused: the group once filled the particle ceiling with particles at
// positions that are not numbers, and every step then took minutes. Nothing
// is made and the table is untouched; a sane group still follows.
TEST(PhysicsParticles, AGroupThatCannotBeFilledIsRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        float scale;
        std::function<void(CPhysicsWorld&)> shape;
    };
    const Case cases[] = {
        {"circle at a scale of -1e30", -1e30f, [](CPhysicsWorld& w) { w.SetGroupCircle(16); }},
        {"circle of 1e30 pixels", 0.1f, [](CPhysicsWorld& w) { w.SetGroupCircle(1e30f); }},
        {"infinite circle", 0.1f, [inf](CPhysicsWorld& w) { w.SetGroupCircle(inf); }},
        {"circle of no number", 0.1f, [nan](CPhysicsWorld& w) { w.SetGroupCircle(nan); }},
        {"circle at an infinite scale", inf, [](CPhysicsWorld& w) { w.SetGroupCircle(1); }},
        {"infinite box", 0.1f, [inf](CPhysicsWorld& w) { w.SetGroupBox(10, inf); }},
        {"box of no number", 0.1f, [nan](CPhysicsWorld& w) { w.SetGroupBox(nan, 10); }},
        {"polygon with a point far out", 0.1f,
         [](CPhysicsWorld& w) {
             w.SetGroupPolygon();
             w.AddGroupPoint(0, 0);
             w.AddGroupPoint(1e30f, 0);
             w.AddGroupPoint(0, 100);
         }},
        {"polygon with a point of no number", 0.1f,
         [nan](CPhysicsWorld& w) {
             w.SetGroupPolygon();
             w.AddGroupPoint(0, 0);
             w.AddGroupPoint(100, nan);
             w.AddGroupPoint(0, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPhysicsWorld w(0.1f, 60);
        w.scale = c.scale;
        w.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
        c.shape(w);
        EXPECT_EQ(w.EndParticleGroup(), -1);
        EXPECT_EQ(w.Particles().Count(), 0);
        EXPECT_TRUE(w.GroupTable().empty());
        w.scale = 0.1f;
        w.SetGroupCircle(20);
        EXPECT_EQ(w.EndParticleGroup(), 0);
        EXPECT_GT(w.Particles().Count(), 0);
    }
}

}  // namespace

namespace {

// The lattice points of a shape, as a group's filling takes them: from the
// corner of the shape's box, one stride apart, those inside the shape.
std::vector<b2Vec2> LatticeInside(const b2Shape& shape, float stride) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    const float x0 = std::floor(box.lowerBound.x / stride) * stride;
    const float y0 = std::floor(box.lowerBound.y / stride) * stride;
    std::vector<b2Vec2> inside;
    int row = 0;
    for (float y = y0; y < box.upperBound.y; y = y0 + static_cast<float>(++row) * stride) {
        int column = 0;
        for (float x = x0; x < box.upperBound.x; x = x0 + static_cast<float>(++column) * stride)
            if (shape.TestPoint(identity, b2Vec2(x, y))) inside.emplace_back(x, y);
    }
    return inside;
}

std::unique_ptr<b2Shape> Polygon(std::initializer_list<b2Vec2> points) {
    auto poly = std::make_unique<b2PolygonShape>();
    const std::vector<b2Vec2> pts(points);
    poly->Set(pts.data(), static_cast<int32>(pts.size()));
    return poly;
}

// A group takes every lattice point inside its shape and no other, whatever
// the shape's slant, and ties each to its right and lower lattice neighbours
// (springs) and splits each lattice square into two triangles.
TEST(PhysicsParticles, AGroupFillsAndLinksEveryLatticePointInsideItsShape) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<b2Shape>()> shape;
    };
    const Case cases[] = {
        {"circle off the origin",
         [] {
             auto c = std::make_unique<b2CircleShape>();
             c->m_p.Set(3.3f, -7.1f);
             c->m_radius = 20.7f;
             return c;
         }},
        {"box",
         [] {
             return Polygon({{-10, -4}, {12.2f, -4}, {12.2f, 9}, {-10, 9}});
         }},
        {"slanted triangle",
         [] {
             return Polygon({{0, 0}, {40, 7}, {13, 31}});
         }},
        {"thin slanted sliver",
         [] {
             return Polygon({{-30, -30}, {60, 61}, {59.2f, 61}});
         }},
        {"pentagon",
         [] {
             return Polygon({{0, -20}, {19, -6}, {12, 16}, {-12, 16}, {-19, -6}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPhysicsParticleSystem ps;
        ParticleGroupDef def;
        def.flags = kParticleSpring | kParticleElastic;
        def.shape = c.shape();
        ASSERT_NE(ps.CreateGroup(def), nullptr);
        const float stride = ps.Stride();
        const std::vector<b2Vec2> expected = LatticeInside(*def.shape, stride);
        ASSERT_EQ(ps.Count(), static_cast<int32_t>(expected.size()));
        // Particles by lattice place.
        std::map<std::pair<int, int>, int32_t> at;
        for (int32_t i = 0; i < ps.Count(); ++i) {
            const b2Vec2 p = ps.Position(i);
            EXPECT_EQ(p.x, expected[static_cast<size_t>(i)].x);
            EXPECT_EQ(p.y, expected[static_cast<size_t>(i)].y);
            at[{static_cast<int>(std::lround(p.x / stride)), static_cast<int>(std::lround(p.y / stride))}] = i;
        }
        auto find = [&at](int x, int y) {
            auto it = at.find({x, y});
            return it == at.end() ? -1 : it->second;
        };
        std::set<std::pair<int32_t, int32_t>> pairs;
        std::set<std::array<int32_t, 3>> triads;
        for (const auto& [place, a] : at) {
            const auto [x, y] = place;
            const int32_t right = find(x + 1, y), down = find(x, y + 1), across = find(x + 1, y + 1);
            if (right >= 0) pairs.emplace(a, right);
            if (down >= 0) pairs.emplace(a, down);
            auto triad = [&triads](int32_t p, int32_t q, int32_t r) {
                std::array<int32_t, 3> t{p, q, r};
                std::sort(t.begin(), t.end());
                triads.insert(t);
            };
            if (right >= 0 && down >= 0) triad(a, right, down);
            if (right >= 0 && down >= 0 && across >= 0)
                triad(right, across, down);
            else if (right >= 0 && across >= 0)
                triad(a, right, across);
            else if (down >= 0 && across >= 0)
                triad(a, across, down);
        }
        std::set<std::pair<int32_t, int32_t>> madePairs;
        for (const ParticlePair& p : ps.Pairs()) madePairs.emplace(p.a, p.b);
        EXPECT_EQ(madePairs, pairs);
        EXPECT_EQ(ps.Pairs().size(), pairs.size());
        std::set<std::array<int32_t, 3>> madeTriads;
        for (const ParticleTriad& t : ps.Triads()) {
            std::array<int32_t, 3> k{t.a, t.b, t.c};
            std::sort(k.begin(), k.end());
            madeTriads.insert(k);
        }
        EXPECT_EQ(madeTriads, triads);
        EXPECT_EQ(ps.Triads().size(), triads.size());
    }
}

// A sliver across a box of more lattice points than a filling may test is
// filled from end to end: the filling once tested every point of the box
// row by row and stopped at the limit, a third of the way along.
TEST(PhysicsParticles, ASliverAcrossAHugeBoxIsFilledWhole) {
    CPhysicsParticleSystem ps;
    ParticleGroupDef def;
    // Lattice points lie inside from x = 2,500 m on, none on its edges.
    def.shape = Polygon({{0, 0.75f}, {10000, 10000.75f}, {10000, 10003.75f}});
    const float stride = ps.Stride();
    ASSERT_GT(static_cast<double>(10000 / stride) * (10000 / stride), static_cast<double>(kLatticeProbeLimit));
    ASSERT_NE(ps.CreateGroup(def), nullptr);
    ASSERT_GT(ps.Count(), 0);
    float highest = 0;
    for (int32_t i = 0; i < ps.Count(); ++i) highest = std::max(highest, ps.Position(i).y);
    EXPECT_GT(highest, 9990);
}

}  // namespace
