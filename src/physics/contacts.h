// Contacts of one frame: the listener records touching fixture pairs while
// the world steps, one record per pair with up to 8 manifolds; the world then
// turns each record into the collision events of its two instances.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
    std::array<b2Manifold, kMaxManifolds> manifolds{};
    std::array<PhysicsWorldManifold, kMaxManifolds> worldManifolds{};

    void AddManifold(const b2Manifold& manifold, const PhysicsWorldManifold& world);
    int32_t PointCount() const;
    // The manifold that holds point n and the point's place in it.
    bool Locate(int32_t n, int32_t* manifold, int32_t* point) const;
};

// Records kept in one array that only grows (by 10) and is reused from frame
// to frame.
class PhysicsContactStack {
  public:
    PhysicsContactStack() { records_.resize(10); }
    void Push(b2Contact* contact);
    // The newest record, null when empty.
    const CPhysicsContact* Pop();
    void ForgetFixture(const b2Fixture* fixture);
    int32_t Count() const { return count_; }
    int32_t Capacity() const { return static_cast<int32_t>(records_.size()); }
    void Clear() {
        count_ = 0;
        index_.clear();
    }

  private:
    // A fixture pair in either order: the lower address first.
    struct PairKey {
        const b2Fixture* low;
        const b2Fixture* high;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            const auto a = reinterpret_cast<uintptr_t>(k.low), b = reinterpret_cast<uintptr_t>(k.high);
            return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + (a << 6) + (a >> 2)));
        }
    };
    static PairKey KeyOf(const b2Fixture* a, const b2Fixture* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

    std::vector<CPhysicsContact> records_;
    // The record of each pair among the first count_: a frame of thousands of
    // contacts finds its pair's record without walking every record.
    std::unordered_map<PairKey, int32_t, PairHash> index_;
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
