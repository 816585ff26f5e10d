// Joints between the bodies of two instances, kept under numeric ids (from 1,
// never reused, across every world of the run). Scripts read and write joint
// values by value id, switch motors and delete joints by id.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

enum class PhysicsJointKind : int32_t {
    Revolute = 1,
    Prismatic = 2,
    Distance = 3,
    Pulley = 4,
    Gear = 6,
    Wheel = 7,
    Weld = 8,
    Friction = 9,
    Rope = 10,
};

struct CPhysicsJoint {
    CPhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    int32_t id = 0;
    PhysicsJointKind kind = PhysicsJointKind::Distance;
    // Soft joints keep the frequency and damping ratio they were given (the
    // library holds the stiffness and damping made from them).
    float frequency = 0;
    float dampingRatio = 0;

    void EnableMotor(bool on);
    double GetValue(int32_t valueId) const;
    void SetValue(int32_t valueId, float value);
};

CPhysicsJoint* PhysicsJoint_Find(int32_t id);
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint);
// Deletes the joint (and first every gear joint built on it); false when absent.
bool PhysicsJoint_Delete(CPhysicsWorld* world, int32_t id);
// Deletes the record holding this library joint; false when none does.
bool PhysicsJoint_DeleteLibraryJoint(CPhysicsWorld* world, b2Joint* joint);
// Forgets every record of a world that is going (its library joints go with it).
void PhysicsJoint_ForgetWorld(const CPhysicsWorld* world);
// Forgets every record and restarts the ids (shut-down, after the rooms
// have freed their worlds; tests).
void PhysicsJoint_Reset();

// The creators: points and lengths in metres (rope length in pixels), angles
// in radians; the new joint's id, or -1.
struct PhysicsJointCreate {
    static int32_t Distance(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB, bool collide);
    static int32_t Rope(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB, float maxLength,
                        bool collide);
    static int32_t Revolute(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float lower, float upper, bool limit,
                            float maxMotorTorque, float motorSpeed, bool motor, bool collide);
    static int32_t Prismatic(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis, float lower,
                             float upper, bool limit, float maxMotorForce, float motorSpeed, bool motor, bool collide);
    static int32_t Pulley(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 groundA, b2Vec2 groundB, b2Vec2 localA,
                          b2Vec2 localB, float ratio, bool collide);
    static int32_t Wheel(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis, bool motor,
                         float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio, bool collide);
    static int32_t Gear(CPhysicsWorld& w, b2Body* a, b2Body* b, CPhysicsJoint& j1, CPhysicsJoint& j2, float ratio);
    static int32_t Weld(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float referenceAngle, float frequency,
                        float dampingRatio, bool collide);
    static int32_t Friction(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float maxForce, float maxTorque,
                            bool collide);
};
