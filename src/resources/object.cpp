/*
 * Loads the game's objects and gives each a hash map from event key to event, which also holds the
 * events inherited from its parents. Object_Load reads the records, then Object_LinkParents ties
 * children to parents, copies missing events down and widens collision entries to the descendants
 * of the object they name. Object_RebuildEventLists derives the per-event object lists and the
 * collision pairs from those maps, so it has to run again after they change. One global table owns
 * the objects; an inherited map entry only borrows the ancestor's event. CInstanceIterator gathers
 * an object's instances for looping.
 */
#include "resources/object.h"

#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/options.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <cstring>

namespace {

constexpr int kBuckets = 512;
constexpr int kEventTypes = 15;
constexpr int kSubtypes = 256;

// The objects, the objects that have each event and the object pairs with
// collision events. Object_FreeAll() and Object_FreeEventLists() at
// shut-down leave the state of process start.
struct ObjectTable {
    // Objects by index; holes for empty OBJT slots and deleted objects.
    // Walks in the table's bucket order (index mod 512, then by index)
    // go through ForEachInBucketOrder.
    std::vector<CObject*> objects;  // owned
    // Indexes handed out so far, holes included. It is the next index for Object_Add and the step
    // limit of the parent walks, and it exceeds objects.size() when the last records of the chunk
    // are empty.
    int count = 0;
    std::vector<std::vector<int>> eventLists = std::vector<std::vector<int>>(kEventTypes * kSubtypes);
    std::vector<CollisionPair> collisionPairs;
    // Objects deleted while the game runs (owned). An object deleted by one
    // of its own events is still running that event's code, and an event
    // pass may still be walking its instance list: it leaves every table at
    // once but is freed only with the rest of the game's objects.
    std::vector<CObject*> retired;
};
ObjectTable g_ObjectTable;
const std::vector<int> g_NoObjects;

constexpr uint32_t kTagOBJT = ChunkTag("OBJT");

template <class F>
void ForEachInBucketOrder(F&& f) {
    // With 600 objects the order is 0, 512, 1, 513 and so on. The size is read once, so an object
    // appended by f is not visited.
    const int n = static_cast<int>(g_ObjectTable.objects.size());
    for (int b = 0; b < kBuckets && b < n; ++b)
        for (int i = b; i < n; i += kBuckets)
            if (g_ObjectTable.objects[static_cast<size_t>(i)]) f(g_ObjectTable.objects[static_cast<size_t>(i)]);
}

void InsertObject(CObject* obj) {
    size_t i = static_cast<size_t>(obj->index);
    if (g_ObjectTable.objects.size() <= i) g_ObjectTable.objects.resize(i + 1, nullptr);
    // The table owns its objects, so one already at this index is destroyed; for a hole this
    // deletes a null pointer, which does nothing.
    delete g_ObjectTable.objects[i];
    g_ObjectTable.objects[i] = obj;
}

void ListAppend(ObjectInstanceList& list, CInstance* inst) {
    auto* node = new ObjectInstanceNode{nullptr, list.last, inst};
    if (list.last)
        list.last->next = node;
    else
        list.first = node;
    list.last = node;
    ++list.count;
    // Lets ListRemove reach the node without walking the list. There is one lookup entry per
    // instance, so an instance must not be added to the same list twice.
    list.nodes.emplace(inst, node);
}

void ListRemove(ObjectInstanceList& list, CInstance* inst) {
    auto found = list.nodes.find(inst);
    // Removing an instance that is not in the list does nothing.
    if (found == list.nodes.end()) return;
    ObjectInstanceNode* n = found->second;
    list.nodes.erase(found);
    (n->previous ? n->previous->next : list.first) = n->next;
    (n->next ? n->next->previous : list.last) = n->previous;
    --list.count;
    delete n;
}

// Gives every descendant of `target` that `obj` lacks a collision entry for
// the same event; a descendant that has its own entry stops the descent
// below it. Iterative: parent chains in a file can be as long as the table.
void ExpandCollisionsTo(CObject* obj, CObject* target, CEvent* ev) {
    std::vector<CObject*> pending{target};
    while (!pending.empty()) {
        CObject* at = pending.back();
        pending.pop_back();
        for (auto& [idx, child] : at->children) {
            // The entry inserted below also makes this test stop a second visit to the same child,
            // so the loop ends even if the children form a cycle.
            if (obj->events.Find(EventKey(EV_COLLISION, idx))) continue;
            obj->events.Insert(EventKey(EV_COLLISION, idx), ev);
            pending.push_back(child);
        }
    }
}

}  // namespace

// ---- EventMap ----

namespace {
// Goes up with each Insert and Erase, even an Erase that finds nothing, and with Object_Delete. A
// changed value means that event lookups made earlier may be out of date. Growing a map re-inserts
// its entries, so one Insert can raise it by more than one.
uint64_t g_EventsGeneration = 0;
}

uint64_t Object_EventsGeneration() { return g_EventsGeneration; }

// The slot count starts at 8 and only doubles, so it stays a power of two and size - 1 works as
// the probe mask.
EventMap::EventMap() : slots_(8) {}

uint32_t EventMap::Hash(uint64_t key) {
    uint64_t product = key * 0x9E3779B97F4A7C55ull;
    // The result can be 0, when the upper half of the product is 0x7FFFFFFF or 0xFFFFFFFF. Find,
    // Insert and Erase all turn that into 1, and must keep doing so alike, or a key would be
    // stored under one hash and sought under another.
    return (static_cast<uint32_t>(product >> 32) + 1) & 0x7FFFFFFFu;
}

CEvent* EventMap::Find(uint64_t key) const {
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    uint32_t h = Hash(key);
    if (h == 0) h = 1;  // 0 marks an empty slot
    uint32_t pos = h & mask;
    // The loop needs no bound: Insert grows the map before it can fill up, so a probe meets an
    // empty slot at the latest.
    for (uint32_t dist = 0;; ++dist, pos = (pos + 1) & mask) {
        const Slot& s = slots_[pos];
        if (s.hash == 0) return nullptr;
        // Robin Hood: a resident closer to its home than we are to ours ends the search.
        uint32_t residentDist = (pos - (s.hash & mask)) & mask;
        if (residentDist < dist) return nullptr;
        if (s.hash == h && s.key == key) return s.value;
    }
}

void EventMap::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    // A slot depends on the mask, so entries cannot be copied across as they are. Insert counts
    // each one again, hence the reset to zero.
    count_ = 0;
    for (const Slot& s : old)
        if (s.hash != 0) Insert(s.key, s.value);
}

void EventMap::Insert(uint64_t key, CEvent* event) {
    ++g_EventsGeneration;
    // Growth comes before probing, because it moves every slot. With 8 slots the limit is 4, so
    // the insert that finds 5 entries doubles the table to 16 first, even if it then only replaces
    // a value.
    if (count_ > static_cast<int>(static_cast<double>(slots_.size()) * 0.6)) Grow();
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    uint32_t h = Hash(key);
    if (h == 0) h = 1;
    Slot incoming{event, key, h};
    uint32_t pos = h & mask;
    for (uint32_t dist = 0;; ++dist, pos = (pos + 1) & mask) {
        Slot& s = slots_[pos];
        if (s.hash == 0) {
            s = incoming;
            ++count_;
            return;
        }
        // A known key gets the new event in place and the count stays the same. LoadFromChunk
        // relies on this for repeated events.
        if (s.hash == incoming.hash && s.key == incoming.key) {
            s.value = incoming.value;
            return;
        }
        // The masked subtraction also holds across the end of the table: a resident at slot 1
        // whose home is slot 6 of 8 gives (1 - 6) & 7 = 3.
        uint32_t residentDist = (pos - (s.hash & mask)) & mask;
        if (residentDist < dist) {
            // The entry further from its home takes the slot, and the evicted one goes on probing
            // with its own distance. Find and Erase may stop early only because this order is
            // kept.
            std::swap(s, incoming);
            dist = residentDist;
        }
    }
}

bool EventMap::Erase(uint64_t key) {
    ++g_EventsGeneration;
    const uint32_t mask = static_cast<uint32_t>(slots_.size()) - 1;
    uint32_t h = Hash(key);
    if (h == 0) h = 1;
    uint32_t pos = h & mask;
    for (uint32_t dist = 0;; ++dist, pos = (pos + 1) & mask) {
        Slot& s = slots_[pos];
        if (s.hash == 0 || ((pos - (s.hash & mask)) & mask) < dist) return false;
        if (s.hash == h && s.key == key) break;
    }
    // Backward-shift deletion keeps the probe sequences intact.
    for (;;) {
        uint32_t next = (pos + 1) & mask;
        Slot& n = slots_[next];
        // The shift ends before an empty slot or an entry already at its home, since moving the
        // latter back would put it ahead of where its probe starts.
        if (n.hash == 0 || ((next - (n.hash & mask)) & mask) == 0) {
            slots_[pos] = Slot{};
            break;
        }
        slots_[pos] = n;
        pos = next;
    }
    --count_;
    return true;
}

// ---- CObject ----

CObject::CObject(int idx) : index(idx) {}

// Frees the list nodes, not the instances they point to. The object's own events go with
// ownEvents; inherited entries in the map belong to an ancestor and are left alone.
CObject::~CObject() {
    ClearInstanceList(instances);
    ClearInstanceList(descendantInstances);
}

void CObject::ClearInstanceList(ObjectInstanceList& list) {
    for (ObjectInstanceNode* n = list.first; n;) {
        ObjectInstanceNode* next = n->next;
        delete n;
        n = next;
    }
    list = ObjectInstanceList{};
}

bool CObject::LoadFromChunk(uint32_t rec) {
    const FileImage& f = GameFile();
    const int version = Header().bytecodeVersion;
    // The fixed fields were checked by the record table (32 bytes).
    uint32_t sprite = f.U32(rec + 4);
    // Drops a lone top bit but leaves negative values whole: 0x80000005 becomes 5, while
    // 0xFFFFFFFF has the tested bits set and stays -1.
    if ((sprite & 0x70000000u) == 0) sprite &= 0x7FFFFFFFu;
    spriteIndex = static_cast<int>(sprite);
    flags = OBJ_COLLISIONS_ON;
    if (f.U32(rec + 8)) flags |= OBJ_VISIBLE;
    if (f.U32(rec + 12)) flags |= OBJ_SOLID;
    depth = f.I32(rec + 16);
    if (f.U32(rec + 20)) flags |= OBJ_PERSISTENT;
    parentIndex = f.I32(rec + 24);
    maskIndex = f.I32(rec + 28);

    uint32_t at = rec + 32;
    if (version >= 6) {
        // The short block is nine 4-byte fields, the last being the point count; version 9 adds
        // three more after it. The points follow the whole block, so the size also decides where
        // they start.
        const uint32_t fixed = version >= 9 ? 48 : 36;
        if (!f.Fits(at, fixed)) {
            LoadError_Set(kTagOBJT, "object %d physics block lies outside the file", index);
            return false;
        }
        usesPhysics = f.U32(at) != 0;
        sensor = f.U32(at + 4) != 0;
        shape = f.U32(at + 8);
        density = f.F32(at + 12);
        restitution = f.F32(at + 16);
        collisionGroup = f.I32(at + 20);
        linearDamping = f.F32(at + 24);
        angularDamping = f.F32(at + 28);
        uint32_t points = f.U32(at + 32);
        if (version >= 9) {
            friction = f.F32(at + 36);
            awake = f.U32(at + 40) != 0;
            kinematic = f.U32(at + 44) != 0;
        } else {
            // Values for files whose block has no such fields.
            friction = 0.2f;
            awake = true;
            kinematic = false;
        }
        at += fixed;
        // The product is taken in 64 bits, as 0x20000000 points times 8 would wrap to 0 in 32 bits
        // and pass the check. Testing before the resize also keeps a bad count from asking for a
        // huge allocation.
        if (!f.Fits(at, uint64_t(points) * 8)) {
            LoadError_Set(kTagOBJT, "object %d has %u physics points past the end of the file", index, points);
            return false;
        }
        physicsPoints.resize(points);
        for (uint32_t p = 0; p < points; ++p, at += 8) physicsPoints[p] = {f.F32(at), f.F32(at + 4)};
    }

    if (!f.Fits(at, 4)) {
        LoadError_Set(kTagOBJT, "object %d event lists lie outside the file", index);
        return false;
    }
    const uint32_t types = f.U32(at);
    if (!f.Fits(uint64_t(at) + 4, uint64_t(types) * 4)) {
        LoadError_Set(kTagOBJT, "object %d event-type table of %u lies outside the file", index, types);
        return false;
    }
    for (uint32_t t = 0; t < types; ++t) {
        uint32_t list = f.U32(at + 4 + 4 * t);
        // A zero offset means that the object has no events of type t; the position in this table
        // is the event type itself.
        if (list == 0) continue;
        if (list < 8 || !f.Fits(list, 4)) {
            LoadError_Set(kTagOBJT, "object %d event list %u lies outside the file", index, t);
            return false;
        }
        uint32_t n = f.U32(list);
        if (!f.Fits(uint64_t(list) + 4, uint64_t(n) * 4)) {
            LoadError_Set(kTagOBJT, "object %d event list %u of %u events lies outside the file", index, t, n);
            return false;
        }
        for (uint32_t e = 0; e < n; ++e) {
            uint32_t evRec = f.U32(list + 4 + 4 * e);
            if (evRec < 8 || !f.Fits(evRec, 12)) {
                LoadError_Set(kTagOBJT, "object %d event %u/%u lies outside the file", index, t, e);
                return false;
            }
            auto* ev = new CEvent();
            // Owned before it is read, so a failed load still frees it with the object. An event
            // that is later replaced in the map by a repeated key also stays here.
            ownEvents.emplace_back(ev);
            // GetOwnEvent compares this with the object's index to tell own events from inherited
            // ones, which are shared pointers into an ancestor's events.
            ev->owner = index;
            // A repeated (type, subtype): the later one wins.
            events.Insert(EventKey(static_cast<int>(t), f.I32(evRec)), ev);
            // The first word of the record is the subtype used in the key above; the event reads
            // the rest from the next word on.
            if (!ev->LoadFromChunk(kTagOBJT, evRec + 4)) return false;
        }
    }
    return true;
}

CEvent* CObject::GetOwnEvent(int type, int subtype) const {
    CEvent* e = GetEvent(type, subtype);
    return e && e->owner == index ? e : nullptr;
}

bool CObject::IsDescendantOf(int ancestor) const {
    // Bounded by the object count so that a parent cycle cannot hang the walk.
    int idx = parentIndex;
    // The walk starts at the parent, so without a cycle an object is not its own descendant. It
    // follows indexes through the table, and a missing or deleted object on the way ends it with
    // false, even when that object is the ancestor asked for.
    for (int steps = 0; steps <= g_ObjectTable.count; ++steps) {
        CObject* p = Object_Data(idx);
        if (!p) return false;
        if (idx == ancestor) return true;
        idx = p->parentIndex;
    }
    return false;
}

// Enters the instance in this object's own list and in the descendant list of this object and each
// ancestor. If object 7 has parent 3, an instance of 7 is in both descendant lists, which is how a
// loop over object 3 finds it. The step limit ends a parent cycle.
void CObject::AddInstance(CInstance* inst) {
    ListAppend(instances, inst);
    int steps = 0;
    for (CObject* o = this; o && steps <= g_ObjectTable.count; o = o->parent, ++steps)
        ListAppend(o->descendantInstances, inst);
}

// Follows the parent links as they are now; a list that does not hold the instance is left
// unchanged.
void CObject::RemoveInstance(CInstance* inst) {
    ListRemove(instances, inst);
    int steps = 0;
    for (CObject* o = this; o && steps <= g_ObjectTable.count; o = o->parent, ++steps)
        ListRemove(o->descendantInstances, inst);
}

void CObject::MarkCollisionTracked() {
    if (flags & (OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED)) return;
    // Set before the descent, so a child reached again returns at once and a cycle ends. An object
    // that already has either flag also stops the descent to its children.
    flags |= OBJ_COLLISION_TRACKED;
    for (auto& [idx, child] : children) child->MarkCollisionTracked();
}

// Ownership is decided by pointer, never by reading the event: an inherited
// entry may point at an ancestor's event that is being destroyed.
void CObject::RemoveInheritedEvents() {
    std::set<const CEvent*> own;
    for (const auto& e : ownEvents) own.insert(e.get());
    // Keys are collected first because Erase shifts later slots back, which would make a walk in
    // progress skip entries.
    std::vector<uint64_t> inherited;
    events.ForEach([&](uint64_t key, CEvent* e) {
        if (!own.count(e)) inherited.push_back(key);
    });
    for (uint64_t key : inherited) events.Erase(key);
}

// Drops the entries that point to one of the given events, whatever their key. As in
// RemoveInheritedEvents, only pointers are compared and the keys are gathered before erasing.
void CObject::ForgetEvents(const std::vector<std::unique_ptr<CEvent>>& gone) {
    std::set<const CEvent*> drop;
    for (const auto& e : gone) drop.insert(e.get());
    std::vector<uint64_t> keys;
    events.ForEach([&](uint64_t key, CEvent* e) {
        if (drop.count(e)) keys.push_back(key);
    });
    for (uint64_t key : keys) events.Erase(key);
}

void CObject::ExpandCollisionEvents() {
    // Parents first: walk up to the first expanded (or missing) ancestor,
    // then expand on the way back down. Marking before expanding ends a
    // parent cycle.
    std::vector<CObject*> chain;
    for (CObject* o = this; o && !(o->flags & OBJ_COLLISIONS_EXPANDED); o = o->parent) {
        o->flags |= OBJ_COLLISIONS_EXPANDED;
        chain.push_back(o);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ExpandOwnCollisions();
}

void CObject::ExpandOwnCollisions() {
    // A copy of the collision entries, since the inserts below can grow the map and move its slots
    // during a walk. The low half of the key is the other object's index, read as signed.
    std::vector<std::pair<int, CEvent*>> collisions;
    events.ForEach([&](uint64_t key, CEvent* e) {
        if (int(key >> 32) == EV_COLLISION) collisions.push_back({static_cast<int32_t>(static_cast<uint32_t>(key)), e});
    });
    for (auto& [other, ev] : collisions) {
        CObject* target = Object_Data(other);
        if (target && !target->children.empty()) ExpandCollisionsTo(this, target, ev);
    }
    // The parent was expanded first, so entries it gained for descendants of its targets come
    // along too. Entries that name no existing object are skipped, and the object's own entries
    // win. Inserting during this walk works because it is the parent's map that is walked;
    // Object_LinkParents refuses an object as its own parent.
    if (parent) {
        parent->events.ForEach([&](uint64_t key, CEvent* e) {
            if (int(key >> 32) == EV_COLLISION && Object_Exists(static_cast<int32_t>(static_cast<uint32_t>(key))) &&
                !events.Find(key))
                events.Insert(key, e);
        });
    }
}

// ---- table ----

void Object_FreeAll() {
    for (CObject* o : g_ObjectTable.objects) delete o;
    g_ObjectTable.objects.clear();
    // Object_Delete empties the slot of an object it retires, so no object is in both lists and
    // freed twice.
    for (CObject* o : g_ObjectTable.retired) delete o;
    g_ObjectTable.retired.clear();
    g_ObjectTable.count = 0;
    // The pairs hold plain object pointers, so they must go together with the objects.
    g_ObjectTable.collisionPairs.clear();
}

void Object_Reset() { Object_FreeAll(); }

void Object_FreeEventLists() {
    // Swapping with an empty vector gives the memory back, which the clear() in
    // Object_RebuildEventLists does not.
    for (auto& l : g_ObjectTable.eventLists) std::vector<int>().swap(l);
    std::vector<CollisionPair>().swap(g_ObjectTable.collisionPairs);
}

bool Object_Load(const ChunkView& c) {
    std::vector<uint32_t> records;
    if (!ReadRecordTable(c, 32, records)) return false;
    g_ObjectTable.count = static_cast<int>(records.size());
    g_ObjectTable.objects.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        auto* obj = new CObject(static_cast<int>(i));
        // Entered in the table before it is read, so after a failure it is still owned there and
        // Object_FreeAll can free it.
        InsertObject(obj);
        const char* name;
        if (!ReadStringField(c.tag, records[i], "object name", &name) || !obj->LoadFromChunk(records[i])) return false;
        obj->name = name ? name : "";
    }
    // Linking waits until all records are read, because a parent may have a higher index than its
    // child.
    Object_LinkParents();
    return true;
}

// Three passes in a fixed order: the links, then inheritance, then collision expansion, which
// needs both the children links and the inherited collision entries.
void Object_LinkParents() {
    ForEachInBucketOrder([](CObject* obj) {
        if (obj->parentIndex > 99999 || obj->parentIndex == obj->index) return;
        if (CObject* p = Object_Data(obj->parentIndex)) {
            obj->parent = p;
            p->children[obj->index] = obj;
        }
    });
    auto start = std::chrono::steady_clock::now();
    ForEachInBucketOrder([](CObject* obj) {
        int idx = obj->parentIndex;
        // Bounded walk: a parent cycle in a file cannot loop forever.
        for (int steps = 0; steps < g_ObjectTable.count; ++steps) {
            CObject* anc = Object_Data(idx);
            if (!anc || anc == obj) break;
            // Ancestors are visited nearest first and an existing entry is kept, so the closest
            // definition wins: with parents 4 to 2 to 1, object 4 takes an event from 2 even if 1
            // has it too. Stopping at obj itself also keeps this walk from inserting into the map
            // it reads.
            anc->events.ForEach([&](uint64_t key, CEvent* e) {
                if (!obj->events.Find(key)) obj->events.Insert(key, e);
            });
            idx = anc->parentIndex;
        }
    });
    ForEachInBucketOrder([](CObject* obj) { obj->ExpandCollisionEvents(); });
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    Loader_Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(us));
}

bool Object_Prepare() {
    Loader_Trace("Preparing %d objects:\n", g_ObjectTable.count);
    return true;
}

CObject* ObjectTable_Find(int index) {
    // Negative and too large indexes give null, as do holes, so callers can pass an unchecked
    // parent or collision index.
    if (index < 0 || static_cast<size_t>(index) >= g_ObjectTable.objects.size()) return nullptr;
    return g_ObjectTable.objects[static_cast<size_t>(index)];
}

CObject* Object_Data(int index) { return ObjectTable_Find(index); }

bool Object_Exists(int index) { return Object_Data(index) != nullptr; }
int Object_Count() { return g_ObjectTable.count; }

const char* Object_GetName(int index) {
    CObject* o = Object_Data(index);
    return o ? o->name.c_str() : "<undefined>";
}

int Object_FindByName(const char* name) {
    int found = -1;
    ForEachInBucketOrder([&](CObject* o) {
        // The first match in bucket order wins, not the lowest index: if objects 1 and 512 share a
        // name, 512 is found. Without a match the result is -1.
        if (found < 0 && o->name == name) found = o->index;
    });
    return found;
}

int Object_Add() {
    // The count does not go down on deletion, so an index is not handed out again. With a count of
    // 12 the new object is number 12, named "__newobject12".
    int index = g_ObjectTable.count;
    auto* obj = new CObject(index);
    obj->name = "__newobject" + std::to_string(index);
    InsertObject(obj);
    ++g_ObjectTable.count;
    return index;
}

// Reports success for a missing index too. The event lists and collision pairs are not updated
// here; that takes a call to Object_RebuildEventLists.
bool Object_Delete(int index) {
    if (CObject* o = Object_Data(index)) {
        ++g_EventsGeneration;
        for (CObject* other : g_ObjectTable.objects) {
            if (!other || other == o) continue;
            // Done for every object, since grandchildren and objects further down hold borrowed
            // entries as well.
            other->ForgetEvents(o->ownEvents);
            other->children.erase(index);
            if (other->parent == o) {
                other->parent = nullptr;
                // A direct child loses everything it inherited, including events that came from
                // the deleted object's own ancestors. Objects further down keep their parent and
                // lose only the deleted object's events.
                other->RemoveInheritedEvents();
            }
        }
        // The object keeps its own events and instance lists until Object_FreeAll.
        g_ObjectTable.retired.push_back(o);
        g_ObjectTable.objects[static_cast<size_t>(index)] = nullptr;
    }
    return true;
}

// Empties the lists of the objects in the table without touching the instances. Retired objects
// keep theirs until they are freed.
void Object_ClearAllInstanceLists() {
    for (CObject* o : g_ObjectTable.objects) {
        if (!o) continue;
        for (ObjectInstanceList* l : {&o->instances, &o->descendantInstances}) {
            for (ObjectInstanceNode* n = l->first; n;) {
                ObjectInstanceNode* next = n->next;
                delete n;
                n = next;
            }
            *l = ObjectInstanceList{};
        }
    }
}

const std::vector<int>& Object_EventList(int type, int subtype) {
    // Out-of-range requests get a shared empty list, so a caller can loop over the result without
    // a check.
    if (type < 0 || type >= kEventTypes || subtype < 0 || subtype >= kSubtypes) return g_NoObjects;
    // Type 3 with subtype 2 is list 3 * 256 + 2 = 770. The reference is to the live list, whose
    // contents change at the next rebuild.
    return g_ObjectTable.eventLists[static_cast<size_t>(type * kSubtypes + subtype)];
}

void Object_RebuildEventLists() {
    for (auto& l : g_ObjectTable.eventLists) l.clear();  // capacity is kept
    // Highest subtype listed per event type; -1: not listed (collisions use
    // the pair list, type 11 is never raised, type 12 is raised directly).
    static const int kLastSubtype[kEventTypes] = {0, 0, 12, 16, -1, 128, 128, 128, 77, 128, 128, -1, -1, 128, 0};
    // Objects in index order, each adding itself to the lists of its events,
    // so every list comes out in index order.
    for (size_t i = 0; i < g_ObjectTable.objects.size(); ++i) {
        CObject* o = g_ObjectTable.objects[i];
        if (!o) continue;
        // The map includes inherited entries, so a child is listed for an event that only its
        // parent defines.
        o->events.ForEach([&](uint64_t key, CEvent*) {
            int type = static_cast<int>(key >> 32);
            int64_t sub = static_cast<int32_t>(static_cast<uint32_t>(key));
            // For type 2, subtypes 0 to 12 are listed and 13 is ignored; a limit of -1 shuts out
            // every subtype of that type.
            if (type < 0 || type >= kEventTypes || sub < 0 || sub > kLastSubtype[type]) return;
            g_ObjectTable.eventLists[static_cast<size_t>(type * kSubtypes + sub)].push_back(static_cast<int>(i));
        });
    }
    Object_BuildCollisionPairs();
}

const std::vector<CollisionPair>& Object_CollisionPairs() { return g_ObjectTable.collisionPairs; }

void Object_BuildCollisionPairs() {
    g_ObjectTable.collisionPairs.clear();
    bool anyPhysics = false;
    for (CObject* o : g_ObjectTable.objects) anyPhysics = anyPhysics || (o && o->usesPhysics);
    // In this mode the objects only get their flag and the pair list stays empty. One object that
    // uses physics is enough to have the pairs built.
    const bool markOnly = Options().collisionTree && !anyPhysics && !(Header().functionMask & (1ull << 57));
    std::set<std::pair<int, int>> seen;
    std::vector<int> others;
    for (size_t i = 0; i < g_ObjectTable.objects.size(); ++i) {
        CObject* a = g_ObjectTable.objects[i];
        if (!a) continue;
        others.clear();
        a->events.ForEach([&](uint64_t key, CEvent*) {
            if (static_cast<int>(key >> 32) == EV_COLLISION)
                others.push_back(static_cast<int32_t>(static_cast<uint32_t>(key)));
        });
        // The map is walked in slot order, which depends on hashing; sorting makes the order of
        // the pairs follow the object indexes.
        std::sort(others.begin(), others.end());
        for (int j : others) {
            CObject* b = Object_Data(j);
            if (!b) continue;
            a->flags |= OBJ_IN_COLLISIONS;
            b->flags |= OBJ_IN_COLLISIONS;
            if (markOnly) continue;
            int ii = static_cast<int>(i);
            // Each pair is kept once, whichever side has the event. If 3 and 7 both name each
            // other, the pair is (3, 7) from the lower index; if only 7 names 3, it is (7, 3).
            if (seen.insert({std::min(ii, j), std::max(ii, j)}).second)
                g_ObjectTable.collisionPairs.push_back({ii, j, a, b, 1});
        }
    }
}

// Fills the list up front, so the loop does not depend on instance lists that may change while it
// runs. Targets -1, -2 and -3 mean self, other and all active instances, 100000 and up is an
// instance id, and the rest are object indexes. The includeDeactivated flag matters only for
// object indexes.
void CInstanceIterator::Init(int target, CInstance* self, CInstance* other, bool includeDeactivated) {
    list_.clear();
    at_ = 0;
    const LoaderServices& s = Loader_Services();
    if (target == -1) {
        if (self) list_.push_back(self);
        return;
    }
    if (target == -2) {
        if (other) list_.push_back(other);
        return;
    }
    if (target == -3) {
        if (s.roomFirstActive && s.instanceNext)
            for (CInstance* i = s.roomFirstActive(); i; i = s.instanceNext(i)) list_.push_back(i);
        return;
    }
    if (target >= 100000) {
        if (s.instanceFindById)
            if (CInstance* i = s.instanceFindById(target)) list_.push_back(i);
        return;
    }
    if (CObject* obj = Object_Data(target))
        for (ObjectInstanceNode* n = obj->descendantInstances.first; n; n = n->next) list_.push_back(n->instance);
    // Without the hook the answer is -1, which cannot equal the target here because -1 was handled
    // above.
    auto objectOf = [&](CInstance* i) { return s.instanceObjectIndex ? s.instanceObjectIndex(i) : -1; };
    // Instances in the two deferred lists are matched by exact object index, so those of child
    // objects are not taken from them.
    if (s.pendingObjectChangeCount && s.pendingObjectChange)
        for (int k = 0, n = s.pendingObjectChangeCount(); k < n; ++k)
            if (CInstance* i = s.pendingObjectChange(k); i && objectOf(i) == target) list_.push_back(i);
    if (s.pendingActivationCount && s.pendingActivation)
        for (int k = 0, n = s.pendingActivationCount(); k < n; ++k)
            if (CInstance* i = s.pendingActivation(k); i && objectOf(i) == target) list_.push_back(i);
    if (includeDeactivated && s.roomFirstDeactivated && s.instanceNext)
        for (CInstance* i = s.roomFirstDeactivated(); i; i = s.instanceNext(i)) {
            int idx = objectOf(i);
            CObject* o = Object_Data(idx);
            // Here descendants count as well: for target 3, a deactivated instance of object 7 is
            // taken if 3 is among the ancestors of 7.
            if (idx == target || (o && o->IsDescendantOf(target))) list_.push_back(i);
        }
}
