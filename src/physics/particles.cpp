#include "physics/particles.h"

#include <algorithm>
#include <cmath>

float CPhysicsParticleSystem::ParticleMass() const {
    const float stride = Stride();
    return density * stride * stride;
}

float CPhysicsParticleSystem::ParticleInvMass() const {
    const float mass = ParticleMass();
    return mass > 0 ? 1.0f / mass : 0.0f;
}

int32_t CPhysicsParticleSystem::CreateParticle(const ParticleDef& def) {
    // Without a set maximum a system still stops at kParticleCeiling: a group
    // shape thousands of metres wide would otherwise fill memory with
    // particles before the game ever saw a frame.
    const int32_t limit = maxCount > 0 ? std::min(maxCount, kParticleCeiling) : kParticleCeiling;
    if (Count() >= limit) return -1;
    flags_.push_back(def.flags);
    positions_.push_back(def.position);
    velocities_.push_back(def.velocity);
    colours_.push_back(def.colour);
    categories_.push_back(def.category);
    groupOf_.push_back(-1);
    staticPressure_.push_back(0);
    allFlags_ |= def.flags;
    return Count() - 1;
}

void CPhysicsParticleSystem::DestroyParticle(int32_t index) {
    if (index < 0 || index >= Count()) return;
    flags_[static_cast<size_t>(index)] |= kParticleZombie;
}

int32_t CPhysicsParticleSystem::DestroyInShape(const b2Shape& shape, const b2Transform& xf) {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (!(flags_[static_cast<size_t>(i)] & kParticleZombie) &&
            shape.TestPoint(xf, positions_[static_cast<size_t>(i)])) {
            flags_[static_cast<size_t>(i)] |= kParticleZombie;
            ++n;
        }
    return n;
}

int32_t CPhysicsParticleSystem::GroupIndex(const ParticleGroup* group) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].get() == group) return static_cast<int32_t>(i);
    return -1;
}

bool CPhysicsParticleSystem::GroupAlive(const ParticleGroup* group) const {
    return group && GroupIndex(group) >= 0 && !group->destroyed;
}

namespace {

// Narrows [*lo, *hi] to the x the shape covers on the line at y; false when
// the line plainly misses it. Circles and convex polygons, the shapes groups fill;
// any other shape keeps the whole span.
bool RowSpan(const b2Shape& shape, float y, float* lo, float* hi) {
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        const float dy = y - c.m_p.y;
        const float left = c.m_radius * c.m_radius - dy * dy;
        if (left < 0) return false;
        const float half = std::sqrt(left);
        *lo = std::max(*lo, c.m_p.x - half);
        *hi = std::min(*hi, c.m_p.x + half);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        // Inside is where n . p <= n . v for every edge (normal n, vertex v).
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        for (int32 i = 0; i < poly.m_count; ++i) {
            const b2Vec2 n = poly.m_normals[i];
            const float room = b2Dot(n, poly.m_vertices[i]) - n.y * y;
            if (n.x > 0)
                *hi = std::min(*hi, room / n.x);
            else if (n.x < 0)
                *lo = std::max(*lo, room / n.x);
            else if (room < 0)
                return false;
        }
    }
    // Near a vertex the bounds may cross by a rounding: the point test over
    // the columns around them decides.
    return true;
}

// The lattice column two before the one at x (the row's first), never before
// the box's corner.
int32_t FirstColumn(float x, float x0, float stride) {
    const double column = std::floor((static_cast<double>(x) - x0) / stride) - 2;
    return column > 0 ? static_cast<int32_t>(std::min(column, double{INT32_MAX})) : 0;
}

}  // namespace

ParticleGroup* CPhysicsParticleSystem::CreateGroup(const ParticleGroupDef& def) {
    if (!def.shape) return nullptr;
    auto group = std::make_unique<ParticleGroup>();
    group->groupFlags = def.groupFlags;
    group->strength = def.strength;
    group->category = def.category;
    group->transform.Set(def.position, def.angle);
    const int32_t gi = static_cast<int32_t>(groups_.size());
    group->first = group->last = Count();

    const float stride = Stride();
    // Where each new particle sits on the filling lattice, for its springs
    // and elastic triangles.
    std::vector<std::pair<int64_t, int32_t>> lattice;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    def.shape->ComputeAABB(&aabb, identity, 0);
    if (stride > 0) {
        // Rows and columns count up from the box's corner; a box far too large
        // for the particle budget stops at the count limit or the index range.
        const float x0 = std::floor(aabb.lowerBound.x / stride) * stride;
        const float y0 = std::floor(aabb.lowerBound.y / stride) * stride;
        int32_t row = 0;
        bool full = false;
        // Each row tests only the columns its span of the shape reaches, so a
        // sliver across a huge box costs its particles and its rows, not the
        // box's area. Rows and tested points together stop the walk after
        // kLatticeProbeLimit either way (a shape thinner than a stride, many
        // rows tall).
        int64_t probes = 0;
        for (float y = y0; y < aabb.upperBound.y && !full; y = y0 + static_cast<float>(++row) * stride) {
            if (++probes > kLatticeProbeLimit) break;
            float lo = aabb.lowerBound.x, hi = aabb.upperBound.x;
            if (!RowSpan(*def.shape, y, &lo, &hi)) continue;
            // Two columns to spare either side: the span is reckoned in floats
            // and the point test has the last word.
            int32_t column = FirstColumn(lo, x0, stride);
            const float last = hi + 2 * stride;
            for (float x = x0 + static_cast<float>(column) * stride; x < aabb.upperBound.x && x <= last;
                 x = x0 + static_cast<float>(++column) * stride) {
                if (++probes > kLatticeProbeLimit) {
                    full = true;
                    break;
                }
                const b2Vec2 local(x, y);
                if (!def.shape->TestPoint(identity, local)) continue;
                ParticleDef pd;
                pd.flags = def.flags;
                pd.position = b2Mul(group->transform, local);
                pd.velocity = def.linearVelocity + b2Cross(def.angularVelocity, pd.position - def.position);
                pd.colour = def.colour;
                pd.category = def.category;
                if (Count() >= INT32_MAX - 1 || CreateParticle(pd) < 0) {
                    full = true;
                    break;
                }
                groupOf_.back() = gi;
                lattice.emplace_back((static_cast<int64_t>(row) << 32) | static_cast<uint32_t>(column), Count() - 1);
            }
        }
    }
    group->last = Count();
    groups_.push_back(std::move(group));
    allGroupFlags_ |= def.groupFlags;
    if (def.groupFlags & kGroupSolid) depthDirty_ = true;
    MakeLinksForGroup(gi, lattice);
    return groups_.back().get();
}

void CPhysicsParticleSystem::DestroyGroupParticles(ParticleGroup* group) {
    if (!GroupAlive(group)) return;
    for (int32_t i = group->first; i < group->last; ++i) flags_[static_cast<size_t>(i)] |= kParticleZombie;
}

void CPhysicsParticleSystem::Reorder(const std::vector<int32_t>& order) {
    std::vector<int32_t> newIndex(flags_.size(), -1);
    for (size_t k = 0; k < order.size(); ++k) newIndex[static_cast<size_t>(order[k])] = static_cast<int32_t>(k);
    auto take = [&order](auto& v) {
        std::remove_reference_t<decltype(v)> out;
        out.reserve(order.size());
        for (int32_t i : order) out.push_back(v[static_cast<size_t>(i)]);
        v.swap(out);
    };
    take(flags_);
    take(positions_);
    take(velocities_);
    take(colours_);
    take(categories_);
    take(groupOf_);
    take(staticPressure_);
    RemapLinks(newIndex);
    RecomputeRanges();
    depthDirty_ = true;
}

void CPhysicsParticleSystem::RecomputeRanges() {
    for (auto& g : groups_) {
        g->first = Count();
        g->last = Count();
    }
    std::vector<bool> seen(groups_.size(), false);
    for (int32_t i = 0; i < Count(); ++i) {
        const int32_t gi = groupOf_[static_cast<size_t>(i)];
        if (gi < 0) continue;
        ParticleGroup& g = *groups_[static_cast<size_t>(gi)];
        if (!seen[static_cast<size_t>(gi)]) {
            seen[static_cast<size_t>(gi)] = true;
            g.first = i;
        }
        g.last = i + 1;
    }
}

void CPhysicsParticleSystem::JoinGroups(ParticleGroup* a, ParticleGroup* b) {
    if (!GroupAlive(a) || !GroupAlive(b) || a == b) return;
    const int32_t ai = GroupIndex(a), bi = GroupIndex(b);
    const int32_t countA = a->last - a->first;
    // The particles of b move to just after a's, so a's range stays whole.
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(Count()));
    for (int32_t i = 0; i < Count(); ++i) {
        const int32_t g = groupOf_[static_cast<size_t>(i)];
        if (g == bi) continue;
        order.push_back(i);
        if (g == ai && i + 1 == a->last)
            for (int32_t j = b->first; j < b->last; ++j) order.push_back(j);
    }
    for (int32_t j = b->first; j < b->last; ++j) groupOf_[static_cast<size_t>(j)] = ai;
    a->groupFlags |= b->groupFlags;
    b->destroyed = true;
    Reorder(order);
    allGroupFlags_ |= a->groupFlags;
    // The two sets of particles are tied where they touch.
    MakeLinksBetween(a->first, a->first + countA, a->last);
}

void CPhysicsParticleSystem::SweepZombies() {
    bool any = false;
    for (uint32_t f : flags_) any = any || (f & kParticleZombie);
    if (any) {
        std::vector<int32_t> order;
        order.reserve(flags_.size());
        for (int32_t i = 0; i < Count(); ++i)
            if (!(flags_[static_cast<size_t>(i)] & kParticleZombie)) order.push_back(i);
        Reorder(order);
    }
    for (auto& g : groups_)
        if (!g->destroyed && g->first == g->last && !(g->groupFlags & kGroupCanBeEmpty)) g->destroyed = true;
}

float CPhysicsParticleSystem::GroupMass(const ParticleGroup& g) const {
    return ParticleMass() * static_cast<float>(GroupCount(g));
}

b2Vec2 CPhysicsParticleSystem::GroupCentre(const ParticleGroup& g) const {
    b2Vec2 c(0, 0);
    const int32_t n = GroupCount(g);
    if (n <= 0) return c;
    for (int32_t i = g.first; i < g.last; ++i) c += positions_[static_cast<size_t>(i)];
    return (1.0f / static_cast<float>(n)) * c;
}

b2Vec2 CPhysicsParticleSystem::GroupVelocity(const ParticleGroup& g) const {
    b2Vec2 v(0, 0);
    const int32_t n = GroupCount(g);
    if (n <= 0) return v;
    for (int32_t i = g.first; i < g.last; ++i) v += velocities_[static_cast<size_t>(i)];
    return (1.0f / static_cast<float>(n)) * v;
}

float CPhysicsParticleSystem::GroupInertia(const ParticleGroup& g) const {
    const b2Vec2 c = GroupCentre(g);
    float inertia = 0;
    for (int32_t i = g.first; i < g.last; ++i) {
        const b2Vec2 d = positions_[static_cast<size_t>(i)] - c;
        inertia += ParticleMass() * b2Dot(d, d);
    }
    return inertia;
}

float CPhysicsParticleSystem::GroupAngularVelocity(const ParticleGroup& g) const {
    const b2Vec2 c = GroupCentre(g);
    const b2Vec2 vc = GroupVelocity(g);
    float num = 0, den = 0;
    for (int32_t i = g.first; i < g.last; ++i) {
        const b2Vec2 d = positions_[static_cast<size_t>(i)] - c;
        num += b2Cross(d, velocities_[static_cast<size_t>(i)] - vc);
        den += b2Dot(d, d);
    }
    return den > 0 ? num / den : 0.0f;
}

bool CPhysicsParticleSystem::InRigidGroup(int32_t i) const {
    const int32_t g = groupOf_[static_cast<size_t>(i)];
    return g >= 0 && (groups_[static_cast<size_t>(g)]->groupFlags & kGroupRigid);
}

void CPhysicsParticleSystem::Step(float dt, const b2Vec2& gravity, b2World* bodies) {
    SweepZombies();
    allFlags_ = 0;
    for (uint32_t f : flags_) allFlags_ |= f;
    allGroupFlags_ = 0;
    for (const auto& g : groups_)
        if (!g->destroyed) allGroupFlags_ |= g->groupFlags;
    if (Count() == 0) {
        // Without particles the bodies' places are of no use, and keeping
        // them would cost a pass over every body each step: a particle made
        // later was not there when the bodies moved, so it has nothing to be
        // swept out of.
        if (!previousTransforms_.empty()) previousTransforms_.clear();
        return;
    }
    if (!(dt > 0) || !(radius > 0)) {
        if (bodies) RememberBodyTransforms(bodies);
        return;
    }
    // Small particles under strong gravity need shorter steps to stay apart;
    // eight iterations bound the cost.
    const float g = gravity.Length() * std::fabs(gravityScale);
    const float estimate = std::ceil(std::sqrt(g / (0.01f * radius)) * dt);
    // Bounded before the conversion: a gravity of 1e20 makes an estimate no
    // integer holds.
    const int32_t iterations = std::isfinite(estimate) ? static_cast<int32_t>(std::clamp(estimate, 1.0f, 8.0f)) : 1;
    SubStep step;
    step.dt = dt / static_cast<float>(iterations);
    step.invDt = 1.0f / step.dt;
    for (step.iteration = 0; step.iteration < iterations; ++step.iteration) SolveIteration(step, gravity, bodies);
    if (bodies) RememberBodyTransforms(bodies);
}
