// The particle solver: neighbour contacts from a grid one diameter wide and
// the forces between particles. Velocities are changed in place, pass after
// pass; positions move once, at the end of every iteration. Every force is
// bounded by the critical velocity (one diameter per iteration), which keeps
// the system stable at any time step.
#include <algorithm>
#include <cmath>

#include "physics/particles.h"
#include "physics/particles_grid.h"

namespace {

// Strengths of the solver passes, as shares of the critical velocity or of
// the velocity difference they act on.
constexpr float kPressureStrength = 0.05f;
constexpr float kStaticPressureStrength = 0.2f;
constexpr float kStaticPressureRelaxation = 0.2f;
constexpr int32_t kStaticPressureIterations = 8;
constexpr float kElasticStrength = 0.25f;
constexpr float kSpringStrength = 0.25f;
constexpr float kViscousStrength = 0.25f;
constexpr float kSurfaceTensionPressureStrength = 0.2f;
constexpr float kSurfaceTensionNormalStrength = 0.2f;
constexpr float kRepulsiveStrength = 1.0f;
constexpr float kPowderStrength = 0.5f;
constexpr float kEjectionStrength = 0.5f;
constexpr float kColourMixingStrength = 0.5f;
// A particle with neighbours weighing up to 1 in all is under no pressure.
constexpr float kMinWeight = 1.0f;
constexpr float kMaxPressure = 0.25f;
constexpr float kMaxForce = 0.5f;
// How far ahead (in iterations) a barrier looks for crossing particles.
constexpr float kBarrierCollisionTime = 2.5f;

constexpr int64_t kRow = int64_t{1} << 32;

// A packed fluid gives each particle a handful of neighbours within one
// diameter. Particles heaped on one spot (a radius grown past their spacing,
// a group squeezed into a point) would pair every particle with every other:
// memory and time without end. A step keeps at most this many contacts per
// particle, and this many in all; the pairs past them are not pushed apart
// in that step.
constexpr size_t kMaxContactsPerParticle = 16;
constexpr size_t kMaxContacts = size_t{1} << 22;
// The pairs tested and found too far apart cost as much as contacts, and the
// contact bounds do not count them: a heap next to a heap (two cells' worth
// of particles a little over a diameter apart) tests every particle of one
// against every particle of the other. A packed fluid tests about eight
// pairs per particle; a step tests at most this many, on average.
constexpr size_t kMaxTestsPerParticle = 64;

}  // namespace

void CPhysicsParticleSystem::BuildGrid() {
    const float inv = 1.0f / (2 * radius);
    grid_.clear();
    grid_.reserve(flags_.size());
    for (size_t i = 0; i < flags_.size(); ++i) {
        const b2Vec2& p = positions_[i];
        const int32_t x = particle_grid::CellCoord(p.x, inv), y = particle_grid::CellCoord(p.y, inv);
        if (particle_grid::Outermost(x, y)) continue;
        grid_.emplace_back(particle_grid::CellKey(x, y), static_cast<int32_t>(i));
    }
    std::sort(grid_.begin(), grid_.end());
}

void CPhysicsParticleSystem::UpdateContacts() {
    BuildGrid();
    contacts_.clear();
    const float diameter = 2 * radius;
    const float squared = diameter * diameter, inverse = 1.0f / diameter;
    const size_t n = grid_.size();
    const size_t most = std::min(n * kMaxContactsPerParticle, kMaxContacts);
    size_t tests = n * kMaxTestsPerParticle;
    auto room = [&] { return tests > 0 && contacts_.size() < most; };
    auto add = [&](int32_t a, int32_t b) {
        --tests;
        const b2Vec2 d = positions_[static_cast<size_t>(b)] - positions_[static_cast<size_t>(a)];
        const float d2 = b2Dot(d, d);
        if (!(d2 < squared)) return;
        const float dist = std::sqrt(d2);
        ParticleContact c;
        c.a = a;
        c.b = b;
        c.weight = 1 - dist * inverse;
        // Two particles at one point part along x.
        c.normal = dist > 0 ? (1.0f / dist) * d : b2Vec2(1, 0);
        c.flags = flags_[static_cast<size_t>(a)] | flags_[static_cast<size_t>(b)];
        contacts_.push_back(c);
    };
    size_t below = 0;
    for (size_t s = 0; s < n && room(); ++s) {
        const int64_t key = grid_[s].first;
        const int32_t i = grid_[s].second;
        // The rest of this cell and the cell to the right.
        for (size_t t = s + 1; t < n && grid_[t].first <= key + 1 && room(); ++t) add(i, grid_[t].second);
        // The three cells of the row below.
        while (below < n && grid_[below].first < key + kRow - 1) ++below;
        for (size_t t = below; t < n && grid_[t].first <= key + kRow + 1 && room(); ++t) add(i, grid_[t].second);
    }
}

void CPhysicsParticleSystem::ComputeWeight() {
    weight_.assign(flags_.size(), 0.0f);
    for (const auto& c : bodyContacts_) weight_[static_cast<size_t>(c.index)] += c.weight;
    for (const auto& c : contacts_) {
        weight_[static_cast<size_t>(c.a)] += c.weight;
        weight_[static_cast<size_t>(c.b)] += c.weight;
    }
}

void CPhysicsParticleSystem::ComputeDepth() {
    // Depth: how far inside its solid group a particle lies, found by
    // relaxing from the particles on the group's surface inward.
    depth_.assign(flags_.size(), 0.0f);
    auto solid = [this](int32_t i) {
        const int32_t g = groupOf_[static_cast<size_t>(i)];
        return g >= 0 && (groups_[static_cast<size_t>(g)]->groupFlags & kGroupSolid);
    };
    std::vector<const ParticleContact*> inside;
    accumulation_.assign(flags_.size(), 0.0f);
    for (const auto& c : contacts_)
        if (groupOf_[static_cast<size_t>(c.a)] == groupOf_[static_cast<size_t>(c.b)] && solid(c.a)) {
            inside.push_back(&c);
            accumulation_[static_cast<size_t>(c.a)] += c.weight;
            accumulation_[static_cast<size_t>(c.b)] += c.weight;
        }
    for (size_t i = 0; i < flags_.size(); ++i)
        depth_[i] = solid(static_cast<int32_t>(i)) && accumulation_[i] >= 0.8f ? b2_maxFloat : 0.0f;
    const int32_t rounds = static_cast<int32_t>(std::sqrt(static_cast<float>(Count())));
    for (int32_t t = 0; t < rounds; ++t) {
        bool changed = false;
        for (const ParticleContact* c : inside) {
            float& da = depth_[static_cast<size_t>(c->a)];
            float& db = depth_[static_cast<size_t>(c->b)];
            const float r = 1 - c->weight;
            const float viaB = db + r, viaA = da + r;
            if (da > viaB) {
                da = viaB;
                changed = true;
            }
            if (db > viaA) {
                db = viaA;
                changed = true;
            }
        }
        if (!changed) break;
    }
    const float diameter = 2 * radius;
    for (float& d : depth_) d = d < b2_maxFloat ? d * diameter : 0.0f;
    depthDirty_ = false;
}

void CPhysicsParticleSystem::SolveViscous() {
    const float invMass = ParticleInvMass();
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        if (!(flags_[a] & kParticleViscous)) continue;
        const b2Vec2 p = positions_[a];
        const b2Vec2 v = c.body->GetLinearVelocityFromWorldPoint(p) - velocities_[a];
        const b2Vec2 f = (kViscousStrength * c.mass * c.weight) * v;
        velocities_[a] += invMass * f;
        c.body->ApplyLinearImpulse(-f, p, true);
    }
    for (const auto& c : contacts_) {
        if (!(c.flags & kParticleViscous)) continue;
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        const b2Vec2 f = (kViscousStrength * c.weight) * (velocities_[b] - velocities_[a]);
        velocities_[a] += f;
        velocities_[b] -= f;
    }
}

void CPhysicsParticleSystem::SolveRepulsive(const SubStep& step) {
    // Particles of different groups keep apart harder than plain pressure.
    const float strength = kRepulsiveStrength * 2 * radius * step.invDt;
    for (const auto& c : contacts_) {
        if (!(c.flags & kParticleRepulsive)) continue;
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        if (groupOf_[a] == groupOf_[b]) continue;
        const b2Vec2 f = (strength * c.weight) * c.normal;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::SolvePowder(const SubStep& step) {
    // Powder pushes apart only what is closer than the filling stride, so
    // grains neither clump nor flow like liquid.
    const float strength = kPowderStrength * 2 * radius * step.invDt;
    const float minWeight = 1.0f - 0.75f;
    const float invMass = ParticleInvMass();
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        if (!(flags_[a] & kParticlePowder) || c.weight <= minWeight) continue;
        const b2Vec2 f = (c.mass * strength * (c.weight - minWeight)) * c.normal;
        velocities_[a] -= invMass * f;
        c.body->ApplyLinearImpulse(f, positions_[a], true);
    }
    for (const auto& c : contacts_) {
        if (!(c.flags & kParticlePowder) || c.weight <= minWeight) continue;
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        const b2Vec2 f = (strength * (c.weight - minWeight)) * c.normal;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::SolveTensile(const SubStep& step) {
    // Surface tension: a particle with neighbours on one side only (on the
    // surface) is drawn towards them, and the surface pulled smooth.
    accumulation2_.assign(flags_.size(), b2Vec2(0, 0));
    for (const auto& c : contacts_) {
        if (!(c.flags & kParticleTensile)) continue;
        const b2Vec2 weighted = ((1 - c.weight) * c.weight) * c.normal;
        accumulation2_[static_cast<size_t>(c.a)] -= weighted;
        accumulation2_[static_cast<size_t>(c.b)] += weighted;
    }
    const float critical = 2 * radius * step.invDt;
    const float pressure = kSurfaceTensionPressureStrength * critical;
    const float normal = kSurfaceTensionNormalStrength * critical;
    const float maxVariation = kMaxForce * critical;
    for (const auto& c : contacts_) {
        if (!(c.flags & kParticleTensile)) continue;
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        const float h = weight_[a] + weight_[b];
        const b2Vec2 s = accumulation2_[b] - accumulation2_[a];
        const float fn = std::min(pressure * (h - 2) + normal * b2Dot(s, c.normal), maxVariation) * c.weight;
        const b2Vec2 f = fn * c.normal;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::SolveSolid(const SubStep& step) {
    // Particles of other groups found inside a solid group are pushed out
    // the harder the deeper they are.
    if (depth_.size() != flags_.size()) return;
    const float strength = step.invDt * kEjectionStrength;
    for (const auto& c : contacts_) {
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        if (groupOf_[a] == groupOf_[b]) continue;
        const float h = depth_[a] + depth_[b];
        if (h <= 0) continue;
        const b2Vec2 f = (strength * h * c.weight) * c.normal;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::SolveColourMixing() {
    constexpr int32_t strength = static_cast<int32_t>(128 * kColourMixingStrength);
    auto mix = [](uint8_t& x, uint8_t& y) {
        const int32_t d = (strength * (static_cast<int32_t>(y) - static_cast<int32_t>(x))) / 256;
        x = static_cast<uint8_t>(x + d);
        y = static_cast<uint8_t>(y - d);
    };
    for (const auto& c : contacts_) {
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        if (!(flags_[a] & flags_[b] & kParticleColourMixing)) continue;
        ParticleColour& ca = colours_[a];
        ParticleColour& cb = colours_[b];
        mix(ca.r, cb.r);
        mix(ca.g, cb.g);
        mix(ca.b, cb.b);
        mix(ca.a, cb.a);
    }
}

void CPhysicsParticleSystem::SolveStaticPressure(const SubStep& step) {
    // Pressure that holds a resting column up without the particles having
    // to squeeze together first: relaxed over the contacts a few times.
    const float critical = density * (2 * radius * step.invDt) * (2 * radius * step.invDt);
    const float perWeight = kStaticPressureStrength * critical;
    const float maxPressure = kMaxPressure * critical;
    for (int32_t t = 0; t < kStaticPressureIterations; ++t) {
        accumulation_.assign(flags_.size(), 0.0f);
        for (const auto& c : contacts_) {
            if (!(c.flags & kParticleStaticPressure)) continue;
            const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
            accumulation_[a] += c.weight * staticPressure_[b];
            accumulation_[b] += c.weight * staticPressure_[a];
        }
        for (size_t i = 0; i < flags_.size(); ++i) {
            if (flags_[i] & kParticleStaticPressure) {
                const float w = weight_[i];
                const float h = (accumulation_[i] + perWeight * (w - kMinWeight)) / (w + kStaticPressureRelaxation);
                staticPressure_[i] = std::clamp(h, 0.0f, maxPressure);
            } else {
                staticPressure_[i] = 0;
            }
        }
    }
}

void CPhysicsParticleSystem::SolvePressure(const SubStep& step) {
    // Pressure grows with the weight of the neighbours beyond the rest
    // packing, up to a bound that one iteration can resolve.
    const float critical = density * (2 * radius * step.invDt) * (2 * radius * step.invDt);
    const float perWeight = kPressureStrength * critical;
    const float maxPressure = kMaxPressure * critical;
    accumulation_.resize(flags_.size());
    for (size_t i = 0; i < flags_.size(); ++i) {
        // Powder and tensile particles have forces of their own instead.
        if (flags_[i] & (kParticlePowder | kParticleTensile)) {
            accumulation_[i] = 0;
            continue;
        }
        accumulation_[i] = std::min(perWeight * std::max(0.0f, weight_[i] - kMinWeight), maxPressure);
        if (flags_[i] & kParticleStaticPressure) accumulation_[i] += staticPressure_[i];
    }
    const float velocityPerPressure = step.dt / (density * 2 * radius);
    const float invMass = ParticleInvMass();
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        const b2Vec2 p = positions_[a];
        const float h = accumulation_[a] + perWeight * c.weight;
        const b2Vec2 f = (velocityPerPressure * c.weight * c.mass * h) * c.normal;
        velocities_[a] -= invMass * f;
        c.body->ApplyLinearImpulse(f, p, true);
    }
    for (const auto& c : contacts_) {
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        const float h = accumulation_[a] + accumulation_[b];
        const b2Vec2 f = (velocityPerPressure * c.weight * h) * c.normal;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::SolveDamping(const SubStep& step) {
    // Takes out approaching velocity along each contact: linearly by the
    // damping setting, and quadratically so fast impacts do not bounce.
    const float linear = damping;
    const float quadratic = 1.0f / (2 * radius * step.invDt);
    const float invMass = ParticleInvMass();
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        const b2Vec2 p = positions_[a];
        const b2Vec2 v = c.body->GetLinearVelocityFromWorldPoint(p) - velocities_[a];
        const float vn = b2Dot(v, c.normal);
        if (vn < 0) {
            const float d = std::max(linear * c.weight, std::min(-quadratic * vn, 0.5f));
            const b2Vec2 f = (d * c.mass * vn) * c.normal;
            velocities_[a] += invMass * f;
            c.body->ApplyLinearImpulse(-f, p, true);
        }
    }
    for (const auto& c : contacts_) {
        const size_t a = static_cast<size_t>(c.a), b = static_cast<size_t>(c.b);
        const float vn = b2Dot(velocities_[b] - velocities_[a], c.normal);
        if (vn < 0) {
            const float d = std::max(linear * c.weight, std::min(-quadratic * vn, 0.5f));
            const b2Vec2 f = (d * vn) * c.normal;
            velocities_[a] += f;
            velocities_[b] -= f;
        }
    }
}

void CPhysicsParticleSystem::SolveElastic(const SubStep& step) {
    // Each triangle is pulled towards its rest shape, turned to the best fit
    // of where its corners are heading.
    const float elastic = step.invDt * kElasticStrength;
    for (const auto& t : triads_) {
        if (!(t.flags & kParticleElastic)) continue;
        const size_t a = static_cast<size_t>(t.a), b = static_cast<size_t>(t.b), c = static_cast<size_t>(t.c);
        b2Vec2 pa = positions_[a] + step.dt * velocities_[a];
        b2Vec2 pb = positions_[b] + step.dt * velocities_[b];
        b2Vec2 pc = positions_[c] + step.dt * velocities_[c];
        const b2Vec2 mid = (1.0f / 3) * (pa + pb + pc);
        pa -= mid;
        pb -= mid;
        pc -= mid;
        b2Rot r;
        r.s = b2Cross(t.pa, pa) + b2Cross(t.pb, pb) + b2Cross(t.pc, pc);
        r.c = b2Dot(t.pa, pa) + b2Dot(t.pb, pb) + b2Dot(t.pc, pc);
        const float len = std::sqrt(r.s * r.s + r.c * r.c);
        if (!(len > 0)) continue;
        r.s /= len;
        r.c /= len;
        const float strength = elastic * t.strength;
        velocities_[a] += strength * (b2Mul(r, t.pa) - pa);
        velocities_[b] += strength * (b2Mul(r, t.pb) - pb);
        velocities_[c] += strength * (b2Mul(r, t.pc) - pc);
    }
}

void CPhysicsParticleSystem::SolveSpring(const SubStep& step) {
    // Each pair is pulled towards its rest length, judged where the two are
    // heading.
    const float spring = step.invDt * kSpringStrength;
    for (const auto& p : pairs_) {
        if (!(p.flags & kParticleSpring)) continue;
        const size_t a = static_cast<size_t>(p.a), b = static_cast<size_t>(p.b);
        const b2Vec2 pa = positions_[a] + step.dt * velocities_[a];
        const b2Vec2 pb = positions_[b] + step.dt * velocities_[b];
        const b2Vec2 d = pb - pa;
        const float r1 = d.Length();
        if (!(r1 > 0)) continue;
        const b2Vec2 f = (spring * p.strength * (p.distance - r1) / r1) * d;
        velocities_[a] -= f;
        velocities_[b] += f;
    }
}

void CPhysicsParticleSystem::LimitVelocity(const SubStep& step) {
    const float critical = 2 * radius * step.invDt;
    const float critical2 = critical * critical;
    for (b2Vec2& v : velocities_) {
        const float v2 = b2Dot(v, v);
        if (v2 > critical2)
            v *= std::sqrt(critical2 / v2);
        else if (!(v2 >= 0))
            v.SetZero();  // a broken velocity stops
    }
}

void CPhysicsParticleSystem::SolveBarrier(const SubStep& step) {
    // A particle about to pass between two paired barrier particles takes the
    // barrier's velocity at the crossing point; the pair takes the reaction.
    for (size_t i = 0; i < flags_.size(); ++i)
        if ((flags_[i] & (kParticleBarrier | kParticleWall)) == (kParticleBarrier | kParticleWall))
            velocities_[i].SetZero();
    const float tmax = kBarrierCollisionTime * step.dt;
    const b2Vec2 reach(2 * radius, 2 * radius);
    for (const auto& pair : pairs_) {
        if (!(pair.flags & kParticleBarrier)) continue;
        const size_t a = static_cast<size_t>(pair.a), b = static_cast<size_t>(pair.b);
        const b2Vec2 pa = positions_[a], pb = positions_[b];
        const b2Vec2 lower = b2Min(pa, pb), upper = b2Max(pa, pb);
        const b2Vec2 va = velocities_[a], vb = velocities_[b];
        const b2Vec2 pba = pb - pa, vba = vb - va;
        ForEachInBox(lower - reach, upper + reach, [&](int32_t ci) {
            const size_t c = static_cast<size_t>(ci);
            if (groupOf_[c] == groupOf_[a] || groupOf_[c] == groupOf_[b]) return;
            const b2Vec2 pc = positions_[c];
            const b2Vec2 vc = velocities_[c];
            // Solve (1 - s)(pa + t va) + s (pb + t vb) = pc + t vc: c crosses
            // the line between a and b at time t, between them when 0 <= s <= 1.
            const b2Vec2 pca = pc - pa, vca = vc - va;
            const float e2 = b2Cross(vba, vca);
            const float e1 = b2Cross(pba, vca) - b2Cross(pca, vba);
            const float e0 = b2Cross(pba, pca);
            auto along = [&](float t) {
                const b2Vec2 qba = pba + t * vba, qca = pca + t * vca;
                const float len2 = b2Dot(qba, qba);
                return len2 > 0 ? b2Dot(qba, qca) / len2 : -1.0f;
            };
            float s = -1;
            if (e2 == 0) {
                if (e1 == 0) return;
                const float t = -e0 / e1;
                if (!(t >= 0 && t < tmax)) return;
                s = along(t);
            } else {
                const float det = e1 * e1 - 4 * e0 * e2;
                if (det < 0) return;
                const float root = std::sqrt(det);
                float t1 = (-e1 - root) / (2 * e2), t2 = (-e1 + root) / (2 * e2);
                if (t1 > t2) std::swap(t1, t2);
                bool hit = false;
                for (float t : {t1, t2}) {
                    if (!(t >= 0 && t < tmax)) continue;
                    s = along(t);
                    if (s >= 0 && s <= 1) {
                        hit = true;
                        break;
                    }
                }
                if (!hit) return;
            }
            if (!(s >= 0 && s <= 1)) return;
            const b2Vec2 dv = va + s * vba - vc;
            velocities_[c] += dv;
            // The pair takes the reaction, shared by where c crosses.
            if (!(flags_[a] & kParticleWall)) velocities_[a] -= (1 - s) * dv;
            if (!(flags_[b] & kParticleWall)) velocities_[b] -= s * dv;
        });
    }
}

void CPhysicsParticleSystem::SolveRigid(const SubStep& step) {
    // A rigid group moves as one body: its particles take the velocity of
    // the group's motion (mean velocity and turn about the centre).
    for (auto& gp : groups_) {
        ParticleGroup& g = *gp;
        if (g.destroyed || !(g.groupFlags & kGroupRigid) || GroupCount(g) <= 0) continue;
        const b2Vec2 c = GroupCentre(g);
        b2Vec2 lv = GroupVelocity(g);
        float av = GroupAngularVelocity(g);
        const size_t gi = static_cast<size_t>(&gp - groups_.data());
        if (gi < groupImpulse_.size()) {
            // What the bodies' damping gave the group as a whole.
            lv += groupImpulse_[gi].linear;
            av += groupImpulse_[gi].angular;
        }
        const b2Rot rotation(step.dt * av);
        const b2Transform move(c + step.dt * lv - b2Mul(rotation, c), rotation);
        g.transform = b2Mul(move, g.transform);
        b2Transform velocity;
        velocity.p = step.invDt * move.p;
        velocity.q.s = step.invDt * move.q.s;
        velocity.q.c = step.invDt * (move.q.c - 1);
        for (int32_t i = g.first; i < g.last; ++i)
            velocities_[static_cast<size_t>(i)] = b2Mul(velocity, positions_[static_cast<size_t>(i)]);
    }
}

void CPhysicsParticleSystem::SolveWall() {
    for (size_t i = 0; i < flags_.size(); ++i)
        if (flags_[i] & kParticleWall) velocities_[i].SetZero();
}

void CPhysicsParticleSystem::SolveIteration(const SubStep& step, const b2Vec2& gravity, b2World* bodies) {
    UpdateContacts();
    UpdateBodyContacts(bodies);
    ComputeWeight();
    if (allGroupFlags_ & kGroupSolid) {
        if (depthDirty_ || depth_.size() != flags_.size()) ComputeDepth();
    }
    if (allFlags_ & kParticleReactive) LinkReactiveParticles();
    if (allFlags_ & kParticleViscous) SolveViscous();
    if (allFlags_ & kParticleRepulsive) SolveRepulsive(step);
    if (allFlags_ & kParticlePowder) SolvePowder(step);
    if (allFlags_ & kParticleTensile) SolveTensile(step);
    if (allGroupFlags_ & kGroupSolid) SolveSolid(step);
    if (allFlags_ & kParticleColourMixing) SolveColourMixing();
    const b2Vec2 g = (step.dt * gravityScale) * gravity;
    for (b2Vec2& v : velocities_) v += g;
    if (allFlags_ & kParticleStaticPressure) SolveStaticPressure(step);
    SolvePressure(step);
    SolveDamping(step);
    if (allFlags_ & kParticleStaticPressure) SolveExtraDamping();
    // Elastic and spring forces read the velocities as they now are; they
    // come late so what they see is nearly final.
    if (allFlags_ & kParticleElastic) SolveElastic(step);
    if (allFlags_ & kParticleSpring) SolveSpring(step);
    LimitVelocity(step);
    if (allGroupFlags_ & kGroupRigid) SolveRigidDamping();
    if (allFlags_ & kParticleBarrier) SolveBarrier(step);
    // These need the velocities the passes above settled on.
    SolveCollision(step, bodies);
    if (allGroupFlags_ & kGroupRigid) SolveRigid(step);
    if (allFlags_ & kParticleWall) SolveWall();
    for (size_t i = 0; i < flags_.size(); ++i) positions_[i] += step.dt * velocities_[i];
}
