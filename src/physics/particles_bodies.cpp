// Particles and bodies: which particles touch which fixtures, the damping
// between them, and the sweep that keeps particles out of fixtures. Every
// change of a particle's momentum here goes, reversed, to the body as an
// impulse, so liquid carries and pushes dynamic bodies.
#include <algorithm>
#include <cmath>

#include "physics/particles.h"
#include "physics/particles_grid.h"

namespace {

// Signed distance from p to the shape's child (negative inside a polygon)
// and the unit direction from the shape towards p.
bool ShapeDistance(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p, int32_t child, float* distance,
                   b2Vec2* normal) {
    auto edge = [&](const b2Vec2& a, const b2Vec2& b) {
        const b2Vec2 v1 = b2Mul(xf, a), v2 = b2Mul(xf, b);
        b2Vec2 d = p - v1;
        const b2Vec2 s = v2 - v1;
        const float ds = b2Dot(d, s);
        if (ds > 0) {
            const float s2 = b2Dot(s, s);
            if (ds > s2)
                d = p - v2;
            else
                d -= (ds / s2) * s;
        }
        *distance = d.Length();
        *normal = *distance > 0 ? (1.0f / *distance) * d : b2Vec2(0, 0);
        return true;
    };
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            const b2Vec2 d = p - b2Mul(xf, circle.m_p);
            const float len = d.Length();
            *distance = len - circle.m_radius;
            *normal = len > 0 ? (1.0f / len) * d : b2Vec2(1, 0);
            return true;
        }
        case b2Shape::e_polygon: {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            if (poly.m_count < 3) return false;
            const b2Vec2 local = b2MulT(xf.q, p - xf.p);
            float maxDistance = -b2_maxFloat;
            b2Vec2 best = local;
            for (int32 i = 0; i < poly.m_count; ++i) {
                const float dot = b2Dot(poly.m_normals[i], local - poly.m_vertices[i]);
                if (dot > maxDistance) {
                    maxDistance = dot;
                    best = poly.m_normals[i];
                }
            }
            if (maxDistance > 0) {
                // Outside: the nearest of the closest face and the corners.
                b2Vec2 nearest = best;
                float nearest2 = maxDistance * maxDistance;
                for (int32 i = 0; i < poly.m_count; ++i) {
                    const b2Vec2 d = local - poly.m_vertices[i];
                    const float d2 = d.LengthSquared();
                    if (d2 < nearest2) {
                        nearest = d;
                        nearest2 = d2;
                    }
                }
                *distance = std::sqrt(nearest2);
                *normal = b2Mul(xf.q, nearest);
                normal->Normalize();
            } else {
                *distance = maxDistance;
                *normal = b2Mul(xf.q, best);
            }
            return true;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            return edge(e.m_vertex1, e.m_vertex2);
        }
        case b2Shape::e_chain: {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            if (child < 0 || child >= chain.m_count - 1) return false;
            return edge(chain.m_vertices[child], chain.m_vertices[child + 1]);
        }
        default:
            return false;
    }
}

class NearFixtures : public b2QueryCallback {
  public:
    explicit NearFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->IsSensor()) out_.push_back(fixture);
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

// The body's inverse mass and inverse rotational inertia about its centre.
void BodyInverseMass(const b2Body* body, float* invMass, float* invInertia) {
    const float m = body->GetMass();
    const float inertia = body->GetInertia() - m * body->GetLocalCenter().LengthSquared();
    *invMass = m > 0 ? 1.0f / m : 0.0f;
    *invInertia = inertia > 0 ? 1.0f / inertia : 0.0f;
}

}  // namespace

void CPhysicsParticleSystem::UpdateBodyContacts(b2World* bodies) {
    bodyContacts_.clear();
    nearFixtures_.clear();
    if (!bodies || flags_.empty()) return;
    const float diameter = 2 * radius, inverse = 1.0f / diameter;
    const b2Vec2 reach(diameter, diameter);
    b2AABB all;
    all.lowerBound = all.upperBound = positions_[0];
    for (const b2Vec2& p : positions_) {
        all.lowerBound = b2Min(all.lowerBound, p);
        all.upperBound = b2Max(all.upperBound, p);
    }
    all.lowerBound -= reach;
    all.upperBound += reach;
    if (!all.IsValid()) return;
    NearFixtures query(nearFixtures_);
    bodies->QueryAABB(&query, all);
    // A fixture of several children is reported once per child.
    std::sort(nearFixtures_.begin(), nearFixtures_.end());
    nearFixtures_.erase(std::unique(nearFixtures_.begin(), nearFixtures_.end()), nearFixtures_.end());

    const float particleInvMass = ParticleInvMass();
    for (b2Fixture* fixture : nearFixtures_) {
        b2Body* body = fixture->GetBody();
        const b2Shape& shape = *fixture->GetShape();
        const b2Transform& xf = body->GetTransform();
        const b2Vec2 centre = body->GetWorldCenter();
        float bodyInvMass = 0, bodyInvInertia = 0;
        BodyInverseMass(body, &bodyInvMass, &bodyInvInertia);
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            const b2AABB& box = fixture->GetAABB(child);
            ForEachInBox(box.lowerBound - reach, box.upperBound + reach, [&](int32_t i) {
                const b2Vec2 p = positions_[static_cast<size_t>(i)];
                float d = 0;
                b2Vec2 n;
                if (!ShapeDistance(shape, xf, p, child, &d, &n) || !(d < diameter)) return;
                const float invA = (flags_[static_cast<size_t>(i)] & kParticleWall) ? 0.0f : particleInvMass;
                const float rn = b2Cross(p - centre, n);
                const float invM = invA + bodyInvMass + bodyInvInertia * rn * rn;
                ParticleBodyContact c;
                c.index = i;
                c.body = body;
                c.weight = 1 - d * inverse;
                c.normal = -n;
                c.mass = invM > 0 ? 1.0f / invM : 0.0f;
                bodyContacts_.push_back(c);
            });
        }
    }
}

void CPhysicsParticleSystem::SolveExtraDamping() {
    // Static pressure can push hard against bodies; damping the approach
    // once more keeps the contact from shaking.
    const float invMass = ParticleInvMass();
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        if (!(flags_[a] & kParticleStaticPressure)) continue;
        const b2Vec2 p = positions_[a];
        const b2Vec2 v = c.body->GetLinearVelocityFromWorldPoint(p) - velocities_[a];
        const float vn = b2Dot(v, c.normal);
        if (vn < 0) {
            const b2Vec2 f = (0.5f * c.mass * vn) * c.normal;
            velocities_[a] += invMass * f;
            c.body->ApplyLinearImpulse(-f, p, true);
        }
    }
}

void CPhysicsParticleSystem::SolveRigidDamping() {
    // A rigid group meets a body with the whole group's mass: the approach
    // at the contact is stopped with the impulse of the two masses together,
    // and the group takes its share as a whole (applied in SolveRigid).
    groupImpulse_.assign(groups_.size(), GroupImpulse{});
    struct Stats {
        b2Vec2 centre, velocity;
        float angular = 0, invMass = 0, invInertia = 0;
        bool known = false;
    };
    std::vector<Stats> stats(groups_.size());
    auto statsOf = [&](int32_t gi) -> const Stats& {
        Stats& s = stats[static_cast<size_t>(gi)];
        if (!s.known) {
            const ParticleGroup& g = *groups_[static_cast<size_t>(gi)];
            s.known = true;
            s.centre = GroupCentre(g);
            s.velocity = GroupVelocity(g);
            s.angular = GroupAngularVelocity(g);
            const float mass = GroupMass(g), inertia = GroupInertia(g);
            s.invMass = mass > 0 ? 1.0f / mass : 0.0f;
            s.invInertia = inertia > 0 ? 1.0f / inertia : 0.0f;
        }
        return s;
    };
    for (const auto& c : bodyContacts_) {
        const size_t a = static_cast<size_t>(c.index);
        if (!InRigidGroup(c.index)) continue;
        const int32_t gi = groupOf_[a];
        const Stats& s = statsOf(gi);
        const b2Vec2 p = positions_[a];
        const b2Vec2 groupVelocity = s.velocity + b2Cross(s.angular, p - s.centre);
        const float vn = b2Dot(c.body->GetLinearVelocityFromWorldPoint(p) - groupVelocity, c.normal);
        if (vn >= 0) continue;
        float bodyInvMass = 0, bodyInvInertia = 0;
        BodyInverseMass(c.body, &bodyInvMass, &bodyInvInertia);
        const float ta = b2Cross(p - s.centre, c.normal);
        const float tb = b2Cross(p - c.body->GetWorldCenter(), c.normal);
        const float invSum = s.invMass + s.invInertia * ta * ta + bodyInvMass + bodyInvInertia * tb * tb;
        if (!(invSum > 0)) continue;
        const float f = damping * std::min(c.weight, 1.0f) * vn / invSum;
        GroupImpulse& gimp = groupImpulse_[static_cast<size_t>(gi)];
        gimp.linear += (f * s.invMass) * c.normal;
        gimp.angular += f * ta * s.invInertia;
        c.body->ApplyLinearImpulse(-f * c.normal, p, true);
    }
}

void CPhysicsParticleSystem::SolveCollision(const SubStep& step, b2World* bodies) {
    if (!bodies) return;
    const b2Vec2 reach(2 * radius, 2 * radius);
    const float mass = ParticleMass();
    for (b2Fixture* fixture : nearFixtures_) {
        b2Body* body = fixture->GetBody();
        const b2Transform& xf = body->GetTransform();
        // Where the body was at the previous particle step: a particle it has
        // moved over since is swept from its old place relative to the body,
        // so the body pushes it out instead of swallowing it.
        const b2Transform* before = nullptr;
        if (step.iteration == 0) {
            auto it = previousTransforms_.find(body);
            if (it != previousTransforms_.end()) before = &it->second;
        }
        const bool circle = fixture->GetType() == b2Shape::e_circle;
        const b2Vec2 circleCentre = circle ? static_cast<const b2CircleShape*>(fixture->GetShape())->m_p : b2Vec2(0, 0);
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            const b2AABB& box = fixture->GetAABB(child);
            ForEachInBox(box.lowerBound - reach, box.upperBound + reach, [&](int32_t i) {
                const size_t a = static_cast<size_t>(i);
                if (flags_[a] & kParticleWall) return;
                const b2Vec2 ap = positions_[a], av = velocities_[a];
                b2RayCastInput input;
                if (before) {
                    b2Vec2 local = b2MulT(*before, ap);
                    if (circle) {
                        // A circle turning about its own centre sweeps nothing.
                        local = b2MulT(xf.q, b2Mul(before->q, local - circleCentre)) + circleCentre;
                    }
                    input.p1 = b2Mul(xf, local);
                } else {
                    input.p1 = ap;
                }
                input.p2 = ap + step.dt * av;
                input.maxFraction = 1;
                b2RayCastOutput output;
                if (!fixture->RayCast(&output, input, child)) return;
                const b2Vec2 n = output.normal;
                const b2Vec2 p = (1 - output.fraction) * input.p1 + output.fraction * input.p2 + b2_linearSlop * n;
                const b2Vec2 v = step.invDt * (p - ap);
                velocities_[a] = v;
                // The body takes the momentum the particle lost against it.
                const b2Vec2 f = mass * (av - v);
                body->ApplyLinearImpulse(b2Dot(f, n) * n, p, true);
            });
        }
    }
}

void CPhysicsParticleSystem::RememberBodyTransforms(b2World* bodies) {
    // Every body of the list gets its entry; the entries of bodies that went
    // were erased with them (ForgetBody), so what is left is the list's
    // bodies alone, without emptying and refilling the table every step.
    for (b2Body* b = bodies->GetBodyList(); b; b = b->GetNext()) previousTransforms_[b] = b->GetTransform();
}
