// Emitters: regions of a system that create particles once (a burst) or
// every update (a stream), with their shapes and distributions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "platform/console.h"
#include "platform/random.h"

namespace {

// Runs across the emitters of all systems: creation adds one, and an emitter is taken off once,
// either when it is destroyed or when its system's emitters are freed while it is still in use.
int32_t g_LiveEmitters = 0;

// Null for an unknown system, an index out of range, an empty slot or a destroyed emitter, so
// callers need one test. The pointer holds until the slot is filled again or the system's emitters
// are freed.
CParticleEmitter* UsedEmitter(int32_t system, int32_t emitter) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return nullptr;
    CParticleEmitter* e = s->emitters[static_cast<size_t>(emitter)].get();
    return e && e->used ? e : nullptr;
}

// Leaves `used` alone, so a cleared emitter stays alive under its id. With number at 0 its stream
// stops.
void ClearFields(CParticleEmitter& e) {
    e.number = 0;
    e.xmin = e.xmax = e.ymin = e.ymax = 0;
    e.distribution = 0;
    e.shape = 0;
    e.type = 0;
}

}  // namespace

int32_t ParticleEmitter_CountForDebug() { return g_LiveEmitters; }

void ParticleEmitter_FreeAll(CParticleSystem& s) {
    // Emitters destroyed earlier have left the count already; counting them again here would drive
    // it too low.
    for (const auto& e : s.emitters)
        if (e && e->used) --g_LiveEmitters;
    s.emitters.clear();
    s.emitters.shrink_to_fit();
}

int32_t ParticleEmitter_Create(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    // Takes the lowest slot that is empty or holds a destroyed emitter: with slots used,
    // destroyed, used the new id is 1. Ids of other emitters do not move.
    size_t slot = 0;
    while (slot < s->emitters.size() && s->emitters[slot] && s->emitters[slot]->used) ++slot;
    if (slot == s->emitters.size()) s->emitters.emplace_back();
    auto e = std::make_unique<CParticleEmitter>();
    e->used = true;
    ClearFields(*e);
    s->emitters[slot] = std::move(e);
    ++g_LiveEmitters;
    return static_cast<int32_t>(slot);
}

void ParticleEmitter_Destroy(int32_t system, int32_t emitter) {
    if (CParticleEmitter* e = UsedEmitter(system, emitter)) {
        // The record stays in its slot, which keeps the ids behind it valid, and the slot is free
        // for the next creation.
        e->used = false;
        --g_LiveEmitters;
    }
}

void ParticleEmitter_DestroyAll(int32_t system) {
    if (CParticleSystem* s = ParticleSystem_Get(system)) ParticleEmitter_FreeAll(*s);
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter) { return UsedEmitter(system, emitter) != nullptr; }

void ParticleEmitter_Clear(int32_t system, int32_t emitter) {
    if (CParticleEmitter* e = UsedEmitter(system, emitter)) ClearFields(*e);
}

void ParticleEmitter_Region(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                            int32_t shape, int32_t distribution) {
    CParticleEmitter* e = UsedEmitter(system, emitter);
    if (!e) return;
    e->xmin = xmin;
    e->xmax = xmax;
    e->ymin = ymin;
    e->ymax = ymax;
    e->shape = shape;
    e->distribution = distribution;
}

// Stores what ParticleEmitter_RunStreams passes to a burst on each update: a positive number is a
// count, a negative one a chance of a single particle, 0 turns the stream off.
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) {
        DebugConsole().Output("part_emitter_stream :: particle system does not exist!");
        return;
    }
    // The range alone is checked: a destroyed emitter keeps its slot.
    if (emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size() ||
        !s->emitters[static_cast<size_t>(emitter)]) {
        DebugConsole().Output("part_emitter_stream :: specified emitter does not exist");
        return;
    }
    CParticleEmitter& e = *s->emitters[static_cast<size_t>(emitter)];
    e.type = type;
    e.number = number;
}

float Particle_RandomByDistribution(float min, float max, int32_t distribution) {
    // An empty or reversed range gives min without drawing a random number.
    if (max - min <= 0) return min;
    if (distribution == kPsDistrGaussian || distribution == kPsDistrInvGaussian) {
        float g = 0;
        // Rejection sampling: a candidate g between -3 and 3 is kept with probability exp(-g*g/2),
        // which is 1 at g = 0 and about 0.01 at the ends, so kept values crowd around 0.
        for (;;) {
            g = static_cast<float>((Random_Real(1) - 0.5) * 6.0);
            const float p = static_cast<float>(std::exp(-0.5 * static_cast<double>(g) * static_cast<double>(g)));
            if (static_cast<double>(p) > Random_Real(1)) break;
        }
        // Maps -3..3 onto min..max: for 0..1, g = 0 gives 0.5 and g = 1.5 gives 0.75.
        if (distribution == kPsDistrGaussian) return static_cast<float>(min + (g + 3.0) * (1.0 / 6.0) * (max - min));
        // Moves the lower half of the bell above the upper one, so values gather at both ends of
        // the range: for 0..1, g = 0.6 gives 0.1 and g = -0.6 becomes 5.4 and gives 0.9.
        if (g < 0) g += 6;
        return static_cast<float>(min + g * (1.0 / 6.0) * (max - min));
    }
    return static_cast<float>(min + Random_Real(1) * (max - min));
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number) {
    CParticleSystem* s = ParticleSystem_Get(system);
    const CParticleEmitter* found = UsedEmitter(system, emitter);
    if (!s || !found) return;
    // The emitter record may go when a creation reports; work on a copy.
    const CParticleEmitter e = *found;
    if (number < 0) {
        // One particle with chance 1 in -number (INT32_MIN is taken as the
        // largest chance the generator can draw).
        const int32_t n = number == INT32_MIN ? INT32_MAX : -number;
        if (Random_Int(n) != 0) return;
        number = 1;
    }
    // Makes room for the whole burst at once. The sum is taken in 64 bits because count plus a
    // large number could overflow 32.
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(s->count) + number, kParticleSystemMaxParticles);
    if (static_cast<int64_t>(s->particles.size()) <= wanted) s->particles.resize(static_cast<size_t>(wanted));
    if (number == 0) return;
    const bool invGaussian = e.distribution == kPsDistrInvGaussian;
    // The counter moves on only after a creation, so points rejected by the shape are drawn again
    // and do not shorten the burst.
    for (int32_t i = 0; i < number && s->count < kParticleSystemMaxParticles;) {
        float rx = Particle_RandomByDistribution(0, 1, e.distribution);
        float ry = Particle_RandomByDistribution(0, 1, e.distribution);
        if (invGaussian && e.shape != kPsShapeLine) {
            // Points near the region's edges, not only near its corners.
            if (Random_Real(1) < 0.5)
                rx = static_cast<float>(Random_Real(1));
            else
                ry = static_cast<float>(Random_Real(1));
        }
        const float dx = rx - 0.5f, dy = ry - 0.5f;
        // Shapes are tested in the unit square before scaling, where the ellipse is a circle of
        // radius 0.5 (0.25 is its square). rx = ry = 0.9 gives 0.16 + 0.16 = 0.32 and is rejected.
        if (e.shape == kPsShapeEllipse && dx * dx + dy * dy > 0.25f) continue;
        if (e.shape == kPsShapeDiamond && std::fabs(dx) + std::fabs(dy) > 0.5f) continue;
        const float x = e.xmin + (e.xmax - e.xmin) * rx;
        // A line uses rx on both axes, which keeps points on the diagonal from (xmin, ymin) to
        // (xmax, ymax): rx = 0.25 over 0..100 by 0..40 gives (25, 10).
        const float y = e.ymin + (e.ymax - e.ymin) * (e.shape == kPsShapeLine ? rx : ry);
        Particles_Create(system, x, y, type, 1);
        if (!ParticleType_Exists(type)) return;  // reported once; the rest would only repeat it
        ++i;
    }
}

void ParticleEmitter_RunStreams(CParticleSystem& s, int32_t systemId) {
    for (size_t i = 0; i < s.emitters.size(); ++i) {
        const CParticleEmitter* e = s.emitters[i].get();
        // Destroyed emitters keep their type and number, so `used` has to be tested as well.
        if (e && e->used && e->number != 0)
            ParticleEmitter_Burst(systemId, static_cast<int32_t>(i), e->type, e->number);
    }
}
