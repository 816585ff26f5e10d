#include "physics/builtins.h"

#include <vector>

#include "physics/builtins_internal.h"
#include "physics/physics.h"

void InitPhysicsFunctions() {
    // The library's assertions are taken in every run; they are reported
    // only once the handler is installed (debug runs), as the checks are.
    Physics_InstallAssertHook();
    std::vector<BuiltinTableEntry> table;
    InitPhysicsWorldFunctions(table);
    InitPhysicsJointFunctions(table);
    InitPhysicsParticleFunctions(table);
    BuiltinFunction_AddTable(table);
}
