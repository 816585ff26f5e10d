// A particle's starting values and the per-step update of a system: ageing
// with step and death spawning, motion, and size, colour and alpha.
#include <cmath>
#include <cstdint>

#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "platform/colour.h"
#include "platform/random.h"
#include "vm/errors.h"

namespace {

constexpr float kPi = 3.1415927f;

// a, or a random value in [a, b), worked in double and kept as a float.
float RandomRange(float a, float b) {
    // An empty or reversed range returns a without drawing, so fixed settings leave the random
    // sequence where it was.
    if (b - a <= 0) return a;
    return static_cast<float>(a + Random_Real(1) * (static_cast<double>(b) - a));
}

// Toward zero, held to the 32-bit range (NaN gives 0).
int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined in C++.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A random channel between two colour words read as unsigned numbers.
int ChannelBetween(uint32_t min, uint32_t max) {
    return Trunc(RandomRange(static_cast<float>(min), static_cast<float>(max)));
}

// A spawn count: a negative n makes one particle with chance 1 in -n.
int32_t SpawnCount(int32_t n) {
    if (n >= 0) return n;
    // For n = -4 the product lies in [0, 4) and truncates to 0, 1, 2 or 3, so one particle is made
    // in a quarter of the calls; -1 makes one each time. Negating as a double keeps INT32_MIN from
    // overflowing.
    return static_cast<int64_t>(Random_Real(1) * -static_cast<double>(n)) == 0 ? 1 : 0;
}

// Ageing and spawning. Particles born here are not aged in the same pass,
// so two types that spawn each other cannot keep the pass from ending.
void AgeAndSpawn(CParticleSystem& s, int32_t systemId) {
    const int32_t born = s.count;
    for (int32_t i = 0; i < born && i < s.count; ++i) {
        // Particles_Create adds to this same system, and if that moves the storage p is left
        // dangling. Both calls below are therefore the last use of p in their pass through the
        // loop.
        CParticle& p = s.particles[static_cast<size_t>(i)];
        const CParticleType* t = ParticleType_Get(p.type);
        // A particle whose type is gone is passed over here, in Move and in UpdateLooks, so it
        // stays as it is without ageing.
        if (!t) continue;
        ++p.age;
        // Age is raised before the test, so a life of 1 ends at the first ageing. A dying particle
        // spawns its death type only, never its step type as well.
        if (p.age >= p.life) {
            p.alive = false;
            const int32_t n = SpawnCount(t->deathNumber);
            if (n > 0) Particles_Create(systemId, p.x, p.y, t->deathType, n);
            continue;
        }
        const int32_t n = SpawnCount(t->stepNumber);
        if (n == 0) continue;
        // Tested after the draw, so the error appears only in a step when a spawn is really due.
        if (t->stepType == p.type) {
            Error_ReportRuntime("Error: a particle cannot spawn another of the same type", false);
            continue;
        }
        Particles_Create(systemId, p.x, p.y, t->stepType, n);
    }
    // Closes the gaps in place and keeps the order of the survivors: alive, dead, alive moves the
    // third record to slot 1 and leaves a count of 2. It runs to the current count, so particles
    // just born are kept too.
    int32_t live = 0;
    for (int32_t i = 0; i < s.count; ++i) {
        const CParticle& p = s.particles[static_cast<size_t>(i)];
        if (!p.alive) continue;
        if (live != i) s.particles[static_cast<size_t>(live)] = p;
        ++live;
    }
    s.count = live;
}

void Move(CParticleSystem& s) {
    for (int32_t i = 0; i < s.count; ++i) {
        CParticle& p = s.particles[static_cast<size_t>(i)];
        const CParticleType* t = ParticleType_Get(p.type);
        if (!t) continue;
        p.xprevious = p.x;
        p.yprevious = p.y;
        p.speed += t->speedIncrease;
        // Slowing down ends in a standstill; a negative speed would send the particle backwards.
        if (p.speed < 0) p.speed = 0;
        p.direction += t->directionIncrease;
        p.orientation += t->orientationIncrease;
        // Motion and gravity are added as vectors, with y growing downwards, hence the negated
        // sines. Direction 90 at speed 2 with gravity 0.5 towards 270 gives vy = -2 + 0.5 = -1.5,
        // which is direction 90 at speed 1.5.
        if (t->gravity != 0) {
            const float d = p.direction * kPi / 180.0f;
            const float g = t->gravityDirection * kPi / 180.0f;
            const float vx = std::cos(d) * p.speed + std::cos(g) * t->gravity;
            const float vy = -(std::sin(d) * p.speed) - std::sin(g) * t->gravity;
            Particle_VectorToMotion(vx, vy, &p.direction, &p.speed);
        }
        // The seed shifts the phase so that particles of one age do not sway together. The wiggle
        // enters only this step's displacement and is not stored in direction or speed, so it does
        // not build up.
        const float w1 = Particle_TriangleWave(static_cast<int64_t>(p.age) + 3 * static_cast<int64_t>(p.seed), 24, 6);
        const float w2 = Particle_TriangleWave(static_cast<int64_t>(p.age) + 4 * static_cast<int64_t>(p.seed), 20, 5);
        const float m = (p.direction + t->directionWiggle * w1) * kPi / 180.0f;
        const float step = p.speed + t->speedWiggle * w2;
        p.x += std::cos(m) * step;
        p.y -= std::sin(m) * step;
    }
}

void UpdateLooks(CParticleSystem& s) {
    for (int32_t i = 0; i < s.count; ++i) {
        CParticle& p = s.particles[static_cast<size_t>(i)];
        const CParticleType* t = ParticleType_Get(p.type);
        if (!t) continue;
        p.size += t->sizeIncrease;
        if (p.size < 0) p.size = 0;
        Particle_UpdateColour(*t, p);
        if (p.life > 0) {
            // f runs from 0 at birth through 1 at half life towards 2. With life 40, age 10 gives
            // 0.5, halfway from alpha1 to alpha2, and age 30 gives 1.5, halfway from alpha2 to
            // alpha3.
            const float f = 2.0f * static_cast<float>(p.age) / static_cast<float>(p.life);
            p.alpha = f < 1 ? (1 - f) * t->alpha1 + f * t->alpha2 : (2 - f) * t->alpha2 + (f - 1) * t->alpha3;
        } else {
            p.alpha = t->alpha2;
        }
    }
}

}  // namespace

// Runs from -1 to 1 and back when period is four times divisor. With 24 and 6, k = 0, 6, 12, 18
// gives -1, 0, 1, 0. k must not be negative, since % would keep its sign.
float Particle_TriangleWave(int64_t k, int32_t period, int32_t divisor) {
    float v = static_cast<float>(k % period) / static_cast<float>(divisor);
    if (v > 2) v = 4 - v;
    return v - 1;
}

void Particle_VectorToMotion(float vx, float vy, float* direction, float* speed) {
    // atan2 counts clockwise on a y-down screen, so the angle is mirrored: (1, 1) gives 45 and
    // becomes 315, (1, -1) gives -45 and becomes 45.
    if (vx != 0) {
        const float a = std::atan2(vy, vx) * 180.0f / kPi;
        *direction = a <= 0 ? -a : 360 - a;
    } else if (vy > 0) {
        *direction = 270;
    } else if (vy < 0) {
        *direction = 90;
    }
    // (A motion of nothing keeps the direction it had.)
    *direction -= std::floor(*direction / 360.0f) * 360.0f;
    *speed = std::sqrt(vx * vx + vy * vy);
}

void Particle_UpdateColour(const CParticleType& t, CParticle& p) {
    const uint32_t* c = t.colours;
    // Past age 0, modes 1 and 2 follow the age while the others keep the colour they have. While
    // age or life is 0 the switch below runs at each call, so modes 3 to 5 draw again.
    if (p.age > 0 && p.life > 0) {
        const float age = static_cast<float>(p.age), life = static_cast<float>(p.life);
        if (t.colourMode == 1) {
            p.colour = Colour_Merge(c[0], c[1], std::fmin(1.0f, age / life));
        } else if (t.colourMode == 2) {
            const float f = std::fmin(2.0f, 2.0f * age / life);
            p.colour = f < 1 ? Colour_Merge(c[0], c[1], f) : Colour_Merge(c[1], c[2], f - 1);
        }
        return;
    }
    switch (t.colourMode) {
        case 0:
        case 1:
        case 2:
            p.colour = c[0];
            break;
        case 3: {
            // Separate statements fix the order of the draws; as call arguments their order would
            // be unspecified and a seed could give other colours.
            const int r = ChannelBetween(c[0], c[1]);
            const int g = ChannelBetween(c[2], c[3]);
            const int b = ChannelBetween(c[4], c[5]);
            ColourRgbBytes bytes;
            p.colour = Colour_FromRgbBytes(Colour_MakeRgbBytes(&bytes, r, g, b));
            break;
        }
        case 4: {
            const int h = ChannelBetween(c[0], c[1]);
            const int s = ChannelBetween(c[2], c[3]);
            const int v = ChannelBetween(c[4], c[5]);
            ColourHsv hsv;
            p.colour = Colour_HsvToColour(
                Colour_MakeHsv(&hsv, static_cast<float>(h), static_cast<float>(s), static_cast<float>(v)));
            break;
        }
        case 5:
            p.colour = Colour_Merge(c[0], c[1], static_cast<float>(Random_Real(1)));
            break;
        default:
            break;
    }
}

void Particle_Init(float x, float y, int32_t typeId, const CParticleType& t, CParticle& p) {
    p.alive = true;
    p.type = typeId;
    p.x = p.xprevious = x;
    p.y = p.yprevious = y;
    // The order of the draws from here to the seed is part of what a seeded game reproduces;
    // moving one changes the particles.
    p.speed = RandomRange(t.speedMin, t.speedMax);
    p.direction = RandomRange(t.directionMin, t.directionMax);
    p.orientation = RandomRange(t.orientationMin, t.orientationMax);
    p.life = Trunc(RandomRange(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax)));
    p.age = 0;
    // Reads life and age, so both must be set first.
    Particle_UpdateColour(t, p);
    p.alpha = t.alpha1;
    p.size = RandomRange(t.sizeMin, t.sizeMax);
    p.imageOffset = t.random ? static_cast<int32_t>(Random_Int(10000)) : 0;
    p.seed = static_cast<int32_t>(Random_Int(100000));
}

void ParticleSystem_UpdateRecord(CParticleSystem& s, int32_t systemId) {
    // Ageing goes first so that the dead are neither moved nor coloured, while particles spawned
    // by it already move in this step. The emitter streams run last, so what they add to this
    // system first moves at the next update.
    AgeAndSpawn(s, systemId);
    Move(s);
    UpdateLooks(s);
    ParticleEmitter_RunStreams(s, systemId);
}
