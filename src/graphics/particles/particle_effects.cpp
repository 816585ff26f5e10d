// Ready-made effects: two systems of the engine's own (one drawn below
// everything, one above) and 35 particle types that each effect call sets
// up for its kind and size before it makes its particles.
#include <cmath>
#include <cstdint>

#include "graphics/particles/particle_host.h"
#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "platform/random.h"

namespace {

constexpr int32_t kEffectTypeCount = 35;
// First type of each kind, in the order the types are made.
enum : int32_t {
    // Size 0 uses slots 0 and 1, size 1 uses 2 and 3, and size 2 uses 4 and 5, so rings start at
    // 6. Ring to cloud have three slots per kind; rain and snow have one each.
    kExplosionTypes = 0,  // pairs per size
    kRingTypes = 6,
    kEllipseTypes = 9,
    kFireworkTypes = 12,
    kSmokeTypes = 15,
    kSmokeUpTypes = 18,
    kStarTypes = 21,
    kSparkTypes = 24,
    kFlareTypes = 27,
    kCloudTypes = 30,
    kRainType = 33,
    kSnowType = 34,
};

// The two systems effects are drawn in and the types they use, made on the
// first effect. Destroying every system or every type forgets its part, so
// the next run (or the next effect after a clear) makes its own.
struct EffectRecord {
    // -1 means not made yet. The type ids mean something only while typesMade is true.
    int32_t below = -1, above = -1;
    bool typesMade = false;
    int32_t types[kEffectTypeCount] = {};
};
EffectRecord g_Effects;

// 0 small, 1 medium, 2 large.
int32_t SizeIndex(int32_t size) { return size == 0 ? 0 : size == 2 ? 2 : 1; }

// A life in steps at the effect's pace: v / S to the nearest whole step.
int32_t L(float v, float s) {
    // A smaller time scale gives more steps: 25 at 0.5 becomes 50. The negated tests below clamp
    // results that do not fit, infinities included, since casting them would be undefined.
    const double steps = std::round(static_cast<double>(v) / s);
    if (!(steps < 2147483647.0)) return INT32_MAX;
    if (!(steps > -2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(steps);
}

// The settings of one effect call, with the size already reduced to an index into the three-entry
// tables.
struct Effect {
    int32_t system;
    float x, y;
    int32_t size;  // 0, 1 or 2
    uint32_t colour;
    float s;  // time scale
    // Only for kinds with one type per size: a large star is slot 21 + 2 = 23. Explosions,
    // fireworks and weather pick their slots themselves.
    int32_t Type(int32_t first) const { return g_Effects.types[first + size]; }
    // Life is divided by the scale while speeds are multiplied by it, so the distance stays the
    // same: 4 a step for 12 steps, or 2 a step for 24 steps at scale 0.5, both give 48.
    void Life(int32_t t, float a, float b) const { ParticleType_Life(t, L(a, s), L(b, s)); }
    void Emit(int32_t t, int32_t number) const { Particles_CreateColour(system, x, y, t, colour, number); }
};

// Two layers of the same shape: 20 particles flying out in the effect's colour, and a single one
// in colour 0 that grows twice as fast and lives as long as the longest of the others.
void Explosion(const Effect& e) {
    constexpr float kSize[3] = {0.1f, 0.3f, 0.4f};
    constexpr float kGrow1[3] = {0.05f, 0.1f, 0.2f}, kGrow2[3] = {0.1f, 0.2f, 0.4f};
    constexpr float kSpeed[3] = {2, 4, 7}, kSlow[3] = {-0.1f, -0.18f, -0.2f};
    constexpr float kLifeMin[3] = {10, 12, 15}, kLifeMax[3] = {15, 17, 20};
    const int32_t i = e.size;
    const int32_t t1 = g_Effects.types[kExplosionTypes + 2 * i], t2 = g_Effects.types[kExplosionTypes + 2 * i + 1];
    ParticleType_Shape(t1, 10);
    ParticleType_Size(t1, kSize[i], kSize[i], kGrow1[i] * e.s, 0);
    ParticleType_Orientation(t1, 0, 360, 0, 0, false);
    ParticleType_Direction(t1, 0, 360, 0, 0);
    ParticleType_Speed(t1, kSpeed[i] * e.s, kSpeed[i] * e.s, kSlow[i] * e.s, 0);
    ParticleType_Alpha2(t1, 0.6f, 0);
    e.Life(t1, kLifeMin[i], kLifeMax[i]);
    ParticleType_Shape(t2, 10);
    ParticleType_Size(t2, kSize[i], kSize[i], kGrow2[i] * e.s, 0);
    ParticleType_Orientation(t2, 0, 360, 0, 0, false);
    ParticleType_Alpha2(t2, 0.8f, 0);
    e.Life(t2, kLifeMax[i], kLifeMax[i]);
    e.Emit(t1, 20);
    Particles_CreateColour(e.system, e.x, e.y, t2, 0, 1);
}

// One particle grows from size 0 while it fades out. The ellipse is the same ring at half height
// with faster growth, and has its own types, so its scale does not leak into rings.
void RingOrEllipse(const Effect& e, bool ellipse) {
    constexpr float kRingGrow[3] = {0.15f, 0.25f, 0.4f}, kEllipseGrow[3] = {0.2f, 0.35f, 0.6f};
    constexpr float kLifeMin[3] = {10, 13, 18}, kLifeMax[3] = {12, 15, 20};
    const int32_t t = e.Type(ellipse ? kEllipseTypes : kRingTypes);
    ParticleType_Shape(t, 6);
    ParticleType_Alpha2(t, 1, 0);
    ParticleType_Size(t, 0, 0, (ellipse ? kEllipseGrow : kRingGrow)[e.size] * e.s, 0);
    if (ellipse) ParticleType_Scale(t, 1, 0.5f);
    e.Life(t, kLifeMin[e.size], kLifeMax[e.size]);
    e.Emit(t, 1);
}

void Firework(const Effect& e) {
    constexpr float kSpeed[3] = {3, 6, 8}, kGravity[3] = {0.1f, 0.15f, 0.17f};
    constexpr float kLifeMin[3] = {15, 20, 30}, kLifeMax[3] = {25, 30, 40};
    constexpr int32_t kCount[3] = {75, 150, 250};
    // All sizes share the middle firework slot, so each call overwrites the set-up of the last,
    // whatever its size.
    const int32_t t = g_Effects.types[kFireworkTypes + 1];
    ParticleType_Shape(t, 8);
    ParticleType_Size(t, 0.1f, 0.2f, 0, 0);
    ParticleType_Direction(t, 0, 360, 0, 0);
    ParticleType_Alpha2(t, 1, 0.4f);
    ParticleType_Speed(t, 0.5f * e.s, kSpeed[e.size] * e.s, 0, 0);
    // The pull is toward 270, which is down, so the sparks arc and fall.
    ParticleType_Gravity(t, kGravity[e.size] * e.s, 270);
    e.Life(t, kLifeMin[e.size], kLifeMax[e.size]);
    e.Emit(t, kCount[e.size]);
}

void Smoke(const Effect& e, bool up) {
    constexpr float kSizeMin[3] = {0.2f, 0.4f, 0.4f}, kSizeMax[3] = {0.4f, 0.7f, 1.0f};
    constexpr float kLife[3] = {25, 30, 50};
    constexpr float kSpeedMin[3] = {3, 5, 6}, kSpeedMax[3] = {4, 6, 7};
    constexpr int32_t kCount[3] = {6, 11, 16};
    constexpr int32_t kSpread[3] = {10, 30, 60};
    const int32_t t = e.Type(up ? kSmokeUpTypes : kSmokeTypes);
    ParticleType_Shape(t, 10);
    ParticleType_Alpha2(t, 0.4f, 0);
    ParticleType_Size(t, kSizeMin[e.size], kSizeMax[e.size], -0.01f * e.s, 0);
    e.Life(t, kLife[e.size], kLife[e.size]);
    // Only rising smoke sets a speed and a direction; both ends of the range are 90, so it goes
    // straight up.
    if (up) {
        ParticleType_Speed(t, kSpeedMin[e.size] * e.s, kSpeedMax[e.size] * e.s, 0, 0);
        ParticleType_Direction(t, 90, 90, 0, 0);
    }
    const int32_t spread = kSpread[e.size];
    for (int32_t n = 0; n < kCount[e.size]; ++n) {
        // Subtracting half the spread centres the puffs on the effect: a spread of 30 shifts the
        // draw by -15. The y offset is drawn before x; swapping them would change the result for a
        // given random sequence.
        const auto dy = static_cast<float>(-spread / 2 + static_cast<int32_t>(Random_Int(spread)));
        const auto dx = static_cast<float>(-spread / 2 + static_cast<int32_t>(Random_Int(spread)));
        Particles_CreateColour(e.system, e.x + dx, e.y + dy, t, e.colour, 1);
    }
}

// Serves stars, sparks and flares, which differ only in type slot and shape. Shrink and life are
// matched so the size ends at 0: 0.4 - 20 * 0.02, 0.75 - 25 * 0.03 and 1.2 - 30 * 0.04. Change one
// and the other must follow.
void Sparkle(const Effect& e, int32_t first, int32_t shape) {
    constexpr float kSize[3] = {0.4f, 0.75f, 1.2f}, kShrink[3] = {-0.02f, -0.03f, -0.04f};
    constexpr float kLife[3] = {20, 25, 30};
    const int32_t t = e.Type(first);
    ParticleType_Shape(t, shape);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    ParticleType_Size(t, kSize[e.size], kSize[e.size], kShrink[e.size] * e.s, 0);
    e.Life(t, kLife[e.size], kLife[e.size]);
    e.Emit(t, 1);
}

void Cloud(const Effect& e) {
    constexpr float kSize[3] = {2, 4, 8};
    const int32_t t = e.Type(kCloudTypes);
    ParticleType_Shape(t, 11);
    ParticleType_Size(t, kSize[e.size], kSize[e.size], 0, 0);
    ParticleType_Scale(t, 1, 0.5f);
    // Fades in from nothing to 0.3 and out again, over the same life for every size.
    ParticleType_Alpha3(t, 0, 0.3f, 0);
    e.Life(t, 100, 100);
    e.Emit(t, 1);
}

// Rain and snow fall over the whole room; the effect's position is not used.
void Weather(const Effect& e, bool snow) {
    int32_t width = 0, height = 0;
    // Without the hook both sizes stay 0, which makes the life 0 as well.
    if (Particle_Host().roomSize) Particle_Host().roomSize(&width, &height);
    const int32_t t = g_Effects.types[snow ? kSnowType : kRainType];
    if (snow) {
        ParticleType_Shape(t, 13);
        ParticleType_Size(t, 0.1f, 0.25f, 0, 0);
        ParticleType_Alpha1(t, 0.6f);
        ParticleType_Orientation(t, 0, 360, 0, 0, false);
        ParticleType_Speed(t, 2.5f * e.s, 3 * e.s, 0, 0);
        ParticleType_Direction(t, 240, 300, 0, 20);
    } else {
        ParticleType_Shape(t, 3);
        ParticleType_Size(t, 0.2f, 0.3f, 0, 0);
        ParticleType_Orientation(t, 0, 0, 0, 0, true);
        ParticleType_Speed(t, 7 * e.s, 7 * e.s, 0, 0);
        ParticleType_Direction(t, 260, 260, 0, 0);
        ParticleType_Alpha1(t, 0.4f);
    }
    // Long enough to leave the room: at height 600, rain lives 120 steps at speed 7 and covers
    // 840; snow lives 300 steps at 2.5 or more and covers at least 750.
    const float life = static_cast<float>(height) * (snow ? 0.5f : 0.2f);
    e.Life(t, life, life);
    constexpr int32_t kRain[3] = {2, 5, 9}, kSnow[3] = {1, 3, 7};
    const int32_t count = (snow ? kSnow : kRain)[e.size];
    for (int32_t n = 0; n < count; ++n) {
        // Starts above the top edge, so particles do not pop into view: a draw of 5 gives -25.
        const auto y = static_cast<float>(Random_Real(20) - 30);
        // The range is a fifth wider than the room because rain at 260 degrees drifts left as it
        // falls. Snow drifts both ways, so its range is moved 60 to the left.
        auto x = static_cast<float>(Random_Real(1) * 1.2 * width);
        if (snow) x -= 60;
        Particles_CreateColour(e.system, x, y, t, e.colour, 1);
    }
}

// Asks whether each system still exists instead of testing for -1, so one destroyed on its own is
// also replaced. A larger depth lies further back, and layer mode uses a smaller range of depths.
void InitSystems() {
    const bool layers = Particles_LayerMode();
    if (!ParticleSystem_Exists(g_Effects.below)) {
        g_Effects.below = ParticleSystem_Create(-1, true);
        ParticleSystem_Depth(g_Effects.below, layers ? 50.0f : 100000.0f);
    }
    if (!ParticleSystem_Exists(g_Effects.above)) {
        g_Effects.above = ParticleSystem_Create(-1, true);
        ParticleSystem_Depth(g_Effects.above, layers ? -15000.0f : -100000.0f);
    }
    if (!g_Effects.typesMade) {
        g_Effects.typesMade = true;
        for (int32_t& t : g_Effects.types) t = ParticleType_Create();
    }
}

}  // namespace

// Scales effects written for 30 steps a second to the game's pace, and never speeds them up. A
// missing hook counts as 30.
float Effect_TimeScale() {
    const ParticleHost& host = Particle_Host();
    const double rawRate = host.stepRate ? host.stepRate() : 30;
    const double rate = rawRate < 2147483647.0 ? std::trunc(rawRate) : 2147483647.0;
    const double fps = host.framesPerSecond ? host.framesPerSecond() : 30;
    // Also keeps zero out of the divisions below.
    if (rate <= 30 || fps <= 30) return 1;
    // When the frame rate keeps up, the set rate decides: 60 and 60 give 0.5. When it lags, the
    // measured rate does: 60 set and 40 measured is a ratio of 1.5, giving 30 / 40 = 0.75.
    if (rate / fps < 1.2) return static_cast<float>(30 / rate);
    return static_cast<float>(30 / fps);
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    // Comes before the kind is checked, so even an unknown kind makes the systems and types.
    InitSystems();
    // As unsigned, a negative kind becomes huge, so one comparison rejects both ends.
    if (static_cast<uint32_t>(kind) > kEfSnow) return;
    const Effect e{below ? g_Effects.below : g_Effects.above, x, y, SizeIndex(size), colour, Effect_TimeScale()};
    switch (kind) {
        case kEfExplosion:
            Explosion(e);
            break;
        case kEfRing:
            RingOrEllipse(e, false);
            break;
        case kEfEllipse:
            RingOrEllipse(e, true);
            break;
        case kEfFirework:
            Firework(e);
            break;
        case kEfSmoke:
            Smoke(e, false);
            break;
        case kEfSmokeUp:
            Smoke(e, true);
            break;
        case kEfStar:
            Sparkle(e, kStarTypes, 4);
            break;
        case kEfSpark:
            Sparkle(e, kSparkTypes, 9);
            break;
        case kEfFlare:
            Sparkle(e, kFlareTypes, 8);
            break;
        case kEfCloud:
            Cloud(e);
            break;
        case kEfRain:
            Weather(e, false);
            break;
        // kEfSnow has no case of its own and lands here.
        default:
            Weather(e, true);
            break;
    }
}

void Effect_Clear() {
    Particles_Clear(g_Effects.below);
    Particles_Clear(g_Effects.above);
}

// Gives -1 until the first effect, and again after Effect_ForgetSystems.
int32_t Effect_BelowSystem() { return g_Effects.below; }
int32_t Effect_AboveSystem() { return g_Effects.above; }

// Destroys nothing: the old ids stay in the array until InitSystems overwrites them on the next
// effect.
void Effect_ForgetTypes() { g_Effects.typesMade = false; }

// Drops the ids without destroying the systems, so it belongs after they are gone; the types are
// kept.
void Effect_ForgetSystems() {
    g_Effects.below = -1;
    g_Effects.above = -1;
}
