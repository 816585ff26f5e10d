// A small stand-in for the resources, the run loop and the interpreter's
// tables, so that values, variables and instances are tested on their own.
// The functions of values/neighbours.h are defined here (strong), replacing
// the weak defaults of the engine library.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "values/instance.h"
#include "values/neighbours.h"

namespace fake {

struct Object {
  int32_t index = 0;
  int32_t parent = -1;
  std::string name;
  int32_t sprite = -1;
  int32_t mask = -1;
  int32_t depth = 0;
  bool solid = false;
  bool visible = true;
  bool persistent = false;
  bool physics = false;
  std::vector<CInstance*> instances;
};

struct BuiltinVar {
  std::string name;
  BuiltinVariableGetter getter;
  BuiltinVariableSetter setter;
};

struct Path {
  float length = 0;
  std::function<void(float, float*, float*)> point;   // position -> x, y
};

struct World {
  std::map<int32_t, Object> objects;
  std::map<int32_t, int32_t> spriteFrames;
  std::map<int32_t, Path> paths;
  CInstanceList room{nullptr, nullptr, 0};
  std::vector<CInstance*> pendingChanges;
  std::vector<CInstance*> pendingActivations;
  std::vector<BuiltinVar> builtins;
  std::vector<std::pair<std::string, TRoutineFn>> functions;
  bool version2 = false;
  // Names the built-in table's hash-only lookup would wrongly match.
  std::map<std::string, int32_t> builtinCollisions;
  // Code name -> name of the script that contains it.
  std::map<std::string, std::string> containers;
};

World& W();
// Empties the world and the variable tables, the globals and the instance hash.
void Reset();
Object& AddObject(int32_t index, const std::string& name, int32_t parent = -1);
CObject* AsCObject(Object& o);
// A new instance placed in the room's depth list and the instance hash.
CInstance* Spawn(int32_t id, int32_t objectIndex, float depth = 0);
// Deletes every instance made by Spawn.
void DestroyAll();

}  // namespace fake
