// The particle engine without a device: type and system tables, particle
// start values and the update passes (life, spawning, motion, colour,
// alpha), emitter regions and distributions, the count limit, and the
// depth queries of depth-mode room drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/particles/particle_host.h"
#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "graphics/graphics.h"
#include "platform/colour.h"
#include "platform/random.h"

namespace {

class ParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The default host leaves layer mode off, so these systems work in depth mode. The tables
        // are emptied before the create, which makes system_ id 0, and the fixed seed makes the
        // random bounds below give the same result on each run.
        Particle_Host() = ParticleHost{};
        Particles_FreeAll();
        Random_Seed(12345);
        system_ = ParticleSystem_Create(-1, true);
    }
    void TearDown() override { Particles_FreeAll(); }

    // The index must be below Count(), and the system must exist since the pointer is not checked.
    // Fetch the particle again after an update or a create rather than keeping the reference,
    // because the list may have changed.
    const CParticle& P(int32_t i) const { return ParticleSystem_Get(system_)->particles[static_cast<size_t>(i)]; }
    int32_t Count() const { return Particles_Count(system_); }

    int32_t system_ = -1;
};

TEST_F(ParticlesTest, IdsReuseTheFirstEmptySlot) {
    // Declarators run from left to right, so a, b and c get 0, 1 and 2. With slot 1 emptied, the
    // next two creates return 1 and then 3.
    const int32_t a = ParticleType_Create(), b = ParticleType_Create(), c = ParticleType_Create();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, 2);
    ParticleType_Destroy(b);
    EXPECT_FALSE(ParticleType_Exists(b));
    EXPECT_EQ(ParticleType_Create(), 1);
    EXPECT_EQ(ParticleType_Create(), 3);
    EXPECT_EQ(ParticleType_CountForDebug(), 4);

    // The fixture's system holds slot 0, so this one gets 1, and destroying the fixture's system
    // makes 0 the first free id again.
    EXPECT_EQ(ParticleSystem_Create(-1, true), 1);
    ParticleSystem_Destroy(system_);
    EXPECT_EQ(ParticleSystem_Create(-1, true), 0);
    // One id below the table and one past its end: queries answer with false, 0 or -1, and setters
    // do nothing.
    for (int32_t bad : {-1, 99}) {
        EXPECT_FALSE(ParticleSystem_Exists(bad));
        EXPECT_EQ(Particles_Count(bad), 0);
        EXPECT_EQ(ParticleEmitter_Create(bad), -1);
        EXPECT_EQ(ParticleSystem_GetLayer(bad), -1);
        ParticleType_Size(bad, 1, 2, 3, 4);  // ignored
    }
}

TEST_F(ParticlesTest, SettersFollowTheirRules) {
    const int32_t t = ParticleType_Create();
    CParticleType& type = *ParticleType_Get(t);
    ParticleType_Blend(t, true);
    ParticleType_Life(t, 3, 4);
    // Clearing puts the life back to 100 but leaves the blend mode as it was set.
    ParticleType_Clear(t);
    EXPECT_TRUE(type.additive);
    EXPECT_EQ(type.lifeMin, 100);

    // Two alphas are stored as three with the midpoint between them: (1 + 0) / 2 = 0.5.
    ParticleType_Alpha2(t, 1, 0);
    EXPECT_FLOAT_EQ(type.alpha1, 1);
    EXPECT_FLOAT_EQ(type.alpha2, 0.5f);
    EXPECT_FLOAT_EQ(type.alpha3, 0);

    ParticleType_Shape(t, 4);
    ParticleType_Sprite(t, 7, false, true, true);
    EXPECT_EQ(type.shape, 4);
    EXPECT_EQ(type.sprite, 7);
    // Setting a sprite keeps the shape, but setting a shape drops the sprite to -1, so the later
    // shape call decides what is drawn.
    ParticleType_Shape(t, 5);
    EXPECT_EQ(type.sprite, -1);

    ParticleType_Color3(t, 1, 2, 3);
    EXPECT_EQ(type.colourMode, 2);
    EXPECT_EQ(type.colours[2], 3u);
}

TEST_F(ParticlesTest, LifeEndsAfterItsSteps) {
    const int32_t t = ParticleType_Create();
    ParticleType_Life(t, 5, 5);
    Particles_Create(system_, 0, 0, t, 1);
    // Each update adds one to the age, and a particle is removed when its age reaches its life.
    // With life 5 it is present with ages 1 to 4 and gone in the fifth update.
    for (int step = 1; step <= 4; ++step) {
        ParticleSystem_Update(system_);
        ASSERT_EQ(Count(), 1) << "after update " << step;
        EXPECT_EQ(P(0).age, step);
    }
    ParticleSystem_Update(system_);
    EXPECT_EQ(Count(), 0);

    // A range draws lives below its maximum.
    ParticleType_Life(t, 10, 12);
    // With 500 draws, both 10 and 11 are practically certain to turn up, while 12 must not.
    Particles_Create(system_, 0, 0, t, 500);
    bool saw10 = false, saw11 = false;
    for (int32_t i = 0; i < Count(); ++i) {
        EXPECT_TRUE(P(i).life == 10 || P(i).life == 11) << P(i).life;
        saw10 = saw10 || P(i).life == 10;
        saw11 = saw11 || P(i).life == 11;
    }
    EXPECT_TRUE(saw10 && saw11);
}

TEST_F(ParticlesTest, DeathAndStepSpawning) {
    const int32_t dying = ParticleType_Create(), child = ParticleType_Create();
    ParticleType_Life(dying, 1, 1);
    // No speed keeps the parent at (40, 30), so the children's birth position can be compared
    // exactly.
    ParticleType_Speed(dying, 0, 0, 0, 0);
    ParticleType_Life(child, 50, 50);
    ParticleType_Death(dying, 3, child);
    // A particle that dies in a step does not step-spawn in it.
    ParticleType_Step(dying, 2, child);
    Particles_Create(system_, 40, 30, dying, 1);
    ParticleSystem_Update(system_);
    // The parent is replaced by its three death children. A step spawn in the same update would
    // have made it five.
    ASSERT_EQ(Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(P(i).type, child);
        EXPECT_FLOAT_EQ(P(i).xprevious, 40);
        EXPECT_FLOAT_EQ(P(i).yprevious, 30);
    }

    // -3: one particle in about a third of the deaths.
    Particles_Clear(system_);
    ParticleType_Death(dying, -3, child);
    // About 600 / 3 = 200 children are expected. The standard deviation is near 11.5, so the
    // bounds of 150 and 250 leave more than four of them on each side.
    Particles_Create(system_, 0, 0, dying, 600);
    ParticleSystem_Update(system_);
    EXPECT_GT(Count(), 150);
    EXPECT_LT(Count(), 250);

    // Step spawning every step while alive, behind the live particles.
    Particles_Clear(system_);
    ParticleType_Life(dying, 3, 3);
    // A number of 0 turns death spawning off, so what follows counts step spawns alone.
    ParticleType_Death(dying, 0, child);
    Particles_Create(system_, 0, 0, dying, 1);
    ParticleSystem_Update(system_);
    ParticleSystem_Update(system_);
    // The parent plus two children from each of two updates: 1 + 2 + 2 = 5. The parent keeps index
    // 0 because children are appended. The third update removes it without a spawn and leaves the
    // four children.
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(P(0).type, dying);
    ParticleSystem_Update(system_);  // dies: no spawn in its last step
    EXPECT_EQ(Count(), 4);
}

TEST_F(ParticlesTest, TypesThatSpawnEachOtherStillEndTheStep) {
    const int32_t a = ParticleType_Create(), b = ParticleType_Create();
    ParticleType_Step(a, 1, b);
    ParticleType_Step(b, 1, a);
    Particles_Create(system_, 0, 0, a, 1);
    // The count goes 1, 2, 4, 8, 16, 32. If a newborn could spawn in the step that made it, the
    // two types would feed each other without end inside one update.
    for (int i = 0; i < 5; ++i) ParticleSystem_Update(system_);
    EXPECT_EQ(Count(), 32);  // doubles every step, born particles wait a step
}

TEST_F(ParticlesTest, CountLimitHoldsAgainstHugeNumbers) {
    const int32_t t = ParticleType_Create();
    ParticleType_Life(t, 1000, 1000);
    const int32_t e = ParticleEmitter_Create(system_);
    ParticleEmitter_Region(system_, e, 0, 10, 0, 10, kPsShapeRectangle, kPsDistrLinear);
    // The largest count is cut to what the system can hold. The limit is on the system's total, so
    // the later request for five more adds nothing until the particles are cleared.
    ParticleEmitter_Burst(system_, e, t, INT32_MAX);
    EXPECT_EQ(Count(), kParticleSystemMaxParticles);
    Particles_Create(system_, 0, 0, t, 5);
    EXPECT_EQ(Count(), kParticleSystemMaxParticles);
    Particles_Clear(system_);
    EXPECT_EQ(Count(), 0);
    // Negating INT32_MIN does not fit in 32 bits, so this is the extreme case for reading a
    // negative number as a chance. The clear above is needed for the check that at most one
    // particle appears.
    ParticleEmitter_Burst(system_, e, t, INT32_MIN);  // a chance of 1 in 2^31
    EXPECT_LE(Count(), 1);
}

TEST_F(ParticlesTest, ColourAndAlphaFollowAge) {
    const int32_t t = ParticleType_Create();
    ParticleType_Life(t, 10, 10);
    ParticleType_Color3(t, 0x0000FF, 0x00FF00, 0xFF0000);
    ParticleType_Alpha2(t, 1, 0);
    Particles_Create(system_, 0, 0, t, 1);
    EXPECT_EQ(P(0).colour, 0x0000FFu);
    EXPECT_FLOAT_EQ(P(0).alpha, 1);
    // Five updates bring the age to 5 of 10, exactly halfway, where the middle colour and middle
    // alpha apply unmixed.
    for (int i = 0; i < 5; ++i) ParticleSystem_Update(system_);
    EXPECT_EQ(P(0).colour, 0x00FF00u);
    EXPECT_FLOAT_EQ(P(0).alpha, 0.5f);
    ParticleSystem_Update(system_);
    // Age 6 is in the second half, (6 - 5) / 5 = 0.2 of the way. The alpha falls from 0.5 towards
    // 0 by a fifth, to 0.4, and the colour mixes the second and third with the same 0.2.
    EXPECT_NEAR(P(0).alpha, 0.4f, 1e-6);
    EXPECT_EQ(P(0).colour, Colour_Merge(0x00FF00, 0xFF0000, 0.2f));

    // Two colours blend over the whole life.
    ParticleType_Color2(t, 0x000000, 0xFFFFFF);
    Particles_Clear(system_);
    Particles_Create(system_, 0, 0, t, 1);
    for (int i = 0; i < 5; ++i) ParticleSystem_Update(system_);
    // There is no middle colour here, so age 5 of 10 is a plain half mix of the two ends.
    EXPECT_EQ(P(0).colour, Colour_Merge(0, 0xFFFFFF, 0.5f));

    // Random channels lie within their bounds.
    ParticleType_ColorRgb(t, 10, 20, 100, 100, 200, 255);
    Particles_Create(system_, 0, 0, t, 50);
    // Index 0 is still the particle from the two-colour part, whose colour was not drawn from
    // these ranges, so the loop starts at 1.
    for (int32_t i = 1; i < Count(); ++i) {
        const uint32_t c = P(i).colour;
        EXPECT_GE(c & 0xFF, 10u);
        // The upper bound is left out, as for lives: 10 to 20 gives at most 19. Equal bounds, as
        // for the second channel, give exactly that value.
        EXPECT_LT(c & 0xFF, 20u);
        EXPECT_EQ((c >> 8) & 0xFF, 100u);
        EXPECT_GE(c >> 16, 200u);
    }
    // The colour variant of creation sets each new particle's colour.
    Particles_CreateColour(system_, 0, 0, t, 0x123456, 2);
    // New particles are appended, so the last index is one of the two just made with the given
    // colour.
    EXPECT_EQ(P(Count() - 1).colour, 0x123456u);
}

TEST_F(ParticlesTest, GravityAndMotion) {
    const int32_t t = ParticleType_Create();
    ParticleType_Gravity(t, 0.5f, 270);
    Particles_Create(system_, 0, 0, t, 1);
    float y = 0;
    // Gravity is added to the speed before the move, so the first update already moves by 0.5. The
    // steps are 0.5, 1, 1.5 and 2, which puts y at 0.5, 1.5, 3 and 5.
    for (int step = 1; step <= 4; ++step) {
        ParticleSystem_Update(system_);
        EXPECT_NEAR(P(0).speed, 0.5f * static_cast<float>(step), 1e-5);
        EXPECT_NEAR(P(0).direction, 270, 1e-3);
        y += 0.5f * static_cast<float>(step);
        EXPECT_NEAR(P(0).y, y, 1e-4);  // down the screen
        EXPECT_NEAR(P(0).x, 0, 1e-4);
    }

    // Without wiggles a straight move; a speed wiggle of 1 varies the step
    // by up to a pixel.
    const int32_t u = ParticleType_Create();
    ParticleType_Speed(u, 3, 3, 0, 0);
    ParticleType_Direction(u, 90, 90, 0, 0);
    Particles_Clear(system_);
    Particles_Create(system_, 0, 0, u, 1);
    ParticleSystem_Update(system_);
    // Direction 90 points up the screen, where y gets smaller, so a speed of 3 gives -3.
    EXPECT_NEAR(P(0).y, -3, 1e-4);
    EXPECT_NEAR(P(0).x, 0, 1e-4);
    // The wiggle is set on the type while the particle is alive and still takes effect, because
    // updates read it from the type and not from a copy made at birth.
    ParticleType_Speed(u, 3, 3, 0, 1);
    float previous = P(0).y;
    // Both start outside the expected span of 2 to 4, so the first measured move replaces them.
    float least = 10, most = 0;
    for (int i = 0; i < 40; ++i) {
        ParticleSystem_Update(system_);
        const float moved = previous - P(0).y;
        previous = P(0).y;
        least = std::min(least, moved);
        most = std::max(most, moved);
    }
    // The wave runs between -1 and 1, so the step varies from 3 - 1 to 3 + 1. Forty updates are
    // enough to meet both extremes.
    EXPECT_NEAR(least, 2, 1e-3);
    EXPECT_NEAR(most, 4, 1e-3);
}

// The wave starts at -1, climbs to 1 at half the period and falls back. The divisor is a quarter
// of the period: on the way up the value is k / divisor - 1, so k = 3 with divisor 4 gives -0.25;
// on the way down it is 3 - k / divisor, so k = 18 with divisor 6 gives 0.
TEST(ParticleMath, TriangleWaveAndVectors) {
    struct Case {
        int64_t k;
        int32_t period, divisor;
        float expected;
    };
    for (const Case& c : {Case{0, 24, 6, -1}, Case{6, 24, 6, 0}, Case{12, 24, 6, 1}, Case{18, 24, 6, 0},
                          Case{24, 24, 6, -1}, Case{10, 20, 5, 1}, Case{8, 16, 4, 1}, Case{3, 16, 4, -0.25f}})
        EXPECT_FLOAT_EQ(Particle_TriangleWave(c.k, c.period, c.divisor), c.expected) << c.k << "/" << c.period;

    struct Motion {
        float vx, vy, direction, speed;
    };
    // Screen y grows downwards while angles turn counter-clockwise, so a vy of -2 is direction 90
    // and the vector (1, 1) is 315, not 45.
    for (const Motion& m : {Motion{1, 0, 0, 1}, Motion{0, -2, 90, 2}, Motion{0, 2, 270, 2}, Motion{-1, 0, 180, 1},
                            Motion{1, 1, 315, std::sqrt(2.0f)}}) {
        float direction = 5, speed = 0;
        Particle_VectorToMotion(m.vx, m.vy, &direction, &speed);
        EXPECT_NEAR(direction, m.direction, 1e-4) << m.vx << "," << m.vy;
        EXPECT_NEAR(speed, m.speed, 1e-5);
    }
    // A zero vector has no angle: the direction passed in must stay, and only the speed is set to
    // 0.
    float direction = 42, speed = 3;
    Particle_VectorToMotion(0, 0, &direction, &speed);
    EXPECT_FLOAT_EQ(direction, 42);
    EXPECT_FLOAT_EQ(speed, 0);
}

TEST_F(ParticlesTest, DistributionsDrawNothingForAnEmptyRange) {
    for (int32_t d : {kPsDistrLinear, kPsDistrGaussian, kPsDistrInvGaussian}) {
        const RandomState before = Random_GetState();
        EXPECT_FLOAT_EQ(Particle_RandomByDistribution(5, 5, d), 5);
        const RandomState after = Random_GetState();
        // An unchanged generator index shows that no number was drawn, so a region without width
        // or height does not shift the random sequence for later draws.
        EXPECT_EQ(before.index, after.index);
    }
    // Gaussian values gather at the middle, inverse ones at the ends.
    int middle = 0, ends = 0;
    for (int i = 0; i < 1000; ++i) {
        const float g = Particle_RandomByDistribution(0, 1, kPsDistrGaussian);
        const float v = Particle_RandomByDistribution(0, 1, kPsDistrInvGaussian);
        ASSERT_GE(g, 0);
        ASSERT_LE(g, 1);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
        // Each true comparison adds one. Evenly spread values would put about 500 of 1000 in the
        // middle half, so more than 800 shows that they really gather there; the same holds for
        // the ends.
        middle += std::fabs(g - 0.5f) < 0.25f;
        ends += std::fabs(v - 0.5f) > 0.25f;
    }
    EXPECT_GT(middle, 800);
    EXPECT_GT(ends, 800);
}

TEST_F(ParticlesTest, EmitterRegionsHoldTheirShapes) {
    const int32_t t = ParticleType_Create();
    const int32_t e = ParticleEmitter_Create(system_);
    struct Case {
        int32_t shape, distribution;
    };
    for (const Case& c : {Case{kPsShapeEllipse, kPsDistrLinear}, Case{kPsShapeEllipse, kPsDistrInvGaussian},
                          Case{kPsShapeDiamond, kPsDistrGaussian}, Case{kPsShapeLine, kPsDistrLinear},
                          Case{kPsShapeRectangle, kPsDistrInvGaussian}}) {
        Particles_Clear(system_);
        ParticleEmitter_Region(system_, e, 100, 300, 50, 150, c.shape, c.distribution);
        ParticleEmitter_Burst(system_, e, t, 300);
        // The shape must not cost particles: a burst of 300 gives all 300, whichever shape limits
        // their places.
        ASSERT_EQ(Count(), 300);
        for (int32_t i = 0; i < Count(); ++i) {
            // The region is 200 wide and 100 high from (100, 50), so this maps it onto 0 to 1 in
            // both axes and one set of checks serves all the shapes.
            const float rx = (P(i).x - 100) / 200, ry = (P(i).y - 50) / 100;
            ASSERT_GE(rx, -1e-5f);
            ASSERT_LE(rx, 1 + 1e-5f);
            ASSERT_GE(ry, -1e-5f);
            ASSERT_LE(ry, 1 + 1e-5f);
            const float dx = rx - 0.5f, dy = ry - 0.5f;
            if (c.shape == kPsShapeEllipse) {
                // The mapped ellipse is a circle of radius 0.5, hence 0.25 for the squared
                // distance from the middle. The diamond limits the sum of both distances to 0.5,
                // and the line runs from the first corner to the opposite one, where both
                // fractions are equal.
                ASSERT_LE(dx * dx + dy * dy, 0.25f + 1e-4f);
            }
            if (c.shape == kPsShapeDiamond) {
                ASSERT_LE(std::fabs(dx) + std::fabs(dy), 0.5f + 1e-4f);
            }
            if (c.shape == kPsShapeLine) {
                ASSERT_NEAR(rx, ry, 1e-4);
            }
        }
    }

    // -4: one particle in about a quarter of the bursts.
    Particles_Clear(system_);
    // About 800 / 4 = 200 particles are expected, with a standard deviation near 12, so the bounds
    // are some four deviations away.
    for (int i = 0; i < 800; ++i) ParticleEmitter_Burst(system_, e, t, -4);
    EXPECT_GT(Count(), 150);
    EXPECT_LT(Count(), 250);

    // A stream emits at the end of every update.
    Particles_Clear(system_);
    ParticleEmitter_Stream(system_, e, t, 3);
    ParticleSystem_Update(system_);
    ParticleSystem_Update(system_);
    // Three from each of two updates. The first three aged once in the second update; the last
    // three came after its ageing and are still at 0.
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(P(0).age, 1);
    EXPECT_EQ(P(5).age, 0);
}

TEST_F(ParticlesTest, EmitterCountsAndMessages) {
    // Counts are measured against this base, so the checks hold whatever the counter starts from.
    const int32_t base = ParticleEmitter_CountForDebug();
    const int32_t a = ParticleEmitter_Create(system_), b = ParticleEmitter_Create(system_);
    EXPECT_EQ(ParticleEmitter_CountForDebug(), base + 2);
    ParticleEmitter_Destroy(system_, a);
    ParticleEmitter_Destroy(system_, a);  // no longer used: no change
    EXPECT_EQ(ParticleEmitter_CountForDebug(), base + 1);
    EXPECT_FALSE(ParticleEmitter_Exists(system_, a));
    EXPECT_EQ(ParticleEmitter_Create(system_), a);  // the unused slot again
    ParticleSystem_Clear(system_);
    // Clearing the system releases both emitters in use, the one in the reused slot and b.
    EXPECT_EQ(ParticleEmitter_CountForDebug(), base);
    EXPECT_FALSE(ParticleEmitter_Exists(system_, b));

    const int32_t t = ParticleType_Create();
    testing::internal::CaptureStdout();
    Particles_Create(system_, 0, 0, t, 0);
    // A negative number is not a chance here as it is for a burst: zero and below make nothing and
    // print nothing.
    Particles_Create(system_, 0, 0, t, -3);
    // Both ids are bad, but the system is checked first, so only its message is printed.
    Particles_Create(99, 0, 0, 99, 1);
    Particles_Create(system_, 0, 0, 99, 1);
    ParticleEmitter_Stream(99, 0, t, 1);
    ParticleEmitter_Stream(system_, 5, t, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(), 0);
    // The messages carry no line ends and follow each other directly, so the whole output is
    // compared as one string.
    EXPECT_EQ(out,
              "part_particles_create :: particle system does not exist!"
              "part_particles_create :: particle type does not exist!"
              "part_emitter_stream :: particle system does not exist!"
              "part_emitter_stream :: specified emitter does not exist");
}

TEST_F(ParticlesTest, DepthQueriesSkipSystemsThatDoNotDrawThemselves) {
    const int32_t b = ParticleSystem_Create(-1, true), c = ParticleSystem_Create(-1, true);
    ParticleSystem_Depth(system_, 100);
    ParticleSystem_Depth(b, 50);
    ParticleSystem_Depth(c, 200);
    ParticleSystem_AutomaticDraw(c, false);
    ParticleSystem_FlushDepthQueue();  // depth mode: nothing to place
    // The deepest system, c at 200, has automatic drawing off and is passed over. The next depth
    // must be strictly lower, so asking from 50 finds none.
    EXPECT_FLOAT_EQ(ParticleSystem_MaxDepth(), 100);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDepthBelow(100), 50);
    EXPECT_FLOAT_EQ(ParticleSystem_NextDepthBelow(50), kParticleNoDepth);
    // Called by hand to empty the tables. The framework calls it again after the test, so freeing
    // everything must work when nothing is left.
    ParticlesTest::TearDown();
    EXPECT_FLOAT_EQ(ParticleSystem_MaxDepth(), kParticleNoDepth);
}

// ---- effects ----

struct Rates {
    double rate = 30;
    int32_t fps = 30;
};
// The capture-free host lambdas read this, so a test can change the rates without installing the
// hooks again.
Rates g_Rates;

class EffectsTest : public ParticlesTest {
  protected:
    void SetUp() override {
        // The base goes first because it resets the host; hooks set before it would be lost.
        ParticlesTest::SetUp();
        g_Rates = Rates{};
        ParticleHost& h = Particle_Host();
        h.stepRate = [] { return g_Rates.rate; };
        h.framesPerSecond = [] { return g_Rates.fps; };
        h.roomSize = [](int32_t* w, int32_t* hgt) {
            *w = 500;
            *hgt = 400;
            return true;
        };
    }
    // Looked up again on each call. An effect must have been created first, as the result is
    // dereferenced without a check.
    const CParticleSystem& Above() const { return *ParticleSystem_Get(Effect_AboveSystem()); }
};

TEST_F(EffectsTest, TimeScaleFollowsRateAndFps) {
    struct Case {
        double rate;
        int32_t fps;
        float scale;
    };
    // The scale is 30 over the step rate the game reaches: 60 asked at 45 frames gives 30 / 45,
    // and at 30 frames gives 1. With 55 frames the rate still counts as 60, and 60.9 also gives
    // 0.5.
    for (const Case& c : {Case{30, 30, 1}, Case{60, 30, 1}, Case{60, 60, 0.5f}, Case{60, 45, 30.0f / 45},
                          Case{60, 55, 0.5f}, Case{60.9, 60, 0.5f}})
        EXPECT_FLOAT_EQ((g_Rates = Rates{c.rate, c.fps}, Effect_TimeScale()), c.scale) << c.rate << "/" << c.fps;
}

TEST_F(EffectsTest, SmallExplosionAtThirtySteps) {
    Effect_Create(false, kEfExplosion, 100, 80, 0, 0xFFFFFF);
    ASSERT_TRUE(ParticleSystem_Exists(Effect_BelowSystem()));
    EXPECT_FLOAT_EQ(ParticleSystem_Get(Effect_BelowSystem())->depth, 100000);
    EXPECT_FLOAT_EQ(Above().depth, -100000);
    // Twenty particles in the given colour and one last particle in black, whatever colour was
    // asked for.
    ASSERT_EQ(Above().count, 21);
    for (int32_t i = 0; i < 20; ++i) {
        const CParticle& p = Above().particles[static_cast<size_t>(i)];
        EXPECT_GE(p.life, 10);
        EXPECT_LE(p.life, 14);
        EXPECT_FLOAT_EQ(p.speed, 2);
        EXPECT_EQ(p.colour, 0xFFFFFFu);
    }
    EXPECT_EQ(Above().particles[20].life, 15);
    EXPECT_EQ(Above().particles[20].colour, 0u);
    // The first effect makes the whole set of effect types, not just those it uses.
    EXPECT_EQ(ParticleType_CountForDebug(), 35);

    // At 60 steps with 60 frames the lives double and speeds halve.
    g_Rates = Rates{60, 60};
    Effect_Clear();
    Effect_Create(false, kEfExplosion, 100, 80, 0, 0xFFFFFF);
    ASSERT_EQ(Above().count, 21);
    EXPECT_GE(Above().particles[0].life, 20);
    EXPECT_LE(Above().particles[0].life, 29);
    EXPECT_FLOAT_EQ(Above().particles[0].speed, 1);
    EXPECT_EQ(Above().particles[20].life, 30);
}

TEST_F(EffectsTest, SizesKindsAndClearing) {
    // 1, 3 and -1 all make the medium firework.
    for (int32_t size : {1, 3, -1}) {
        Effect_Clear();
        Effect_Create(false, kEfFirework, 0, 0, size, 0xFF);
        EXPECT_EQ(Above().count, 150) << size;
    }
    Effect_Clear();
    Effect_Create(false, kEfFirework, 0, 0, 2, 0xFF);
    EXPECT_EQ(Above().count, 250);

    // Rain ignores the position: it falls over the room's width.
    Effect_Clear();
    // The point is far outside the room on purpose; any use of it would break the bounds below.
    // The fake room is 500 wide, and x may go past its right edge, up to 600.
    Effect_Create(false, kEfRain, -5000, -5000, 2, 0xFF);
    ASSERT_EQ(Above().count, 9);
    for (int32_t i = 0; i < 9; ++i) {
        const CParticle& p = Above().particles[static_cast<size_t>(i)];
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 600);
        EXPECT_GE(p.y, -30);
        EXPECT_LT(p.y, -10);
        EXPECT_EQ(p.life, 80);
    }

    // Smoke spreads around the point by whole pixels.
    Effect_Clear();
    Effect_Create(true, kEfSmoke, 100, 100, 0, 0xFF);
    const CParticleSystem& below = *ParticleSystem_Get(Effect_BelowSystem());
    ASSERT_EQ(below.count, 6);
    for (int32_t i = 0; i < 6; ++i) {
        const float dx = below.particles[static_cast<size_t>(i)].x - 100;
        EXPECT_GE(dx, -5);
        EXPECT_LT(dx, 5);
        // The base point is a whole number, so a fraction in the difference would come from the
        // random offset.
        EXPECT_EQ(dx, std::floor(dx));
    }

    // Unknown kinds make nothing; clearing keeps systems and types.
    Effect_Clear();
    Effect_Create(false, 12, 0, 0, 0, 0);
    Effect_Create(false, -1, 0, 0, 0, 0);
    EXPECT_EQ(Above().count, 0);
    EXPECT_TRUE(ParticleSystem_Exists(Effect_AboveSystem()));
    EXPECT_EQ(ParticleType_CountForDebug(), 35);

    // Types destroyed all together are made again by the next effect.
    ParticleType_DestroyAll();
    Effect_Create(false, kEfStar, 0, 0, 0, 0);
    EXPECT_EQ(ParticleType_CountForDebug(), 35);
    EXPECT_EQ(Above().count, 1);
}

}  // namespace
