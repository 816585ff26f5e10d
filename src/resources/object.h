// Objects: the templates of instances, their table, the OBJT reader, parent
// links with event inheritance resolved at load, the per-event object lists
// of the frame step, the collision pair list and each object's instance lists.
//
// OBJT record: {name, i32 sprite, u32 visible, u32 solid, i32 depth,
//   u32 persistent, i32 parent, i32 mask, [physics block: bytecode 6+],
//   u32 event-type count T, T offsets of {u32 n, n offsets of event records}}
// Physics block: u32 uses physics, u32 sensor, u32 shape, f32 density,
//   f32 restitution, i32 group, f32 linear damping, f32 angular damping,
//   i32 point count, [bytecode 9+: f32 friction, u32 awake, u32 kinematic],
//   point count {f32 x, f32 y}.
// Event record: {u32 subtype, event data (see event.h)}.
#pragma once

#include "resources/event.h"
#include "resources/game_file.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CInstance;

// Key of an event: the type in the high word, the subtype in the low word
// (a negative subtype sign-extends over the type).
constexpr uint64_t EventKey(int type, int subtype) {
    return (uint64_t(uint32_t(type)) << 32) | uint64_t(int64_t(subtype));
}

// Open-addressing map from event key to event (Robin Hood placement). The
// hash is the upper half of key * 0x9E3779B97F4A7C55, plus 1, in 31 bits.
class EventMap {
  public:
    EventMap();
    CEvent* Find(uint64_t key) const;
    void Insert(uint64_t key, CEvent* event);  // replaces an existing entry
    bool Erase(uint64_t key);
    int Count() const { return count_; }
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.hash != 0) f(s.key, s.value);
    }

  private:
    struct Slot {
        CEvent* value = nullptr;
        uint64_t key = 0;
        uint32_t hash = 0;  // 0 marks an empty slot
    };
    static uint32_t Hash(uint64_t key);
    void Grow();
    std::vector<Slot> slots_;
    int count_ = 0;
};

struct ObjectInstanceNode {
    ObjectInstanceNode* next = nullptr;
    ObjectInstanceNode* previous = nullptr;
    CInstance* instance = nullptr;
};
struct ObjectInstanceList {
    ObjectInstanceNode* first = nullptr;
    ObjectInstanceNode* last = nullptr;
    int count = 0;
    // Node of each instance in the list, so that a removal finds it at once:
    // ending a room or a game removes thousands of instances in any order.
    std::unordered_multimap<const CInstance*, ObjectInstanceNode*> nodes;
};

enum ObjectFlags : uint32_t {
    OBJ_SOLID = 1,
    OBJ_VISIBLE = 2,
    OBJ_PERSISTENT = 4,
    OBJ_IN_COLLISIONS = 8,
    OBJ_COLLISIONS_ON = 16,
    OBJ_COLLISION_TRACKED = 32,
    OBJ_COLLISIONS_EXPANDED = 64,
};

class CObject {
  public:
    explicit CObject(int index);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    bool LoadFromChunk(uint32_t record);

    CEvent* GetEvent(int type, int subtype) const { return events.Find(EventKey(type, subtype)); }
    bool HasEvent(int type, int subtype) const { return GetEvent(type, subtype) != nullptr; }
    CEvent* GetOwnEvent(int type, int subtype) const;
    bool IsDescendantOf(int index) const;
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);
    void MarkCollisionTracked();
    void RemoveInheritedEvents();
    // Drops every entry that points at one of `events` (another object's).
    void ForgetEvents(const std::vector<std::unique_ptr<CEvent>>& events);
    void ExpandCollisionEvents();

    std::string name;
    CObject* parent = nullptr;
    std::map<int, CObject*> children;
    EventMap events;
    // The events this object defines (the map also points at ancestors' ones).
    std::vector<std::unique_ptr<CEvent>> ownEvents;
    std::vector<std::pair<float, float>> physicsPoints;
    bool usesPhysics = false, sensor = false, awake = false, kinematic = false;
    uint32_t shape = 0;
    int collisionGroup = 0;
    float density = 0, restitution = 0;
    float linearDamping = 0, angularDamping = 0, friction = 0;
    ObjectInstanceList instances;
    ObjectInstanceList descendantInstances;
    uint32_t flags = OBJ_VISIBLE | OBJ_COLLISIONS_ON;
    int spriteIndex = -1;
    int depth = 0;
    int parentIndex = -1;
    int maskIndex = -1;
    int index;

  private:
    void ExpandOwnCollisions();
    void ClearInstanceList(ObjectInstanceList& list);
};

void Object_Reset();
bool Object_Load(const ChunkView& chunk);
void Object_LinkParents();
bool Object_Prepare();
void Object_FreeAll();
void Object_FreeEventLists();

CObject* ObjectTable_Find(int index);
CObject* Object_Data(int index);  // = ObjectTable_Find
bool Object_Exists(int index);
int Object_Count();
const char* Object_GetName(int index);
// Walks the object's own instance list in list order, calling fn(instance)
// until it returns true; gives true when fn stopped the walk.
bool CObject_ForEachInstance(CObject* object, bool (*fn)(CInstance*, void*), void* ctx);
void CObject_AddInstance(CObject* object, CInstance* instance);
void CObject_RemoveInstance(CObject* object, CInstance* instance);
int Object_FindByName(const char* name);
int Object_Add();
bool Object_Delete(int index);
void Object_ClearAllInstanceLists();

// Per-event object lists (types 0..14, subtypes 0..255), rebuilt at the first
// room start and after object events or parents change.
void Object_RebuildEventLists();
const std::vector<int>& Object_EventList(int type, int subtype);
// Calls fn(instance) for every instance of every object having the event
// (type, subtype): objects in the list's order, each object's instances in
// its instance order. The next node is read before fn runs, so fn may move
// or destroy its instance; callers skip the instances that take no part.
// An object deleted by an event takes no further part in the walk.
template <class F>
void Object_ForEachEventInstanceFound(int type, int subtype, F&& fn);
template <class F>
void Object_ForEachEventInstance(int type, int subtype, F&& fn) {
    Object_ForEachEventInstanceFound(type, subtype, [&](CInstance* inst, int, CEvent*) { fn(inst); });
}

// Changes whenever any object's event map gains, loses or replaces an entry
// or an object is deleted: a pass that found an object's event once for all
// its instances looks again when this has moved.
uint64_t Object_EventsGeneration();

// Object_ForEachEventInstance that also hands fn the object's event (type,
// subtype), found once per object and found again only after an event run
// by fn changed some object's events. fn(instance, objectIndex, event).
template <class F>
void Object_ForEachEventInstanceFound(int type, int subtype, F&& fn) {
    const std::vector<int>& list = Object_EventList(type, subtype);
    for (size_t k = 0; k < list.size(); ++k) {
        const int objectIndex = list[k];
        CObject* object = Object_Data(objectIndex);
        if (!object) continue;
        uint64_t generation = Object_EventsGeneration();
        CEvent* ev = object->GetEvent(type, subtype);
        for (ObjectInstanceNode* n = object->instances.first; n;) {
            ObjectInstanceNode* next = n->next;
            if (n->instance) {
                if (generation != Object_EventsGeneration()) {
                    generation = Object_EventsGeneration();
                    ev = object->GetEvent(type, subtype);
                }
                fn(n->instance, objectIndex, ev);
            }
            // An object deleted by fn's event takes no further part.
            if (generation != Object_EventsGeneration() && Object_Data(objectIndex) != object) break;
            n = next;
        }
    }
}

// Iterates the instances a built-in names by target: -1 self, -2 other,
// -3 all (the current room's active list), an id of 100000 or more that one
// instance, else an object index: the object's descendant instances, then
// the frame's pending object changes and activations of exactly that object,
// then, when asked, deactivated instances of the object or its descendants.
// The set is taken at Init; callers skip destroyed or deactivated instances.
class CInstanceIterator {
  public:
    void Init(int target, CInstance* self, CInstance* other, bool includeDeactivated);
    CInstance* Next() const { return at_ < list_.size() ? list_[at_] : nullptr; }
    void Advance() { ++at_; }

  private:
    std::vector<CInstance*> list_;
    size_t at_ = 0;
};

struct CollisionPair {
    int objectIndex;
    int otherIndex;
    CObject* object;
    CObject* other;
    uint8_t active;
};
const std::vector<CollisionPair>& Object_CollisionPairs();
void Object_BuildCollisionPairs();
