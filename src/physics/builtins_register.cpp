#include "physics/builtins.h"

#include <vector>

#include "physics/builtins_internal.h"

void InitPhysicsFunctions() {
    std::vector<BuiltinTableEntry> table;
    InitPhysicsWorldFunctions(table);
    InitPhysicsJointFunctions(table);
    InitPhysicsParticleFunctions(table);
    BuiltinFunction_AddTable(table);
}
