// The collector: write barrier, marking, the generation collection with its
// sweep, promotion and compaction, the per-frame scheduler, the full
// collection at game end and the shut-down paths.
#include "values/gc.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/prefetch.h"
#include "values/gc_internal.h"
#include "values/host_calls.h"
#include "values/object_internal.h"
#include "values/variables.h"

uint32_t g_GCMarkNumber = 0;

namespace {

// ---- state ------------------------------------------------------------------------------
struct CollectorState {
    GCGeneration generations[kGenerationCount];
    std::vector<uint32_t> bitmap;
    int32_t bitmapBits = 0;
    int32_t generationLimit = kGenerationCount;
    bool exemptNext = false;
    // Set while the objects kept for their dispose methods are marked: what
    // they reach was found unreachable, so a dispose that already ran there
    // stays run (the flag is cleared only for objects reachable from roots).
    bool keepingForDispose = false;
    int32_t visited = 0;
    int32_t currentGeneration = 0;
    int32_t frameCounter = 0;
    bool multithreaded = true;
    bool multithreadedRequested = true;
    // Objects registered since the last collection, and how many make a
    // collection while code runs due (GC_YoungCollectionDue): at least as
    // many as the last collection visited, so that its marking never costs
    // more than the objects made since.
    int32_t madeSinceCollection = 0;
    int32_t runningCollectionDue = kGCRunningCollectionObjects;
    bool collecting = false;
    // Work stack of the marker: objects whose children are still to be looked at.
    std::vector<KXObjectBase*> work;
    std::vector<const RefCountedArray*> arrayWork;
    std::unordered_set<const RefCountedArray*> arraysSeen;
    std::unordered_map<KXObjectBase*, int32_t> addedRoots;

    CollectorState() {
        for (int i = 0; i < kGenerationCount; ++i) generations[i].number = i;
    }
};

// Made on first use and kept until the process ends. Every new object and
// every object a sweep passes asks for it: after the first time that is one
// load and one test, inline.
CollectorState* g_state = nullptr;

[[gnu::noinline]] CollectorState& MakeState() {
    g_state = new CollectorState;
    return *g_state;
}

inline CollectorState& S() { return __builtin_expect(g_state != nullptr, 1) ? *g_state : MakeState(); }

// ---- marking ----------------------------------------------------------------------------
void MarkObject(KXObjectBase* object);

// Whether a value can keep something alive (MarkValue has work): most
// property values are numbers and strings, tested here without a call.
constexpr uint32_t kMarkedKinds =
    (1u << VALUE_OBJECT) | (1u << VALUE_ACCESSOR) | (1u << VALUE_ARRAY) | (1u << VALUE_ITERATOR);
inline bool MayMark(const KXValue& v) {
    const uint32_t kind = v.kind & KIND_MASK;
    return kind < 32 && ((kMarkedKinds >> kind) & 1u) != 0;
}

void MarkValue(const KXValue* v) {
    const uint32_t kind = KXValue_Kind(v);
    if (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) {
        if (v->pObj) MarkObject(v->pObj);
    } else if (kind == VALUE_ARRAY) {
        // Legacy arrays hold values too; an object kept only in one is alive.
        const RefCountedArray* array = v->pRefArray;
        if (array && S().arraysSeen.insert(array).second) S().arrayWork.push_back(array);
    } else if (kind == VALUE_ITERATOR) {
        // A for-in held in a variable while its loop runs keeps the object it
        // walks alive, wherever the code parked it.
        if (v->ptr && GC_RootsHost().markIterator) GC_RootsHost().markIterator(v->ptr, MarkObject);
    }
}

void MarkObject(KXObjectBase* object) {
    CollectorState& s = S();
    const bool exempt = s.exemptNext;
    s.exemptNext = false;
    if (!exempt && object->m_generation > s.generationLimit) return;
    if (object->m_lastMark >= g_GCMarkNumber) return;
    object->m_lastMark = g_GCMarkNumber;
    ++s.visited;
    if (!s.keepingForDispose) object->m_flags &= ~OBJECT_FLAG_DISPOSE_RUN;
    const int32_t index = object->m_gcIndex;
    if (index >= 0 && index < s.bitmapBits) s.bitmap[static_cast<size_t>(index) >> 5] |= 1u << (index & 31);
    s.work.push_back(object);
}

void VisitChildren(KXObjectBase* object) {
    if (object->m_objectKind == OBJECT_KIND_FUNCTION) {
        auto* function = static_cast<CScriptRef*>(object);
        MarkValue(&function->m_scope);
        MarkValue(&function->m_boundThis);
    }
    if (object->m_pPrototype) MarkObject(object->m_pPrototype);
    // The scope and the slot array lie on the second line, which only
    // objects that may hold them are read for: a plain object of properties
    // costs the marker its first line and its hash.
    const bool secondLine = (object->m_flags & OBJECT_FLAG_SECOND_LINE) != 0;
    assert(secondLine || (!object->m_pParentScope && !object->m_slots));
    // A closure's Locals object keeps the scopes it is nested in.
    if (secondLine && object->m_pParentScope) MarkObject(object->m_pParentScope);
    // The hash's slots are walked here, not through ForEachCell's callback:
    // every live object of a collection passes this way.
    const VariableHash::Slot* slots = object->m_vars.map.Slots();
    for (int i = 0, n = object->m_vars.map.Capacity(); i < n; ++i)
        if (slots[i].hash != 0 && MayMark(slots[i].value)) MarkValue(&slots[i].value);
    if (secondLine && object->m_slots)
        for (int32_t i = 0; i < object->m_capacity; ++i)
            if (MayMark(object->m_slots[i])) MarkValue(&object->m_slots[i]);
}

// Marks everything reachable from the objects given so far, without
// recursion: the depth of an object graph never reaches the native stack.
void Drain() {
    CollectorState& s = S();
    for (;;) {
        if (!s.work.empty()) {
            KXObjectBase* object = s.work.back();
            s.work.pop_back();
            VisitChildren(object);
        } else if (!s.arrayWork.empty()) {
            const RefCountedArray* array = s.arrayWork.back();
            s.arrayWork.pop_back();
            for (int32_t r = 0; r < array->length; ++r) {
                const RefCountedArrayRow& row = array->pArray[r];
                for (int32_t c = 0; c < row.length; ++c) MarkValue(&row.pArray[c]);
            }
        } else {
            break;
        }
    }
}

void MarkRoot(KXObjectBase* object) {
    if (!object) return;
    S().exemptNext = true;
    MarkObject(object);
    Drain();
}

void ResetBitmap() {
    CollectorState& s = S();
    const int32_t capacity = GCObjectTable.capacity;
    s.bitmap.assign((static_cast<size_t>(capacity) + 31) / 32, 0u);
    s.bitmapBits = capacity;
    s.arraysSeen.clear();
}

bool IsMarked(int32_t index) {
    const CollectorState& s = S();
    return index < s.bitmapBits && (s.bitmap[static_cast<size_t>(index) >> 5] & (1u << (index & 31))) != 0;
}

// Roots every collection shares: the added roots and the objects under
// construction on the owner stack (a collection between script calls finds
// it empty).
void MarkFixedRoots() {
    for (auto& entry : S().addedRoots) MarkRoot(entry.first);
}

// ---- sweep --------------------------------------------------------------------------------
void CallDispose(KXObjectBase* object) {
    KXValue method = KXObjectBase_GetDisposeMethod(object);
    if (KXValue_Kind(&method) == VALUE_UNSET) return;
    KXValue result;
    KXValue_SetUndefined(&result);
    {
        RootScope root(object);
        Host_CallValue(object, &result, &method, 0, nullptr);
    }
    KXValue_Free(&result);
    KXValue_Free(&method);
    object->m_flags |= OBJECT_FLAG_DISPOSE_RUN;
}

// Rooms own their instances and delete them, but for those they let go of
// (GC_AdoptInstance): the collector never frees these.
bool RoomOwned(const KXObjectBase* object) {
    return object->m_objectKind == OBJECT_KIND_INSTANCE && (object->m_flags & OBJECT_FLAG_RETIRED_INSTANCE) == 0;
}

bool Sweepable(const KXObjectBase* object, int g) {
    // Objects made while this collection runs (by a dispose method) were
    // never looked at.
    return object && object->m_generation <= g && !RoomOwned(object) && object->m_creationMark != g_GCMarkNumber;
}

// Unreachable objects whose dispose method has not run: they and whatever
// they reach stay for this collection (their methods may use it), and their
// methods run once the sweep is done; a later collection frees them.
std::vector<KXObjectBase*> KeepObjectsToDispose(int g, int32_t low, int32_t high) {
    std::vector<KXObjectBase*> pending;
    // Properties are kept under their names' slots: while "dispose" has none,
    // no object has a dispose method and no unreachable object need be asked
    // (a property look-up each, the larger part of a sweep's time).
    if (Variable_FindInstance("dispose") < 0) return pending;
    for (int32_t i = low; i <= high && i < GCObjectTable.capacity; ++i) {
        if (IsMarked(i)) continue;
        KXObjectBase* object = GCObjectTable.entries[i];
        if (!Sweepable(object, g)) continue;
        KXValue method = KXObjectBase_GetDisposeMethod(object);
        if (KXValue_Kind(&method) != VALUE_UNSET) pending.push_back(object);
        KXValue_Free(&method);
    }
    S().keepingForDispose = true;
    for (KXObjectBase* object : pending) MarkRoot(object);
    S().keepingForDispose = false;
    return pending;
}

// Frees or hands over one unreachable object, found at entry i of the
// object table. Leaving the table takes it out of every remembered set it
// is in (only objects marked as remembered are looked for).
void Reclaim(KXObjectBase* object, int32_t i, std::vector<KXObjectBase*>& handOver) {
    CollectorState& s = S();
    // Functions and instances are deleted whole, here: only plain objects'
    // contents are released by the collector's thread.
    if (object->m_objectKind == OBJECT_KIND_FUNCTION || object->m_objectKind == OBJECT_KIND_INSTANCE ||
        !s.multithreaded) {
        KXObjectBase_Free(object);
        return;
    }
    if (object->m_gcIndex == i) {
        // GCObjectTable_Remove, for an object known to sit where it says.
        if ((object->m_flags & OBJECT_FLAG_REMEMBERED) != 0) GC_ForgetObject(object);
        GCObjectTableState& t = GCObjectTable;
        t.entries[i] = nullptr;
        --t.count;
        if (i < t.cursor) t.cursor = i;
        object->m_gcIndex = -1;
        object->m_generation = 0;
    } else {
        GCObjectTable_Remove(object);
    }
    handOver.push_back(object);
}

int32_t Sweep(int g, int32_t low, int32_t high) {
    int32_t freed = 0;
    // Dispose methods ran before (KeepObjectsToDispose): freeing calls none.
    const bool disposeOnFree = g_DisposeOnFree;
    g_DisposeOnFree = false;
    std::vector<KXObjectBase*>& handOver = GCThread_HandOverList();
    const std::vector<uint32_t>& bitmap = S().bitmap;
    const int32_t bitmapBits = S().bitmapBits;
    // Entries past the bitmap (none while the table keeps the capacity the
    // collection started with) count as unmarked, as IsMarked has them.
    const int32_t last = std::min(high, GCObjectTable.capacity - 1);
    // A word of the bitmap at a time: its unmarked entries are visited by
    // their bits, and words of reachable objects are passed over whole.
    const auto unmarkedOf = [&](int32_t base) {
        uint32_t unmarked = base < bitmapBits ? ~bitmap[static_cast<size_t>(base) >> 5] : ~0u;
        if (base < low) unmarked &= ~0u << (low - base);
        if (last - base < 31) unmarked &= ~0u >> (31 - (last - base));
        return unmarked;
    };
    // The objects of the next word are asked for while this word's are
    // reclaimed: a dead object has gone cold since it was last used, and
    // waiting for each in turn was most of the sweep's time.
    const auto prefetchWord = [&](int32_t base) {
        if (base > last) return;
        for (uint32_t bits = unmarkedOf(base); bits != 0; bits &= bits - 1) {
            const KXObjectBase* object = GCObjectTable.entries[base + __builtin_ctz(bits)];
            // Everything the sweep reads lies in the object's first line.
            if (object) Prefetch(object);
        }
    };
    prefetchWord(low & ~31);
    for (int32_t base = low & ~31; base <= last; base += 32) {
        uint32_t unmarked = unmarkedOf(base);
        prefetchWord(base + 32);
        while (unmarked != 0) {
            const int32_t i = base + __builtin_ctz(unmarked);
            unmarked &= unmarked - 1;
            // The table stays as it is while this runs: reclaiming an object
            // clears its own entry and nothing else (no dispose method runs).
            KXObjectBase* object = GCObjectTable.entries[i];
            if (!Sweepable(object, g)) continue;
            if (object->m_gcIndex != i)
                DebugConsole().Output("Entry in wrong slot - entry = %d, actual = %d\n", object->m_gcIndex, i);
            Reclaim(object, i, handOver);
            ++freed;
        }
    }
    g_DisposeOnFree = disposeOnFree;
    return freed;
}

// Promotes objects below generation g - 1 by one and packs the table in
// index order; every generation's index range is rebuilt.
void PromoteAndCompact(int g, int32_t capacityAtStart) {
    CollectorState& s = S();
    for (GCGeneration& gen : s.generations) {
        gen.lowIndex = 0x7FFFFFFF;
        gen.highIndex = -1;
    }
    GCObjectTableState& t = GCObjectTable;
    int32_t write = 0;
    const int32_t end = std::min(capacityAtStart, t.capacity);
    for (int32_t j = 0; j < end; ++j) {
        KXObjectBase* object = t.entries[j];
        if (!object) continue;
        if (object->m_generation < g - 1) ++object->m_generation;
        if (write < j) {
            t.entries[write] = object;
            t.entries[j] = nullptr;
            object->m_gcIndex = write;
        }
        s.generations[std::clamp<int32_t>(object->m_generation, 0, kGenerationCount - 1)].Widen(object->m_gcIndex);
        write = object->m_gcIndex + 1;
    }
    t.cursor = write < t.capacity ? write : 0;
}

void UpdateStatistics(GCGeneration& r, int g, int frame, int32_t age, int64_t start) {
    CollectorState& s = S();
    if (r.lastCollectionFrame == -1) {
        r.baselineVisited = s.visited;
        r.escalationTarget = g;
    } else if (frame > r.lastCollectionFrame + 1) {
        r.escalationTarget = g;
        for (int h = g + 1; h < kGenerationCount; ++h) {
            if (s.generations[h].lastCollectionFrame <= r.lastCollectionFrame) continue;
            r.baselineVisited = s.visited;
            r.freeRatioBaseline = s.visited ? static_cast<float>(r.lastFreed) / static_cast<float>(s.visited) : 4096.0f;
            r.baselineAge = r.lastAge;
            r.escalationTarget = h;
        }
    }
    r.lastAge = age;
    r.lastCollectionFrame = frame;
    r.lastVisited = s.visited;
    r.lastDuration = Timing_Time() - start;
}

void GatherRoots(GCGeneration& r) {
    if (auto gather = GC_RootsHost().gatherRoots) gather(&r);
}

}  // namespace

// ---- generations ----------------------------------------------------------------------------

void GCGeneration::Reset() {
    roots.clear();
    remembered.Clear();
    lowIndex = 0x7FFFFFFF;
    highIndex = -1;
    lastCollectionFrame = -1;
    baselineVisited = lastVisited = lastFreed = 0;
    freeRatioBaseline = 4096.0f;
    baselineAge = lastAge = 0;
    escalationTarget = 0;
    lastDuration = 0;
}

GCRootsHost& GC_RootsHost() {
    static GCRootsHost host;
    return host;
}

// ---- barrier and registration -----------------------------------------------------------------

void GC_NoteNewObject(KXObjectBase* object) {
    if (object && object->m_gcIndex >= 0) {
        CollectorState& s = S();
        s.generations[0].Widen(object->m_gcIndex);
        ++s.madeSinceCollection;
    }
}

void GC_WriteBarrier(KXObjectBase* owner, KXObjectBase* stored) {
    if (!owner || !stored || !g_IsObjectModel) return;
    const int32_t G = owner->m_generation;
    const int32_t g = stored->m_generation;
    if (G <= g) return;
    GCGeneration* gens = S().generations;
    if (g >= 0 && g < kGenerationCount) gens[g].Remember(stored);
    for (int32_t k = std::max(g + 1, 0); k < G && k < kGenerationCount; ++k) gens[k].Remember(owner);
}

bool GC_AdoptInstance(KXObjectBase* instance) {
    // The global object is made with the game's data and freed by
    // GC_FreeAll: outside that span no script value holds anything.
    if (!instance || !g_IsObjectModel || !g_pGlobal || instance->m_gcIndex < 0) return false;
    instance->m_flags |= OBJECT_FLAG_RETIRED_INSTANCE;
    // While it was in a room it was a root of every collection, so a
    // younger object kept only in its variables needed no barrier. From now
    // on it is kept only by what reaches it: it is remembered by every
    // younger generation, as a store into it would have made it, so that a
    // young collection still marks what it holds.
    GCGeneration* gens = S().generations;
    for (int32_t k = 0; k < instance->m_generation && k < kGenerationCount; ++k) gens[k].Remember(instance);
    return true;
}

void GC_ForgetObject(KXObjectBase* object) {
    if (!object || (object->m_flags & OBJECT_FLAG_REMEMBERED) == 0) return;
    // An object may sit in any set up to the oldest: the sets move entries up
    // after older collections.
    for (GCGeneration& gen : S().generations) gen.Forget(object);
    object->m_flags &= ~OBJECT_FLAG_REMEMBERED;
}

void GC_AddRoot(KXObjectBase* object) {
    if (object) ++S().addedRoots[object];
}

void GC_RemoveRoot(KXObjectBase* object) {
    auto& roots = S().addedRoots;
    auto it = roots.find(object);
    if (it != roots.end() && --it->second <= 0) roots.erase(it);
}

void GCRootList_Add(void* list, KXObjectBase* object) {
    if (list && object) static_cast<GCGeneration*>(list)->roots.push_back(object);
}

void GC_CollectValueObject(const KXValue* value, void* list) {
    const uint32_t kind = KXValue_Kind(value);
    if (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) {
        GCRootList_Add(list, value->pObj);
        return;
    }
    if (kind != VALUE_ARRAY || !value->pRefArray) return;
    // Objects inside a held legacy array are roots too (nested arrays walked
    // with a work list, each array once).
    std::vector<const RefCountedArray*> pending{value->pRefArray};
    std::unordered_set<const RefCountedArray*> seen{value->pRefArray};
    while (!pending.empty()) {
        const RefCountedArray* array = pending.back();
        pending.pop_back();
        for (int32_t r = 0; r < array->length; ++r) {
            const RefCountedArrayRow& row = array->pArray[r];
            for (int32_t c = 0; c < row.length; ++c) {
                const KXValue* e = &row.pArray[c];
                const uint32_t k = KXValue_Kind(e);
                if (k == VALUE_OBJECT || k == VALUE_ACCESSOR)
                    GCRootList_Add(list, e->pObj);
                else if (k == VALUE_ARRAY && e->pRefArray && seen.insert(e->pRefArray).second)
                    pending.push_back(e->pRefArray);
            }
        }
    }
}

// ---- collections ------------------------------------------------------------------------------

namespace {

// One collection of generation g. With running (a collection while script
// code runs, see GC_CollectWhileRunning) its objects and values are roots
// too, dispose methods are left for the next collection between frames, and
// the generation's statistics stay those of its last collection there.
void Collect(int g, int frame, bool roots, const GCRunningRoots* running) {
    if (!g_IsObjectModel || g < 0 || g >= kGenerationCount) return;
    CollectorState& s = S();
    s.collecting = true;
    s.madeSinceCollection = 0;
    ++g_GCMarkNumber;
    if (s.multithreaded) GCThread_Sync();
    s.multithreaded = s.multithreadedRequested;
    if (s.multithreaded && !GCThread_Running()) GCThread_Start();

    const int64_t start = Timing_Time();
    const int32_t capacityAtStart = GCObjectTable.capacity;
    ResetBitmap();
    GCGeneration& r = s.generations[g];
    const int32_t lastFreed = r.lastFreed;
    r.roots.clear();
    if (roots) GatherRoots(r);

    s.visited = 0;
    s.generationLimit = g;
    int32_t age = 0;
    int cursor = 0;
    // The remembered set is copied first: marking never changes it, but a
    // root's barrier-less walk must not see a set being rehashed.
    std::vector<KXObjectBase*> remembered;
    remembered.reserve(static_cast<size_t>(r.remembered.Count()));
    while (auto* slot = r.remembered.NextUsed(&cursor))
        remembered.push_back(static_cast<KXObjectBase*>(const_cast<void*>(slot->key)));
    for (KXObjectBase* object : remembered) {
        if (object->m_generation == g)
            age = std::max(age, static_cast<int32_t>(g_GCMarkNumber - object->m_creationMark));
        MarkRoot(object);
    }
    for (size_t i = 0; i < r.roots.size(); ++i) MarkRoot(r.roots[i]);
    MarkFixedRoots();
    for (KXObjectBase* object : GCRoot_OwnerStack()) MarkRoot(object);
    // The global object is the root of every game's data.
    MarkRoot(g_pGlobal);
    if (running) {
        for (int i = 0; i < running->objectCount; ++i) MarkRoot(running->objects[i]);
        for (int i = 0; i < running->valueCount; ++i) {
            MarkValue(&running->values[i]);
            Drain();
        }
    }
    s.generationLimit = kGenerationCount;

    int32_t low = 0x7FFFFFFF, high = -1;
    for (int h = 0; h <= g; ++h) {
        low = std::min(low, s.generations[h].lowIndex);
        high = std::max(high, s.generations[h].highIndex);
    }
    std::vector<KXObjectBase*> toDispose;
    if (high >= 0) toDispose = KeepObjectsToDispose(g, low, high);
    r.lastFreed = high >= 0 ? Sweep(g, low, high) : 0;
    if (s.multithreaded) GCThread_Request();
    s.runningCollectionDue = std::max(kGCRunningCollectionObjects, s.visited);
    if (running) {
        // Kept, not disposed: their methods run when the next collection
        // between frames finds them again (generation 0 is in every one), as
        // they would have without this collection.
        r.lastFreed = lastFreed;
        s.collecting = false;
        return;
    }
    for (KXObjectBase* object : toDispose) CallDispose(object);

    for (int h = g - 2; h >= 0; --h) {
        GCGeneration& from = s.generations[h];
        int c = 0;
        while (auto* slot = from.remembered.NextUsed(&c)) s.generations[h + 1].remembered.Insert(slot->key, slot->key);
        from.remembered.Clear();
    }
    if (g >= 2) PromoteAndCompact(g, capacityAtStart);
    UpdateStatistics(r, g, frame, age, start);
    s.collecting = false;
}

}  // namespace

void GC_Collect(int g, int frame, bool roots) { Collect(g, frame, roots, nullptr); }

bool GC_YoungCollectionDue() {
    const CollectorState& s = S();
    return g_IsObjectModel && s.madeSinceCollection >= s.runningCollectionDue && !s.collecting;
}

void GC_CollectWhileRunning(const GCRunningRoots& running) {
    if (!GC_YoungCollectionDue()) return;
    Collect(0, S().frameCounter, true, &running);
}

void GC_FrameUpdate() {
    if (!g_IsObjectModel) return;
    CollectorState& s = S();
    const int c = s.currentGeneration;
    GC_Collect(c, s.frameCounter, true);
    GCGeneration& r = s.generations[c];
    int step = 0;
    if (r.baselineVisited != 0 && r.lastVisited > 200) {
        bool growth = static_cast<double>(r.lastVisited) / r.baselineVisited > 2.0;
        if (growth) {
            step = 1;
        } else {
            const float ratio = static_cast<float>(r.lastFreed) / static_cast<float>(r.lastVisited);
            if (r.freeRatioBaseline > 0.0f) {
                if (ratio < 4.0f && ratio / r.freeRatioBaseline < 0.5f) step = 1;
                r.freeRatioBaseline *= 1.1f;
            }
            if (step == 0 && c == 1 && s.generations[0].lastDuration > 0 &&
                static_cast<double>(s.generations[1].lastDuration) / s.generations[0].lastDuration > 2.0)
                step = 1;
        }
        if (step < 2 && c < 2 && r.lastAge > 30) {
            step = 1;
            if (r.escalationTarget > c && r.lastAge >= r.baselineAge) step = r.escalationTarget - c + 1;
            step = std::min(step, 2);
        }
    }
    if (step > 0) {
        s.currentGeneration = c + step;
        if (s.currentGeneration >= kGenerationCount) {
            s.generations[3].baselineVisited = s.generations[3].lastVisited;
            s.currentGeneration = 0;
        }
    } else {
        s.currentGeneration = 0;
    }
    ++s.frameCounter;
}

void GC_CollectAll() {
    if (!g_IsObjectModel) return;
    CollectorState& s = S();
    if (s.multithreaded) GCThread_Sync();
    // Twice: dispose methods of unreachable objects run between the passes,
    // while everything they may use is still there; the second pass sees
    // what they made reachable again.
    for (int pass = 0; pass < 2; ++pass) {
        ++g_GCMarkNumber;
        ResetBitmap();
        s.generationLimit = kGenerationCount;
        GCGeneration& r = s.generations[kGenerationCount - 1];
        r.roots.clear();
        GatherRoots(r);
        MarkRoot(g_pGlobal);
        for (size_t i = 0; i < r.roots.size(); ++i) MarkRoot(r.roots[i]);
        r.roots.clear();
        MarkFixedRoots();
        for (KXObjectBase* object : GCRoot_OwnerStack()) MarkRoot(object);
        if (pass == 1) break;
        std::vector<KXObjectBase*> toDispose;
        for (int32_t i = 0; i < GCObjectTable.capacity; ++i) {
            if (IsMarked(i) || !Sweepable(GCObjectTable.entries[i], kGenerationCount)) continue;
            KXValue method = KXObjectBase_GetDisposeMethod(GCObjectTable.entries[i]);
            if (KXValue_Kind(&method) != VALUE_UNSET) toDispose.push_back(GCObjectTable.entries[i]);
            KXValue_Free(&method);
        }
        if (toDispose.empty()) break;
        for (KXObjectBase* object : toDispose) CallDispose(object);
    }
    const bool disposeOnFree = g_DisposeOnFree;
    g_DisposeOnFree = false;
    for (int32_t i = 0; i < GCObjectTable.capacity; ++i) {
        KXObjectBase* object = GCObjectTable.entries[i];
        if (IsMarked(i) || !Sweepable(object, kGenerationCount)) continue;
        GC_ForgetObject(object);
        KXObjectBase_Free(object);
    }
    g_DisposeOnFree = disposeOnFree;
    s.bitmap.clear();
    s.bitmap.shrink_to_fit();
    s.bitmapBits = 0;
}

void GC_Sync() { GCThread_Sync(); }

void GC_SetMultithreaded(bool on) { S().multithreadedRequested = on; }
int32_t GC_CurrentGeneration() { return S().currentGeneration; }

GCGenerationStats GC_GetStats(int g) {
    GCGenerationStats out{};
    if (g < 0 || g >= kGenerationCount) return out;
    const GCGeneration& r = S().generations[g];
    out.lastCollectionFrame = r.lastCollectionFrame;
    out.lastVisited = r.lastVisited;
    out.lastFreed = r.lastFreed;
    out.rememberedCount = r.remembered.Count();
    out.lowIndex = r.lowIndex;
    out.highIndex = r.highIndex;
    return out;
}

void GC_FreeAll() {
    CollectorState& s = S();
    if (GCThread_Running()) GCThread_Sync();
    g_DisposeOnFree = false;
    // Rooms delete their instances; everything else registered goes here,
    // the instances they let go of among it.
    for (int32_t i = 0; i < GCObjectTable.capacity; ++i) {
        KXObjectBase* object = GCObjectTable.entries[i];
        if (!object || RoomOwned(object)) continue;
        GC_ForgetObject(object);
        KXObjectBase_Free(object);
    }
    g_pGlobal = nullptr;
    g_pGlobalScope = nullptr;
    s.addedRoots.clear();
    g_DisposeOnFree = true;
}

void GC_Reset() {
    CollectorState& s = S();
    if (GCThread_Running()) {
        GCThread_Sync();
        GCThread_Stop();
    }
    s.currentGeneration = 0;
    s.frameCounter = 0;
    s.madeSinceCollection = 0;
    s.runningCollectionDue = kGCRunningCollectionObjects;
    for (GCGeneration& gen : s.generations) gen.Reset();
    s.multithreaded = s.multithreadedRequested = true;
}
