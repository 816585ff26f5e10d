// The body of an instance: the wrapper of its Box2D body, made by the first
// fixture binding and owned by the instance (its physics-object field).
// Fixture indices are per body, from 0, never reused.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>

class CInstance;
class CPhysicsWorld;

// What the engine keeps of each library fixture (its user data points here):
// the 32-bit collision words and the group.
struct PhysicsFixtureFilter {
    uint32_t category = 0;
    uint32_t mask = 0;
    int16_t group = 0;
};

struct PhysicsFixtureRecord {
    b2Fixture* fixture = nullptr;
    PhysicsFixtureFilter filter;
};

const PhysicsFixtureFilter* Physics_FixtureFilter(const b2Fixture* fixture);

struct CPhysicsObject {
  public:
    CPhysicsObject(CPhysicsWorld& world, b2Body* body, int32_t slot, float offsetX, float offsetY);
    // Deletes the body's joints and the body (when the world still has it).
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    int32_t AddFixture(b2Fixture* fixture, const PhysicsFixtureFilter& filter);
    bool RemoveFixture(int32_t index);
    b2Fixture* Fixture(int32_t index) const;
    float GetDensity(int32_t index) const;
    float GetFriction(int32_t index) const;
    float GetRestitution(int32_t index) const;
    void SetDensity(int32_t index, float value);
    void SetFriction(int32_t index, float value);
    void SetRestitution(int32_t index, float value);
    // Gives every fixture the slot's words, keeping its group.
    void SetFilterWords(uint32_t category, uint32_t mask);

    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float px, float py, float fx, float fy);
    void ApplyLocalImpulse(float px, float py, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);
    void SetMassData(float mass, float cx, float cy, float inertia);
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);
    void Wake();

    // Draws the fixtures and joints of the body in the present colour.
    void DrawDebug() const;

    // The world forgets the body without destroying it (the world is going).
    void Detach() { body_ = nullptr; }

    b2Body* Body() const { return body_; }
    CPhysicsWorld& World() const { return world_; }
    // The next frame step visits the body even if it sleeps (see
    // CPhysicsWorld::StepVisit).
    void MarkForSync();

    float offsetX, offsetY;
    float previousX, previousY;
    int32_t slot;
    bool syncPending = false;

  private:
    CPhysicsWorld& world_;
    b2Body* body_;
    int32_t nextIndex_ = 0;
    std::map<int32_t, std::unique_ptr<PhysicsFixtureRecord>> fixtures_;
};

// The instance's body wrapper, null without one.
CPhysicsObject* Physics_ObjectOf(const CInstance* instance);
// Deletes the instance's body wrapper (its joints and body) and clears the field.
void Physics_DeleteObject(CInstance* instance);
// Whether A placed at (x, y, angle) overlaps B where it is.
bool Physics_TestOverlap(CInstance* a, CInstance* b, float x, float y, float angle);
// The instance's position, angle or life changed outside the physics step
// (the values host's instanceChanged).
void Physics_NoteInstanceChanged(CInstance* instance);
// The instance a body belongs to.
CInstance* Physics_BodyInstance(const b2Body* body);
