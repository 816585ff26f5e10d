// The particle system of a physics world: single particles and particle
// groups (liquids and soft bodies) that move under the world's gravity,
// push each other apart and stop against the world's fixtures. Particles
// are addressed by index (indices move down when deleted particles are
// swept out at the start of the next step); groups by an index into the
// group table. Every particle carries an integer category.
// Main thread only.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

// Particle flag bits the system acts on (the rest are carried unchanged).
inline constexpr uint32_t kParticleZombie = 1u << 1;
inline constexpr uint32_t kParticleWall = 1u << 2;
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

class CPhysicsParticleSystem {
  public:
    // Steps every particle by dt under gravity (metres per second squared).
    void Step(float dt, const b2Vec2& gravity, const b2World* bodies);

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

    // Group statistics (library units).
    int32_t GroupCount(const ParticleGroup& g) const { return g.last - g.first; }
    float GroupMass(const ParticleGroup& g) const;
    float GroupInertia(const ParticleGroup& g) const;
    b2Vec2 GroupCentre(const ParticleGroup& g) const;
    b2Vec2 GroupVelocity(const ParticleGroup& g) const;
    float GroupAngularVelocity(const ParticleGroup& g) const;

    float ParticleMass() const;
    float Stride() const { return 0.75f * 2 * radius; }

    int32_t maxCount = 0;  // 0: no limit
    float radius = 1;
    float density = 1;
    float damping = 1;
    float gravityScale = 1;

  private:
    void SweepZombies();
    void SolvePressure(float dt);
    void SolveRigid(ParticleGroup& g);
    void SolveBodies(const b2World* bodies, float dt);
    void Reorder(const std::vector<int32_t>& order);

    std::vector<uint32_t> flags_;
    std::vector<b2Vec2> positions_;
    std::vector<b2Vec2> velocities_;
    std::vector<ParticleColour> colours_;
    std::vector<int32_t> categories_;
    std::vector<int32_t> groupOf_;  // index into groups_, -1 for none
    // Groups are never freed while the system lives, so a pointer to a
    // destroyed one can still be recognised as destroyed.
    std::vector<std::unique_ptr<ParticleGroup>> groups_;
    void RecomputeRanges();
    int32_t GroupIndex(const ParticleGroup* group) const;
};
