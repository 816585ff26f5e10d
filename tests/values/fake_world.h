// A small stand-in for the run loop, sprites and paths, so that values,
// variables and instances are tested on their own. It installs itself in the
// values' world and resources host tables over the program's wiring; objects
// and the interpreter's tables are real.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "values/instance.h"
#include "resources/object.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"

namespace fake {

struct Path {
    float length = 0;
    std::function<void(float, float*, float*)> point;  // position -> x, y
};

struct World {
    std::map<int32_t, int32_t> spriteFrames;
    std::map<int32_t, Path> paths;
    CInstanceList room{nullptr, nullptr, 0};
    std::vector<CInstance*> pendingChanges;
    std::vector<CInstance*> pendingActivations;
    // Code name -> name of the script that contains it.
};

World& W();
// Empties the world, the built-in tables, the error state, the variable
// tables, the globals and the instance hash.
void Reset();
// Registers in the interpreter's real tables.
void AddBuiltinVariable(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                        BuiltinVariableHolder holder = BuiltinVariableHolder::kByGroup);
void AddBuiltinFunction(const char* name, TRoutineFn handler);
// A real object record at index (lower indexes are filled with plain objects).
CObject& AddObject(int32_t index, const std::string& name, int32_t parent = -1);
// A new instance placed in the room's depth list and the instance hash.
CInstance* Spawn(int32_t id, int32_t objectIndex, float depth = 0);
// The program's host wiring with this world's run loop, sprites and paths
// (every test of this executable starts with it).
void InstallHosts();
// Deletes every instance made by Spawn.
void DestroyAll();

}  // namespace fake
