/*
 * Gives value tests a run loop, sprites and paths they can control, by putting small callbacks
 * into the host tables on top of the program's own wiring. The callbacks read the single World
 * returned by W(), so a test changes what the interpreter sees by editing its fields. Spawn enters
 * an instance in the room list, the instance hash and a private ownership list, which DestroyAll
 * empties. Reset calls DestroyAll before it replaces the World and then installs the hosts again.
 */
#include "fake_world.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/wiring_floors.h"
#include "values/hosts.h"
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
}  // namespace

void DestroyAll() {
    for (CInstance* i : Spawned()) {
        // The hash entry is removed first, because its key is read from the instance and the entry
        // must not outlive it.
        InstanceHash_Remove(&g_InstanceHash, i->i_id);
        delete i;
    }
    Spawned().clear();
    // The room list is dropped as a whole, since every instance Spawn linked into it is now
    // deleted.
    W().room = {nullptr, nullptr, 0};
}

void Reset() {
    DestroyAll();
    W() = World();
    InstallHosts();
    Object_Reset();
    BuiltinVariable_Free();
    BuiltinFunction_FreeTable();
    Error_State() = ErrorState{};
    Variable_ResetNames();
    if (g_pGlobal) KXObjectBase_Free(g_pGlobal);
    g_pGlobal = nullptr;
    g_pGlobalScope = nullptr;
    g_IsObjectModel = false;
    g_IsBytecode15 = true;
    g_ArrayError = {};
}

void AddBuiltinVariable(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                        BuiltinVariableHolder holder) {
    BuiltinVariable_Add(name, getter, setter, holder);
}

void AddBuiltinFunction(const char* name, TRoutineFn handler) {
    const BuiltinTableEntry row[] = {{name, handler, -1}};
    BuiltinFunction_AddTable(row);
}

CObject& AddObject(int32_t index, const std::string& name, int32_t parent) {
    while (Object_Count() <= index) Object_Add();
    CObject* o = Object_Data(index);
    o->name = name;
    o->parentIndex = parent;
    // The parent must already exist for the link in both directions to be made, so add parents
    // before children.
    if (CObject* p = Object_Data(parent)) {
        o->parent = p;
        p->children[index] = o;
    }
    return *o;
}

CInstance* Spawn(int32_t id, int32_t objectIndex, float depth) {
    auto* i = new CInstance(10, 20, id, objectIndex, true);
    // Depth must be set before the insertion that places the instance by it.
    i->i_depth = depth;
    InstanceList_InsertByDepth(&W().room, i);
    InstanceHash_Add(&g_InstanceHash, id, i);
    Spawned().push_back(i);
    return i;
}

namespace {

bool SpriteFrames(int32_t s, int32_t* frames) {
    auto it = W().spriteFrames.find(s);
    if (it == W().spriteFrames.end()) return false;
    *frames = it->second;
    return true;
}
bool PathInfo(int32_t p, float* length) {
    auto it = W().paths.find(p);
    if (it == W().paths.end()) return false;
    *length = it->second.length;
    return true;
}
bool PathPosition(int32_t p, float position, float* x, float* y, float* speed) {
    auto it = W().paths.find(p);
    if (it == W().paths.end()) return false;
    it->second.point(position, x, y);
    *speed = 100.0f;
    return true;
}

CInstance* FirstActive() { return W().room.first; }
int32_t PendingChangeCount() { return static_cast<int32_t>(W().pendingChanges.size()); }
CInstance* PendingChange(int32_t i) { return W().pendingChanges[static_cast<size_t>(i)]; }
int32_t PendingActivationCount() { return static_cast<int32_t>(W().pendingActivations.size()); }
CInstance* PendingActivation(int32_t i) { return W().pendingActivations[static_cast<size_t>(i)]; }
void AddPendingChange(CInstance* i) {
    auto& v = W().pendingChanges;
    // An instance is queued at most once, however often it is reported.
    if (std::find(v.begin(), v.end(), i) == v.end()) v.push_back(i);
}
CInstanceList* DepthList() { return &W().room; }

}  // namespace

void InstallHosts() {
    // The real interpreter, object runtime and object records, as the
    // program wires them; the run loop, sprites and paths are this world's.
    Wiring_InstallFloorHosts();
    ValuesResourcesHost& r = Values_ResourcesHost();
    r.spriteFrameCount = SpriteFrames;
    r.pathInfo = PathInfo;
    r.pathPosition = PathPosition;
    ValuesWorldHost& w = Values_WorldHost();
    // Clearing the table first leaves no world callback from the earlier wiring in entries not set
    // below.
    w = ValuesWorldHost{};
    w.firstActiveInstance = FirstActive;
    w.pendingObjectChangeCount = PendingChangeCount;
    w.pendingObjectChange = PendingChange;
    w.pendingActivationCount = PendingActivationCount;
    w.pendingActivation = PendingActivation;
    w.addPendingObjectChange = AddPendingChange;
    w.currentDepthList = DepthList;
}

// Fatal reports are recorded, not allowed to end the test run.
class QuietErrors : public ::testing::Environment {
  public:
    void SetUp() override {
        InstallHosts();
        Error_Hooks().writeOutput = [](const char*) {};
        Error_Hooks().exitProcess = [](int) {};
    }
};
// Registered during static initialisation, so SetUp runs before the first test; gtest owns the
// object.
const auto* const g_quietErrors = ::testing::AddGlobalTestEnvironment(new QuietErrors);

}  // namespace fake
