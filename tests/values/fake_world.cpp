#include "fake_world.h"

#include <algorithm>

#include "values/object_base.h"
#include "values/variables.h"

namespace fake {

World& W() {
  static World w;
  return w;
}

namespace {
std::vector<CInstance*>& Spawned() {
  static std::vector<CInstance*> s;
  return s;
}
Object* FromC(const CObject* o) { return reinterpret_cast<Object*>(const_cast<CObject*>(o)); }
}  // namespace

CObject* AsCObject(Object& o) { return reinterpret_cast<CObject*>(&o); }

void DestroyAll() {
  for (CInstance* i : Spawned()) {
    InstanceHash_Remove(&g_InstanceHash, i->i_id);
    delete i;
  }
  Spawned().clear();
  W().room = {nullptr, nullptr, 0};
}

void Reset() {
  DestroyAll();
  W() = World();
  Variable_ResetNames();
  if (g_pGlobal) KXObjectBase_Free(g_pGlobal, false);
  g_pGlobal = nullptr;
  g_pGlobalScope = nullptr;
  g_IsObjectModel = false;
  g_IsBytecode15 = true;
  g_ArrayError = {};
}

Object& AddObject(int32_t index, const std::string& name, int32_t parent) {
  Object& o = W().objects[index];
  o.index = index;
  o.name = name;
  o.parent = parent;
  return o;
}

CInstance* Spawn(int32_t id, int32_t objectIndex, float depth) {
  auto* i = new CInstance(10, 20, id, objectIndex, true);
  i->i_depth = depth;
  InstanceList_InsertByDepth(&W().room, i);
  InstanceHash_Add(&g_InstanceHash, id, i);
  Spawned().push_back(i);
  return i;
}

}  // namespace fake

using fake::W;

CObject* ObjectTable_Find(int32_t index) {
  auto it = W().objects.find(index);
  return it == W().objects.end() ? nullptr : fake::AsCObject(it->second);
}
const char* Object_GetName(int32_t index) {
  auto it = W().objects.find(index);
  return it == W().objects.end() ? "<undefined>" : it->second.name.c_str();
}
void CObject_AddInstance(CObject* o, CInstance* i) { fake::FromC(o)->instances.push_back(i); }
void CObject_RemoveInstance(CObject* o, CInstance* i) {
  auto& v = fake::FromC(o)->instances;
  v.erase(std::remove(v.begin(), v.end(), i), v.end());
}
bool CObject_ForEachInstance(CObject* o, bool (*fn)(CInstance*, void*), void* ctx) {
  for (CInstance* i : fake::FromC(o)->instances)
    if (fn(i, ctx)) return true;
  return false;
}
bool CObject_GetInfo(const CObject* o, ObjectInfo* info) {
  const fake::Object* f = fake::FromC(o);
  *info = {f->index, f->parent, f->sprite, f->mask, f->depth, f->solid, f->visible, f->persistent, f->physics};
  return true;
}
bool Sprite_GetFrameCount(int32_t s, int32_t* frames) {
  auto it = W().spriteFrames.find(s);
  if (it == W().spriteFrames.end()) return false;
  *frames = it->second;
  return true;
}
bool Game_IsVersion2() { return W().version2; }
bool Path_GetInfo(int32_t p, float* length) {
  auto it = W().paths.find(p);
  if (it == W().paths.end()) return false;
  *length = it->second.length;
  return true;
}
bool Path_GetPosition(int32_t p, float position, float* x, float* y, float* speed) {
  auto it = W().paths.find(p);
  if (it == W().paths.end()) return false;
  it->second.point(position, x, y);
  *speed = 100.0f;
  return true;
}

CInstance* Run_FirstActiveInstance() { return W().room.first; }
int32_t Run_PendingObjectChangeCount() { return static_cast<int32_t>(W().pendingChanges.size()); }
CInstance* Run_PendingObjectChange(int32_t i) { return W().pendingChanges[static_cast<size_t>(i)]; }
int32_t Run_PendingActivationCount() { return static_cast<int32_t>(W().pendingActivations.size()); }
CInstance* Run_PendingActivation(int32_t i) { return W().pendingActivations[static_cast<size_t>(i)]; }
void Run_AddPendingObjectChange(CInstance* i) {
  auto& v = W().pendingChanges;
  if (std::find(v.begin(), v.end(), i) == v.end()) v.push_back(i);
}
CInstanceList* Run_CurrentDepthList() { return &W().room; }

int32_t BuiltinVariable_Find(const char* name) {
  if (auto it = W().builtinCollisions.find(name); it != W().builtinCollisions.end()) return it->second;
  for (size_t i = 0; i < W().builtins.size(); ++i)
    if (W().builtins[i].name == name) return static_cast<int32_t>(i);
  return -1;
}
const char* BuiltinVariable_GetName(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= W().builtins.size()) return "<unknown built-in variable>";
  return W().builtins[static_cast<size_t>(id)].name.c_str();
}
int32_t BuiltinVariable_Count() { return static_cast<int32_t>(W().builtins.size()); }
BuiltinVariableGetter BuiltinVariable_Getter(int32_t id) {
  return (id >= 0 && static_cast<size_t>(id) < W().builtins.size()) ? W().builtins[static_cast<size_t>(id)].getter : nullptr;
}
BuiltinVariableSetter BuiltinVariable_Setter(int32_t id) {
  return (id >= 0 && static_cast<size_t>(id) < W().builtins.size()) ? W().builtins[static_cast<size_t>(id)].setter : nullptr;
}
int32_t BuiltinFunction_Find(const char* name) {
  for (size_t i = 0; i < W().functions.size(); ++i)
    if (W().functions[i].first == name) return static_cast<int32_t>(i);
  return -1;
}
TRoutineFn BuiltinFunction_GetHandler(int32_t i) {
  return (i >= 0 && static_cast<size_t>(i) < W().functions.size()) ? W().functions[static_cast<size_t>(i)].second : nullptr;
}
const char* BuiltinFunction_GetName(int32_t i) {
  return (i >= 0 && static_cast<size_t>(i) < W().functions.size()) ? W().functions[static_cast<size_t>(i)].first.c_str() : nullptr;
}
const char* Script_FindContainerName(const char* codeName) {
  auto it = W().containers.find(codeName);
  return it == W().containers.end() ? nullptr : it->second.c_str();
}
