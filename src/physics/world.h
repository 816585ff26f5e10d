// The physics world of a room: a Box2D world plus what the engine keeps
// beside it (the contacts of the frame, the particle system, the debug
// renderer, the stepping settings, the pixels-to-metres scale and the 32
// collision-category slots).
//
// Lengths the library sees are room pixels times the scale; the y axis
// points down as in the room. A body angle a shows as image_angle -a*180/pi.
// Main thread only.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/contacts.h"
#include "physics/particles.h"

class CInstance;
class CPhysicsFixture;
struct CPhysicsObject;
class CPhysicsDebugRender;
class CRoom;

inline constexpr float kPhysicsPi = 3.1415927f;
inline constexpr int kPhysicsCategorySlots = 32;

struct PhysicsCategorySlot {
    int32_t object = -1;  // -1: free
    uint32_t category = 0;
    uint32_t mask = 0;
};

// A script may set any integer as update speed. A frame takes at most this
// many library steps (an update speed a thousand times the room speed; far
// above it the frame would stall, and past a float's whole numbers the count
// of steps left would never go down).
inline constexpr int kPhysicsMaxStepsPerFrame = 1000;

class CPhysicsWorld {
  public:
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // A new world with the source's iterations, update speed, scale and
    // present gravity, and nothing in it.
    static std::unique_ptr<CPhysicsWorld> CloneEmpty(const CPhysicsWorld& source);
    ~CPhysicsWorld();
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // One game frame: paths, substeps, instance positions, collision events.
    void Update(int32_t roomSpeed, bool anyPath);
    void SetGravity(float gx, float gy);

    int32_t AssignCategory(int32_t objectIndex);
    int32_t CategoryForObject(int32_t objectIndex);
    void RefreshFilters();
    // An object's body is to be visited by the next frame step's passes
    // even if it sleeps (CPhysicsObject::MarkForSync).
    void NoteSyncPending() { syncPending_ = true; }

    // RefreshFilters when a slot's mask changed since the last one.
    void RefreshFiltersIfChanged() {
        if (filtersStale_) RefreshFilters();
    }

    // Binds a definition to an instance (making its body on the first
    // binding); the fixture index, or -1.
    int32_t BindFixture(CPhysicsFixture& fixture, CInstance* instance, float offsetX, float offsetY);
    // Deletes the joints of the body and then the body.
    void DestroyBody(b2Body* body);

    // Collision queries of the contact whose events are running.
    int32_t GetCollisionPointCount(const CInstance* instance) const;
    bool GetCollisionPoint(const CInstance* instance, int32_t n, float* x, float* y) const;
    bool GetCollisionNormal(const CInstance* instance, int32_t n, float* x, float* y) const;

    // Draws the library's debug view with the script flags.
    void DrawDebug(uint32_t scriptFlags);
    // The library draw flags the script flags switch on.
    static uint32_t DebugFlagsFor(uint32_t scriptFlags);

    // Particles (pixels in, pixels out; particles_world.cpp).
    int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, float alpha,
                           int32_t category);
    void DeleteParticle(int32_t index);
    void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    void DeleteParticlesInCircle(float x, float y, float radius);
    void DeleteParticlesInPolygon(const std::vector<b2Vec2>& points);
    void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx, float vy,
                            float angularVelocity, uint32_t colour, float alpha, float strength, int32_t category);
    void SetGroupBox(float halfWidth, float halfHeight);
    void SetGroupCircle(float radius);
    void SetGroupPolygon();
    void AddGroupPoint(float x, float y);
    // The new group's table index; -1 and nothing made when the pending shape
    // cannot be filled (kGroupShapeRefused says why to the script).
    int32_t EndParticleGroup();
    void DeleteParticleGroup(int32_t index);
    void JoinParticleGroups(int32_t to, int32_t from);
    // The group in a table slot, null for an invalid index, an empty slot or
    // a group the system has destroyed by itself (the slot is emptied then).
    ParticleGroup* Group(int32_t index);
    // Group readings: 0 particle count, 1 mass, 2 inertia, 3/4 centre x/y,
    // 5/6 velocity x/y, 7 angular velocity, 8/9 position x/y, 10 angle.
    double GroupReading(int32_t index, int which);
    uint32_t GroupFlags(int32_t index);
    void SetGroupFlags(int32_t index, uint32_t flags);
    void SetParticleFlags(int32_t index, uint32_t flags);
    void SetCategoryFlags(int32_t category, uint32_t flags);
    // Writes the selected fields of particles [start, end) at the buffer's
    // position and puts the position back.
    void ParticlesToBuffer(class Buffer& buffer, uint32_t selection, int32_t start, int32_t end);
    void DrawParticles(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame);
    void DrawParticlesExt(uint32_t typeMask, int32_t category, int32_t sprite, int32_t frame, float xscale,
                          float yscale, float angle, uint32_t colour, float alpha);
    const std::vector<ParticleGroup*>& GroupTable() const { return groupTable_; }

    b2World& Library() { return *world_; }
    const b2World& Library() const { return *world_; }
    PhysicsContactStack& Contacts() { return contacts_; }
    CPhysicsParticleSystem& Particles() { return particles_; }
    CPhysicsDebugRender& DebugRender() { return *debug_; }
    const PhysicsCategorySlot& Slot(int i) const { return slots_[static_cast<size_t>(i)]; }

    float scale;
    int32_t updateSpeed;
    int32_t iterations = 10;
    bool paused = false;
    // Set only while the two events of one contact run.
    const CPhysicsContact* currentContact = nullptr;

  private:
    void Init();
    void BeginStep();
    // Places the instances of the bodies that moved; `longFrame`: the
    // frame's steps were long enough for a body to fall asleep.
    void UpdateInstances(bool longFrame);
    // Places the instance where its body is (k: 1 / scale).
    void SyncInstance(b2Body* body, CInstance* instance, CPhysicsObject* obj, float k);
    void FollowPaths();
    void DispatchCollisionEvents();
    void DetachAllObjects();

    std::unique_ptr<b2World> world_;
    // A library assertion ended one of its steps (see Update).
    bool broken_ = false;
    PhysicsContactStack contacts_;
    std::unique_ptr<PhysicsContactListener> listener_;
    std::unique_ptr<PhysicsContactFilter> filter_;
    std::unique_ptr<CPhysicsDebugRender> debug_;
    CPhysicsParticleSystem particles_;
    std::array<PhysicsCategorySlot, kPhysicsCategorySlots> slots_{};
    // A slot's mask gained a bit since the last RefreshFilters. Fixtures get
    // their words only from their slot (at binding and by the refresh), so
    // while no mask changes a refresh would find every fixture as it is.
    bool filtersStale_ = false;
    // The frame step's passes over bodies (BeginStep, UpdateInstances) skip
    // a sleeping body when visiting it would change nothing: it has not
    // moved, its previous position is where it lies and its instance sits
    // where the last visit put it. What can break that marks the body
    // (CPhysicsObject::syncPending): a new body, the game writing the
    // instance's position or angle or destroying it, a transform set on a
    // body that cannot wake (a static one), and a body falling asleep in a
    // step (the next BeginStep records where it stopped). Both passes keep
    // the body list's order, as the library's results depend on the order
    // bodies are deleted in.
    struct StepVisit {
        b2Body* body;
        bool awake;  // awake when BeginStep visited it
    };
    std::vector<StepVisit> visits_;  // BeginStep's visits, in body-list order
    bool syncPending_ = false;       // some object may have syncPending set
    // The scale instances were last placed with: a new one places them all.
    float syncedScale_ = 0;
    bool scaleSynced_ = false;
    ParticleGroupDef pendingGroup_;
    std::vector<ParticleGroup*> groupTable_;
};

// The current room's world (null between rooms or in a room without one).
CPhysicsWorld* Physics_CurrentWorld();
CRoom* Physics_CurrentRoom();
// The frame rate the frame step runs the current room at.
int32_t Physics_RoomFrameRate();
// Gives a running room the world its stored definition asks for (gravity,
// scale, the room's frame rate as update speed); nothing otherwise.
void Physics_CreateRoomWorld(CRoom* room, const CRoom* stored);
