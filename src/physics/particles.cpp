#include "physics/particles.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Velocity changes of two overlapping particles per unit of overlap, as a
// share of the speed that would separate them within one step.
constexpr float kPressureShare = 0.25f;

int64_t CellKey(int32_t x, int32_t y) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(y));
}

class ParticleRayCast : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (fixture->IsSensor()) return -1;
        hit = true;
        this->point = point;
        this->normal = normal;
        return fraction;
    }
    bool hit = false;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
};

}  // namespace

float CPhysicsParticleSystem::ParticleMass() const {
    const float stride = Stride();
    return density * stride * stride;
}

int32_t CPhysicsParticleSystem::CreateParticle(const ParticleDef& def) {
    if (maxCount > 0 && Count() >= maxCount) return -1;
    flags_.push_back(def.flags);
    positions_.push_back(def.position);
    velocities_.push_back(def.velocity);
    colours_.push_back(def.colour);
    categories_.push_back(def.category);
    groupOf_.push_back(-1);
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
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    def.shape->ComputeAABB(&aabb, identity, 0);
    if (stride > 0) {
        for (float y = std::floor(aabb.lowerBound.y / stride) * stride; y < aabb.upperBound.y; y += stride)
            for (float x = std::floor(aabb.lowerBound.x / stride) * stride; x < aabb.upperBound.x; x += stride) {
                const b2Vec2 local(x, y);
                if (!def.shape->TestPoint(identity, local)) continue;
                ParticleDef pd;
                pd.flags = def.flags;
                pd.position = b2Mul(group->transform, local);
                pd.velocity = def.linearVelocity + b2Cross(def.angularVelocity, pd.position - def.position);
                pd.colour = def.colour;
                pd.category = def.category;
                if (CreateParticle(pd) < 0) break;
                groupOf_.back() = gi;
            }
    }
    group->last = Count();
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

void CPhysicsParticleSystem::DestroyGroupParticles(ParticleGroup* group) {
    if (!GroupAlive(group)) return;
    for (int32_t i = group->first; i < group->last; ++i) flags_[static_cast<size_t>(i)] |= kParticleZombie;
}

void CPhysicsParticleSystem::Reorder(const std::vector<int32_t>& order) {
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
    RecomputeRanges();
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

void CPhysicsParticleSystem::SolvePressure(float dt) {
    const float diameter = 2 * radius;
    if (diameter <= 0 || dt <= 0 || Count() < 2) return;
    std::unordered_map<int64_t, std::vector<int32_t>> cells;
    cells.reserve(static_cast<size_t>(Count()));
    auto cellOf = [diameter](const b2Vec2& p) {
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(std::floor(p.x / diameter)),
                                           static_cast<int32_t>(std::floor(p.y / diameter)));
    };
    for (int32_t i = 0; i < Count(); ++i) {
        const auto [cx, cy] = cellOf(positions_[static_cast<size_t>(i)]);
        cells[CellKey(cx, cy)].push_back(i);
    }
    const float push = kPressureShare * diameter / dt;
    for (int32_t i = 0; i < Count(); ++i) {
        const b2Vec2 pi = positions_[static_cast<size_t>(i)];
        const auto [cx, cy] = cellOf(pi);
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                auto it = cells.find(CellKey(cx + dx, cy + dy));
                if (it == cells.end()) continue;
                for (int32_t j : it->second) {
                    if (j <= i) continue;
                    const int32_t gi = groupOf_[static_cast<size_t>(i)], gj = groupOf_[static_cast<size_t>(j)];
                    // Particles of one solid or rigid group keep their places.
                    if (gi >= 0 && gi == gj &&
                        (groups_[static_cast<size_t>(gi)]->groupFlags & (kGroupSolid | kGroupRigid)))
                        continue;
                    b2Vec2 d = positions_[static_cast<size_t>(j)] - pi;
                    const float dist = d.Length();
                    if (dist >= diameter) continue;
                    const b2Vec2 n = dist > b2_epsilon ? (1.0f / dist) * d : b2Vec2(1, 0);
                    const float w = 1 - dist / diameter;
                    b2Vec2 dv = (w * push * 0.5f) * n;
                    const float vn =
                        b2Dot(velocities_[static_cast<size_t>(j)] - velocities_[static_cast<size_t>(i)], n);
                    if (vn < 0) dv += (-0.5f * std::min(damping, 1.0f) * vn) * n;
                    const bool wallI = flags_[static_cast<size_t>(i)] & kParticleWall;
                    const bool wallJ = flags_[static_cast<size_t>(j)] & kParticleWall;
                    if (!wallI) velocities_[static_cast<size_t>(i)] -= dv;
                    if (!wallJ) velocities_[static_cast<size_t>(j)] += dv;
                }
            }
    }
}

void CPhysicsParticleSystem::SolveRigid(ParticleGroup& g) {
    if (GroupCount(g) <= 0) return;
    const b2Vec2 c = GroupCentre(g);
    const b2Vec2 vc = GroupVelocity(g);
    const float w = GroupAngularVelocity(g);
    for (int32_t i = g.first; i < g.last; ++i)
        velocities_[static_cast<size_t>(i)] = vc + b2Cross(w, positions_[static_cast<size_t>(i)] - c);
}

void CPhysicsParticleSystem::SolveBodies(const b2World* bodies, float dt) {
    if (!bodies) return;
    for (int32_t i = 0; i < Count(); ++i) {
        if (flags_[static_cast<size_t>(i)] & kParticleWall) continue;
        b2Vec2& v = velocities_[static_cast<size_t>(i)];
        const b2Vec2 p1 = positions_[static_cast<size_t>(i)];
        const b2Vec2 p2 = p1 + dt * v;
        if (b2DistanceSquared(p1, p2) <= b2_epsilon * b2_epsilon) continue;
        ParticleRayCast cast;
        bodies->RayCast(&cast, p1, p2);
        if (!cast.hit) continue;
        // The particle stops at the surface: what moved it into the fixture goes.
        const float vn = b2Dot(v, cast.normal);
        if (vn < 0) v -= vn * cast.normal;
        positions_[static_cast<size_t>(i)] = cast.point + (0.001f) * cast.normal - dt * v;
    }
}

void CPhysicsParticleSystem::Step(float dt, const b2Vec2& gravity, const b2World* bodies) {
    if (dt <= 0 || Count() == 0) {
        SweepZombies();
        return;
    }
    const b2Vec2 g = (dt * gravityScale) * gravity;
    for (int32_t i = 0; i < Count(); ++i)
        if (!(flags_[static_cast<size_t>(i)] & kParticleWall)) velocities_[static_cast<size_t>(i)] += g;
    SolvePressure(dt);
    for (auto& group : groups_)
        if (!group->destroyed && (group->groupFlags & kGroupRigid)) SolveRigid(*group);
    SolveBodies(bodies, dt);
    for (int32_t i = 0; i < Count(); ++i)
        if (!(flags_[static_cast<size_t>(i)] & kParticleWall))
            positions_[static_cast<size_t>(i)] += dt * velocities_[static_cast<size_t>(i)];
    for (auto& group : groups_) {
        if (group->destroyed || !(group->groupFlags & kGroupRigid) || GroupCount(*group) <= 0) continue;
        const float angle = group->transform.q.GetAngle() + dt * GroupAngularVelocity(*group);
        group->transform.Set(group->transform.p + dt * GroupVelocity(*group), angle);
    }
    SweepZombies();
}
