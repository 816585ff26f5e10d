#include "physics/contacts.h"

#include "physics/object.h"
#include "physics/world.h"
#include "platform/console.h"

void CPhysicsContact::AddManifold(const b2Manifold& manifold, const PhysicsWorldManifold& world) {
    if (manifoldCount >= kMaxManifolds) {
        DebugConsole().Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    manifolds[static_cast<size_t>(manifoldCount)] = manifold;
    worldManifolds[static_cast<size_t>(manifoldCount)] = world;
    ++manifoldCount;
}

int32_t CPhysicsContact::PointCount() const {
    int32_t total = 0;
    for (int32_t i = 0; i < manifoldCount; ++i) total += manifolds[static_cast<size_t>(i)].pointCount;
    return total;
}

bool CPhysicsContact::Locate(int32_t n, int32_t* manifold, int32_t* point) const {
    if (n < 0) return false;
    int32_t before = 0;
    for (int32_t i = 0; i < manifoldCount; ++i) {
        const int32_t count = manifolds[static_cast<size_t>(i)].pointCount;
        if (n < before + count) {
            *manifold = i;
            *point = n - before;
            return true;
        }
        before += count;
    }
    return false;
}

void PhysicsContactStack::Push(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    PhysicsWorldManifold world;
    world.normalX = wm.normal.x;
    world.normalY = wm.normal.y;
    for (int i = 0; i < b2_maxManifoldPoints; ++i) world.points[static_cast<size_t>(i)] = wm.points[i];
    const b2Manifold& manifold = *contact->GetManifold();
    const auto [at, added] = index_.try_emplace(KeyOf(a, b), count_);
    if (!added) {
        records_[static_cast<size_t>(at->second)].AddManifold(manifold, world);
        return;
    }
    if (count_ == Capacity()) records_.resize(records_.size() + 10);
    CPhysicsContact& r = records_[static_cast<size_t>(count_++)];
    r.manifoldCount = 1;
    r.fixtureA = a;
    r.fixtureB = b;
    r.manifolds[0] = manifold;
    r.worldManifolds[0] = world;
}

const CPhysicsContact* PhysicsContactStack::Pop() {
    if (count_ == 0) return nullptr;
    const CPhysicsContact& r = records_[static_cast<size_t>(--count_)];
    // A pair forgotten with its fixture has no entry left to remove.
    if (r.fixtureA && r.fixtureB) index_.erase(KeyOf(r.fixtureA, r.fixtureB));
    return &r;
}

void PhysicsContactStack::ForgetFixture(const b2Fixture* fixture) {
    // Popped records are searched too: the one whose events are running is
    // read by the collision queries after a script may have removed the
    // fixture (the rest past the count are only reused by later pushes).
    for (size_t i = 0; i < records_.size(); ++i) {
        CPhysicsContact& r = records_[i];
        // A later fixture may take the same address: the pair must not find
        // this record again.
        if ((r.fixtureA == fixture || r.fixtureB == fixture) && r.fixtureA && r.fixtureB &&
            static_cast<int32_t>(i) < count_)
            index_.erase(KeyOf(r.fixtureA, r.fixtureB));
        if (r.fixtureA == fixture) r.fixtureA = nullptr;
        if (r.fixtureB == fixture) r.fixtureB = nullptr;
    }
}

void PhysicsContactListener::BeginContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) world_.Contacts().Push(contact);
}

void PhysicsContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) { world_.Contacts().Push(contact); }

bool PhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const PhysicsFixtureFilter* fa = Physics_FixtureFilter(a);
    const PhysicsFixtureFilter* fb = Physics_FixtureFilter(b);
    if (!fa || !fb) return b2ContactFilter::ShouldCollide(a, b);
    if (fa->group == fb->group && fa->group != 0) return fa->group > 0;
    return (fa->mask & fb->category) != 0 && (fb->mask & fa->category) != 0;
}
