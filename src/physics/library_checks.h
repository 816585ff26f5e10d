// The physics library stops the program on a failed assertion of its own.
// Every value a game can hand to it is checked here first, against the
// library's own condition; a refused value is reported with the library's
// condition text (through Physics_AssertHandler) and the operation does not
// happen. library_checks.cpp lists every assertion of the library and where
// the engine meets it.
//
// Main thread only.
#pragma once

#include <box2d/box2d.h>

#include <vector>

// Reports the library's condition text when ok is false; returns ok.
bool PhysicsCheck(bool ok, const char* condition);

// b2World: nothing may be made, changed or destroyed while it steps.
bool PhysicsCheckUnlocked(const b2World& world);
// b2Joint: a joint needs two different bodies.
bool PhysicsCheckJointBodies(const b2Body* a, const b2Body* b);
// b2GearJoint: both joints turn or slide and the second body of each is
// dynamic.
bool PhysicsCheckGearJoints(b2Joint* joint1, b2Joint* joint2);
// b2Body::SetMassData: the rotational inertia about the centre of mass
// stays positive.
bool PhysicsCheckMassData(const b2Body& body, const b2MassData& data);
// b2Fixture::SetDensity and the mass of a dynamic body: finite, not negative.
bool PhysicsCheckDensity(float density);
// b2FrictionJoint::SetMaxForce and SetMaxTorque: finite, not negative.
bool PhysicsCheckFrictionForce(float force);
bool PhysicsCheckFrictionTorque(float torque);
// b2RevoluteJoint::SetLimits and the prismatic limits: lower <= upper
// (false for a NaN limit).
bool PhysicsCheckLimits(float lower, float upper, const char* condition);
// b2PulleyJointDef::Initialize: ratio > epsilon (false for NaN).
bool PhysicsCheckPulleyRatio(float ratio);
// Shape numbers in metres: finite, or the shape would give the broad phase
// and the mass computation unusable bounds.
bool PhysicsCheckShapeValues(const std::vector<float>& values);
