#include "physics/contacts.h"

#include <algorithm>

#include "physics/object.h"
#include "physics/world.h"
#include "platform/console.h"

void CPhysicsContact::Reset(b2Fixture* a, b2Fixture* b, const b2Manifold& manifold, const PhysicsWorldManifold& world) {
    manifoldCount = 1;
    fixtureA = a;
    fixtureB = b;
    firstManifold = manifold;
    firstWorldManifold = world;
    more.clear();
}

void CPhysicsContact::AddManifold(const b2Manifold& manifold, const PhysicsWorldManifold& world) {
    if (manifoldCount >= kMaxManifolds) {
        DebugConsole().Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    if (manifoldCount == 0) {
        firstManifold = manifold;
        firstWorldManifold = world;
    } else {
        more.resize(static_cast<size_t>(manifoldCount - 1));
        more.emplace_back(manifold, world);
    }
    ++manifoldCount;
}

int32_t CPhysicsContact::PointCount() const {
    int32_t total = 0;
    for (int32_t i = 0; i < manifoldCount; ++i) total += Manifold(i).pointCount;
    return total;
}

bool CPhysicsContact::Locate(int32_t n, int32_t* manifold, int32_t* point) const {
    if (n < 0) return false;
    int32_t before = 0;
    for (int32_t i = 0; i < manifoldCount; ++i) {
        const int32_t count = Manifold(i).pointCount;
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
    int32_t& record = index_.Entry(a, b);
    if (record >= 0 && record < count_) {
        Record(record).AddManifold(manifold, world);
        return;
    }
    record = count_;
    if (count_ == capacity_) Grow();
    Record(count_++).Reset(a, b, manifold, world);
}

void PhysicsContactStack::Grow() {
    capacity_ += 10;
    while (static_cast<int32_t>(blocks_.size()) * kBlockRecords < capacity_)
        blocks_.push_back(std::make_unique<CPhysicsContact[]>(kBlockRecords));
}

const CPhysicsContact* PhysicsContactStack::Pop() {
    if (count_ == 0) return nullptr;
    const CPhysicsContact& r = Record(--count_);
    // The popped records' pairs stay in the index, pointing past the count,
    // until the last pop forgets them all at once: nothing pushes while a
    // frame's records are being popped.
    if (count_ == 0) index_.Clear();
    return &r;
}

void PhysicsContactStack::ForgetFixture(const b2Fixture* fixture) {
    // The last popped record is searched too: its events may be running, and
    // the collision queries read it after a script may have removed the
    // fixture. Records popped before it are only overwritten by later
    // pushes, so a world's many fixtures going at once stay cheap.
    const int32_t searched = std::min(capacity_, count_ + 1);
    for (int32_t i = 0; i < searched; ++i) {
        CPhysicsContact& r = Record(i);
        // A later fixture may take the same address: the pair must not find
        // this record again.
        if ((r.fixtureA == fixture || r.fixtureB == fixture) && r.fixtureA && r.fixtureB && i < count_)
            index_.Erase(r.fixtureA, r.fixtureB);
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
