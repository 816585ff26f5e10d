// Shared helpers of the physics built-ins.
#pragma once

#include <string>

#include "physics/physics.h"
#include "physics/world.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

inline constexpr char kNoWorld[] = "The current room does not have a physics world representation";
inline constexpr char kNoRoom[] = "No room is available to create a physics world for";
inline constexpr char kNoFixture[] = "The physics fixture does not exist";
inline constexpr char kNoBody[] = "The instance does not have an associated physics representation";
inline constexpr char kNoBindWorld[] = "Cannot bind a fixture if no physics world exists for the current room";
inline constexpr char kNoJoint[] = "A joint does not exist";
inline constexpr char kGroupShapeRefused[] =
    "The particle group's shape is too large to fill with particles, or its size is not a number";

// Reports a non-fatal runtime error with the system's text.
inline void PhysicsError(const std::string& text) { Error_ReportRuntime(text.c_str(), false); }

// The current room's world, or null after the world message.
inline CPhysicsWorld* WorldOrReport() {
    CPhysicsWorld* w = Physics_CurrentWorld();
    if (!w) PhysicsError(kNoWorld);
    return w;
}

// The particle family's world check: "<prefix> <message>".
inline CPhysicsWorld* ParticleWorld(const char* prefix) {
    CPhysicsWorld* w = Physics_CurrentWorld();
    if (!w) PhysicsError(std::string(prefix) + " " + kNoWorld);
    return w;
}

// Every physics built-in is registered through this: a library assertion
// that ends the handler has been reported, and the call returns.
template <BuiltinHandler Handler>
void PhysicsGuarded(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args) {
    Physics_Guarded([&] { Handler(result, self, other, argc, args); });
}

void InitPhysicsWorldFunctions(std::vector<BuiltinTableEntry>& out);
void InitPhysicsJointFunctions(std::vector<BuiltinTableEntry>& out);
void InitPhysicsParticleFunctions(std::vector<BuiltinTableEntry>& out);
