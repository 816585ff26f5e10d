// The particle system of a physics world: single particles and particle
// groups (liquids, powders and soft bodies). Each step finds the touching
// particle pairs on a grid one particle diameter wide, and the particles
// that touch fixtures, then applies the forces the particles' flags ask for
// (pressure, damping, viscosity, surface tension, springs, elastic
// triangles, powder, walls, barriers, colour mixing, solid and rigid
// groups) and pushes particles out of fixtures, handing the equal and
// opposite impulse to dynamic bodies. Particles are addressed by index
// (indices move down when deleted particles are swept out at the start of
// the next step); groups by an index into the group table. Every particle
// carries an integer category.
// Main thread only.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Particle flag bits, as scripts pass them.
inline constexpr uint32_t kParticleWater = 0;
// The most particles one system holds, whatever its maximum count says.
inline constexpr int32_t kParticleCeiling = 1 << 20;
// The most lattice points one group's filling tests.
inline constexpr int64_t kLatticeProbeLimit = int64_t{1} << 24;

inline constexpr uint32_t kParticleZombie = 1u << 1;
inline constexpr uint32_t kParticleWall = 1u << 2;
inline constexpr uint32_t kParticleSpring = 1u << 3;
inline constexpr uint32_t kParticleElastic = 1u << 4;
inline constexpr uint32_t kParticleViscous = 1u << 5;
inline constexpr uint32_t kParticlePowder = 1u << 6;
inline constexpr uint32_t kParticleTensile = 1u << 7;
inline constexpr uint32_t kParticleColourMixing = 1u << 8;
inline constexpr uint32_t kParticleDestructionListener = 1u << 9;
inline constexpr uint32_t kParticleBarrier = 1u << 10;
inline constexpr uint32_t kParticleStaticPressure = 1u << 11;
inline constexpr uint32_t kParticleReactive = 1u << 12;
inline constexpr uint32_t kParticleRepulsive = 1u << 13;
// Group flag bits.
inline constexpr uint32_t kGroupSolid = 1u << 0;
inline constexpr uint32_t kGroupRigid = 1u << 1;
inline constexpr uint32_t kGroupCanBeEmpty = 1u << 2;

struct ParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct ParticleDef {
    uint32_t flags = 0;
    b2Vec2 position{0, 0};
    b2Vec2 velocity{0, 0};
    ParticleColour colour;
    int32_t category = 0;
};

struct ParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0, 0};
    float angle = 0;
    b2Vec2 linearVelocity{0, 0};
    float angularVelocity = 0;
    ParticleColour colour;
    float strength = 1;
    int32_t category = 0;
    // The shape the group fills: a circle or a polygon (null: none yet).
    std::unique_ptr<b2Shape> shape;
};

struct ParticleGroup {
    int32_t first = 0;  // particle index range [first, last)
    int32_t last = 0;
    uint32_t groupFlags = 0;
    float strength = 1;
    int32_t category = 0;
    b2Transform transform;
    bool destroyed = false;
};

// Two touching particles: weight 1 at the same place, 0 one diameter apart;
// the normal points from a to b.
struct ParticleContact {
    int32_t a = 0, b = 0;
    float weight = 0;
    b2Vec2 normal{0, 0};
    uint32_t flags = 0;  // both particles' flags together
};

// A particle within one diameter of a fixture; the normal points from the
// particle into the fixture; mass is the pair's effective mass along it.
struct ParticleBodyContact {
    int32_t index = 0;
    b2Body* body = nullptr;
    float weight = 0;
    b2Vec2 normal{0, 0};
    float mass = 0;
};

// A spring between two particles of a group, made when the group is made.
struct ParticlePair {
    int32_t a = 0, b = 0;
    uint32_t flags = 0;
    float strength = 1;
    float distance = 0;  // rest length
};

// An elastic triangle of three particles of a group: their rest offsets from
// the triangle's middle.
struct ParticleTriad {
    int32_t a = 0, b = 0, c = 0;
    uint32_t flags = 0;
    float strength = 1;
    b2Vec2 pa{0, 0}, pb{0, 0}, pc{0, 0};
};

class CPhysicsParticleSystem {
  public:
    // Steps every particle by dt under gravity (metres per second squared),
    // against and onto the bodies of the world (may be null). Runs before the
    // bodies' own step so the impulses it gives them act in that step.
    void Step(float dt, const b2Vec2& gravity, b2World* bodies);

    // The body is about to be destroyed: nothing of it is kept.
    void ForgetBody(const b2Body* body) { previousTransforms_.erase(body); }

    int32_t CreateParticle(const ParticleDef& def);
    void DestroyParticle(int32_t index);
    // Deletes the particles inside the shape placed at the transform; the count.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& xf);
    // A new group filled from the definition's shape; null when it has none.
    ParticleGroup* CreateGroup(const ParticleGroupDef& def);
    void DestroyGroupParticles(ParticleGroup* group);
    // Moves the particles of b into a and forgets b.
    void JoinGroups(ParticleGroup* a, ParticleGroup* b);
    bool GroupAlive(const ParticleGroup* group) const;

    int32_t Count() const { return static_cast<int32_t>(flags_.size()); }
    uint32_t Flags(int32_t i) const { return flags_[static_cast<size_t>(i)]; }
    void SetFlags(int32_t i, uint32_t flags) { flags_[static_cast<size_t>(i)] = flags; }
    const b2Vec2& Position(int32_t i) const { return positions_[static_cast<size_t>(i)]; }
    const b2Vec2& Velocity(int32_t i) const { return velocities_[static_cast<size_t>(i)]; }
    const ParticleColour& Colour(int32_t i) const { return colours_[static_cast<size_t>(i)]; }
    int32_t Category(int32_t i) const { return categories_[static_cast<size_t>(i)]; }
    const std::vector<ParticlePair>& Pairs() const { return pairs_; }
    const std::vector<ParticleTriad>& Triads() const { return triads_; }

    // Group statistics (library units).
    int32_t GroupCount(const ParticleGroup& g) const { return g.last - g.first; }
    float GroupMass(const ParticleGroup& g) const;
    float GroupInertia(const ParticleGroup& g) const;
    b2Vec2 GroupCentre(const ParticleGroup& g) const;
    b2Vec2 GroupVelocity(const ParticleGroup& g) const;
    float GroupAngularVelocity(const ParticleGroup& g) const;

    // Every particle stands for a square of the stride's side.
    float ParticleMass() const;
    float ParticleInvMass() const;
    float Stride() const { return 0.75f * 2 * radius; }

    int32_t maxCount = 0;  // 0: no limit
    float radius = 1;
    float density = 1;
    float damping = 1;
    float gravityScale = 1;

  private:
    struct SubStep {
        float dt = 0, invDt = 0;
        int32_t iteration = 0;
    };
    // Solver passes (particles_solver.cpp).
    void SolveIteration(const SubStep& step, const b2Vec2& gravity, b2World* bodies);
    void UpdateContacts();
    void ComputeWeight();
    void ComputeDepth();
    void SolveViscous();
    void SolveRepulsive(const SubStep& step);
    void SolvePowder(const SubStep& step);
    void SolveTensile(const SubStep& step);
    void SolveSolid(const SubStep& step);
    void SolveColourMixing();
    void SolveStaticPressure(const SubStep& step);
    void SolvePressure(const SubStep& step);
    void SolveDamping(const SubStep& step);
    void SolveElastic(const SubStep& step);
    void SolveSpring(const SubStep& step);
    void LimitVelocity(const SubStep& step);
    void SolveBarrier(const SubStep& step);
    void SolveRigid(const SubStep& step);
    void SolveWall();
    // Bodies (particles_bodies.cpp).
    void UpdateBodyContacts(b2World* bodies);
    void SolveExtraDamping();
    void SolveRigidDamping();
    void SolveCollision(const SubStep& step, b2World* bodies);
    void RememberBodyTransforms(b2World* bodies);
    // Pairs and triads (particles_links.cpp).
    void MakeLinksForGroup(int32_t groupIndex, const std::vector<std::pair<int64_t, int32_t>>& lattice);
    void MakeLinksBetween(int32_t first, int32_t middle, int32_t last);
    void LinkReactiveParticles();
    // Ties each particle of `from` to the touching particles `to` accepts
    // (pairs), closing triangles with particles `third` accepts (triads),
    // as the particles' flags ask; existing links are not repeated.
    void LinkTouching(const std::vector<int32_t>& from, const std::function<bool(int32_t)>& to,
                      const std::function<bool(int32_t)>& third);
    void RemapLinks(const std::vector<int32_t>& newIndex);
    float LinkStrength(int32_t a, int32_t b) const;
    // Grid (particles_solver.cpp): calls fn(i) for every particle whose grid
    // cell lies in the box, until fn answers false (when it answers).
    template <typename Fn>
    void ForEachInBox(const b2Vec2& lower, const b2Vec2& upper, Fn&& fn) const;
    void BuildGrid();

    void SweepZombies();
    void Reorder(const std::vector<int32_t>& order);
    void RecomputeRanges();
    int32_t GroupIndex(const ParticleGroup* group) const;
    bool InRigidGroup(int32_t i) const;

    std::vector<uint32_t> flags_;
    std::vector<b2Vec2> positions_;
    std::vector<b2Vec2> velocities_;
    std::vector<ParticleColour> colours_;
    std::vector<int32_t> categories_;
    std::vector<int32_t> groupOf_;  // index into groups_, -1 for none
    std::vector<float> staticPressure_;
    // Groups are never freed while the system lives, so a pointer to a
    // destroyed one can still be recognised as destroyed.
    std::vector<std::unique_ptr<ParticleGroup>> groups_;
    std::vector<ParticlePair> pairs_;
    std::vector<ParticleTriad> triads_;
    bool depthDirty_ = true;

    // Scratch of one step, kept to avoid allocating every frame.
    std::vector<std::pair<int64_t, int32_t>> grid_;  // (cell key, particle), sorted
    std::vector<ParticleContact> contacts_;
    std::vector<ParticleBodyContact> bodyContacts_;
    std::vector<float> weight_;
    std::vector<float> accumulation_;
    std::vector<b2Vec2> accumulation2_;
    std::vector<float> depth_;
    // Non-sensor fixtures near the particles, found once per iteration.
    std::vector<b2Fixture*> nearFixtures_;
    // Velocity changes the bodies' damping gives each rigid group in an
    // iteration, by group index.
    struct GroupImpulse {
        b2Vec2 linear{0, 0};
        float angular = 0;
    };
    std::vector<GroupImpulse> groupImpulse_;
    uint32_t allFlags_ = 0;
    uint32_t allGroupFlags_ = 0;
    // Where each body was at the previous particle step, so a body that moved
    // into particles since then sweeps them out instead of swallowing them.
    std::unordered_map<const b2Body*, b2Transform> previousTransforms_;
};
