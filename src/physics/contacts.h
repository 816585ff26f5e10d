// Contacts of one frame: the listener records touching fixture pairs while
// the world steps, one record per pair with up to 8 manifolds; the world then
// turns each record into the collision events of its two instances.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "physics/contact_pair_index.h"

class CPhysicsWorld;

struct PhysicsWorldManifold {
    float normalX = 0, normalY = 0;
    std::array<b2Vec2, b2_maxManifoldPoints> points{};
};

struct CPhysicsContact {
    static constexpr int kMaxManifolds = 8;
    int32_t manifoldCount = 0;
    b2Fixture* fixtureA = nullptr;  // null once that fixture was destroyed
    b2Fixture* fixtureB = nullptr;
    // The first manifold lives in the record; the rest (a pair solved in
    // several substeps of one frame) in `more`, which keeps its room when
    // the record is reused. Most pairs are solved once a frame, so a frame
    // of thousands of contacts touches a small record each.
    b2Manifold firstManifold{};
    PhysicsWorldManifold firstWorldManifold{};
    std::vector<std::pair<b2Manifold, PhysicsWorldManifold>> more;

    // Starts the record over with its first manifold.
    void Reset(b2Fixture* a, b2Fixture* b, const b2Manifold& manifold, const PhysicsWorldManifold& world);
    void AddManifold(const b2Manifold& manifold, const PhysicsWorldManifold& world);
    // Manifold i (below manifoldCount) and its world manifold.
    const b2Manifold& Manifold(int32_t i) const {
        return i == 0 ? firstManifold : more[static_cast<size_t>(i - 1)].first;
    }
    const PhysicsWorldManifold& WorldManifold(int32_t i) const {
        return i == 0 ? firstWorldManifold : more[static_cast<size_t>(i - 1)].second;
    }
    int32_t PointCount() const;
    // The manifold that holds point n and the point's place in it.
    bool Locate(int32_t n, int32_t* manifold, int32_t* point) const;
};

// Records kept in an array that only grows (by 10) and is reused from frame
// to frame. The array is stored in blocks of records that never move: a
// first frame of thousands of contacts grows it without copying the records
// already made.
class PhysicsContactStack {
  public:
    PhysicsContactStack() { Grow(); }
    void Push(b2Contact* contact);
    // The newest record, null when empty.
    const CPhysicsContact* Pop();
    void ForgetFixture(const b2Fixture* fixture);
    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    void Clear() {
        count_ = 0;
        index_.Clear();
    }

  private:
    static constexpr int32_t kBlockRecords = 64;
    CPhysicsContact& Record(int32_t i) {
        return blocks_[static_cast<size_t>(i / kBlockRecords)][static_cast<size_t>(i % kBlockRecords)];
    }
    // Ten more records, with a new block when they need one.
    void Grow();

    std::vector<std::unique_ptr<CPhysicsContact[]>> blocks_;
    int32_t capacity_ = 0;
    // The record of each pair pushed since the stack was last emptied (an
    // entry at or past count_ is a popped record's): a frame of thousands of
    // contacts finds its pair's record without walking every record.
    ContactPairIndex index_;
    int32_t count_ = 0;
};

class PhysicsContactListener : public b2ContactListener {
  public:
    explicit PhysicsContactListener(CPhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  private:
    CPhysicsWorld& world_;
};

// Two fixtures meet by the engine's 32-bit category and mask words (the
// library's own filter words are 16 bits wide) and the 16-bit group.
class PhysicsContactFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};
