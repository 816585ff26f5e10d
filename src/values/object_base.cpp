// Script object base: allocation, recycling, variable storage, the GC object
// table, the value-cell pool and the owner stack.
#include "values/object_base.h"

#include <cassert>
#include <cstring>
#include <new>
#include <vector>

#include "platform/memory_manager.h"
#include "platform/prefetch.h"
#include "values/gc.h"
#include "values/gc_internal.h"
#include "values/host_calls.h"
#include "values/object_internal.h"
#include "values/variables.h"

bool g_IsObjectModel = false;
bool g_DisposeOnFree = true;
GCObjectTableState GCObjectTable = {nullptr, 0, 0, 0};

namespace {

constexpr const char* kObjectBaseTag = "values/object_base.cpp";

// --- object free lists and owner stack -------------------------------------------
// Freed objects wait here for their next life, those without a slot array
// (plain objects, the most made) apart from those that kept one (Locals
// objects, accessors, element stores): an object literal takes the head of
// its own list, never passing over arrays of calls that freed their Locals
// in between.
KXObjectBase* g_freeBare = nullptr;
KXObjectBase* g_freeSlotted = nullptr;

void PushFree(KXObjectBase* object) {
    KXObjectBase*& list = object->m_slots ? g_freeSlotted : g_freeBare;
    object->m_pNextFree = list;
    list = object;
}

// Releases every value of the variable hash and gives its slots back. The
// slots are walked directly, up to the last one in use, and only values
// that hold something are released: the collector thread passes every dead
// object this way.
void ReleaseVariableHash(KXObjectBase* object) {
    VariableHash::Slot* slots = object->m_vars.map.Slots();
    // Every slot is looked at (a hash has 8 in most objects): one test of
    // the slot and one of its kind, without a count to keep besides.
    for (int i = 0, n = object->m_vars.map.Capacity(); i < n; ++i)
        if (slots[i].hash != 0 && KXValue_NeedsRelease(&slots[i].value)) KXValue_Release(&slots[i].value);
    object->m_vars.map.Release();
}

void FreeRegexWords(KXObjectBase* object) {
    // Most objects never held a pattern: no host lookup for them.
    if (!object->m_pRegexPattern) return;
    if (auto regexFree = Values_ObjectRuntimeHost().regexFree) regexFree(object->m_pRegexPattern);
    object->m_pRegexPattern = nullptr;
}

void SetDefaultKinds(KXObjectBase* object, int32_t count) {
    if (object->m_defaultKind == VALUE_UNDEFINED || !object->m_slots) return;
    for (int32_t i = 0; i < count; ++i) object->m_slots[i].kind = object->m_defaultKind;
}

}  // namespace

namespace {

// Puts object in the free entry i. Entries below the cursor are taken
// (removals move it down), so the next object's search starts past this one.
inline int32_t TakeEntry(GCObjectTableState& t, int32_t i, KXObjectBase* object) {
    t.entries[i] = object;
    ++t.count;
    t.cursor = i + 1;
    return i;
}

inline void Register(KXObjectBase* object) {
    // The entry at the cursor is most often free (objects are made one
    // after another): taken here without GCObjectTable_Add's search.
    GCObjectTableState& t = GCObjectTable;
    const int32_t at = t.cursor;
    object->m_gcIndex = at < t.capacity && !t.entries[at] ? TakeEntry(t, at, object) : GCObjectTable_Add(object);
    object->m_generation = 0;
    object->m_creationMark = g_GCMarkNumber;
    if (g_IsObjectModel) GC_NoteNewObject(object);
}

}  // namespace

uint64_t g_PrototypeEpoch = 1;

void KXObjectBase_Register(KXObjectBase* object) { Register(object); }

// --- GC object table ----------------------------------------------------------------

int32_t GCObjectTable_Add(KXObjectBase* object) {
    GCObjectTableState& t = GCObjectTable;
    if (!t.entries) {
        t.capacity = 128;
        t.entries = static_cast<KXObjectBase**>(MemAlloc(sizeof(KXObjectBase*) * 128, kObjectBaseTag, __LINE__, true));
        if (!t.entries) t.capacity = 0;
    }
    if (t.count >= t.capacity) {
        int32_t grown = t.capacity * 3 / 2;
        auto* entries = static_cast<KXObjectBase**>(
            MemRealloc(t.entries, sizeof(KXObjectBase*) * static_cast<size_t>(grown), kObjectBaseTag, __LINE__));
        if (entries) {
            std::memset(entries + t.capacity, 0, sizeof(KXObjectBase*) * static_cast<size_t>(grown - t.capacity));
            t.entries = entries;
            t.capacity = grown;
        }
    }
    int32_t i = t.cursor < t.capacity ? t.cursor : 0;
    for (int32_t n = 0; n < t.capacity; ++n) {
        if (!t.entries[i]) return TakeEntry(t, i, object);
        i = (i + 1 == t.capacity) ? 0 : i + 1;
    }
    ++t.count;
    return -1;
}

void GCObjectTable_Remove(KXObjectBase* object) {
    GCObjectTableState& t = GCObjectTable;
    // A freed object never stays behind in a remembered set.
    GC_ForgetObject(object);
    int32_t i = object->m_gcIndex;
    if (i < 0 || i >= t.capacity || t.entries[i] != object) return;
    t.entries[i] = nullptr;
    --t.count;
    if (i < t.cursor) t.cursor = i;
    object->m_gcIndex = -1;
    object->m_generation = 0;
}

// --- owner stack ------------------------------------------------------------------------

constinit std::vector<KXObjectBase*> g_GCOwnerStack;
const std::vector<KXObjectBase*>& GCRoot_OwnerStack() { return g_GCOwnerStack; }

// --- KXObjectBase ---------------------------------------------------------------------------

KXObjectBase::KXObjectBase(int32_t slotCount, uint32_t defaultKind)
    : m_lastMark(g_GCMarkNumber),
      m_creationMark(g_GCMarkNumber),
      m_slotCount(slotCount),
      m_capacity(slotCount),
      m_defaultKind(defaultKind) {}

KXObjectBase::~KXObjectBase() {
    if ((m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) ++g_PrototypeEpoch;
    ReleaseVariableHash(this);
    if (m_slots) {
        for (int32_t i = 0; i < m_capacity; ++i) KXValue_Free(&m_slots[i]);
        MemFree(m_slots);
        m_slots = nullptr;
    }
    FreeRegexWords(this);
    if (m_gcIndex >= 0) GCObjectTable_Remove(this);
}

KXValue* KXObjectBase::GetOrCreateValue(int32_t slot) { return InternalGetOrCreateValue(slot); }

KXValue* KXObjectBase::InternalGetOrCreateValue(int32_t slot) {
    if (KXValue* found = m_vars.Find(slot)) return found;
    return AddCell(slot);
}

KXValue* KXObjectBase::AddCell(int32_t slot) {
    if ((m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) ++g_PrototypeEpoch;
    KXValue initial;
    initial.v64 = 0;
    initial.flags = 0;
    initial.kind = m_defaultKind;
    return m_vars.CreateAbsent(slot, initial);
}

KXValue* KXObjectBase::AddCellHoldingMoved(int32_t slot, const KXValue& value) {
    ++g_PrototypeEpoch;
    return m_vars.CreateAbsent(slot, value);
}

KXValue* KXObjectBase::FindCell(int32_t slot) const { return m_vars.Find(slot); }

KXValue* KXObjectBase::SlotValue(int32_t slot) {
    if (slot < 0) return nullptr;
    // Slot numbers beyond the slot array (names added at run time) live in the
    // hash instead of running past the array.
    if (m_slots && slot < m_capacity) return &m_slots[slot];
    return InternalGetOrCreateValue(slot);
}

KXValue* KXObjectBase::FindValue(const char* name) {
    int32_t slot = Variable_Find(this, name);
    return slot < 0 ? nullptr : SlotValue(slot);
}

KXValue* KXObjectBase::GetOrCreateValueByName(const char* name) { return NamedSlot(name); }

KXValue* KXObjectBase::NamedSlot(const char* name) {
    int32_t slot = Variable_FindOrAdd(this, name);
    return slot < 0 ? nullptr : SlotValue(slot);
}

bool KXObjectBase::HasVariable(const char* name) const {
    if (!HasVariableHash() && !SlotsHoldVariables()) return false;
    int32_t slot = Variable_Find(this, name);
    if (slot < 0) return false;
    const KXValue* cell = SlotsHoldVariables() && slot < m_capacity ? &m_slots[slot] : FindCell(slot);
    return cell && KXValue_Kind(cell) != VALUE_UNSET;
}

int32_t KXObjectBase::VariableCount() const { return m_vars.Count(); }

void KXObjectBase::VisitCells(void (*fn)(void*, int32_t, KXValue*), void* ctx) const {
    m_vars.ForEach([&](int32_t slot, KXValue* cell) { fn(ctx, slot, cell); });
}

void KXObjectBase::StoreNamed(const char* name, KXValue* v, uint32_t attributes) {
    KXValue* slot = IsExtensible() ? NamedSlot(name) : nullptr;
    if (!slot) {
        KXValue_Free(v);
        return;
    }
    KXValue_Free(slot);
    *slot = *v;
    if (KXValue_Kind(slot) == VALUE_ARRAY && slot->pRefArray && slot->pRefArray->pOwner == v)
        slot->pRefArray->pOwner = slot;
    slot->flags = attributes;
}

void KXObjectBase::AddString(const char* name, const char* text, uint32_t attributes) {
    if (!IsExtensible()) return;
    KXValue v;
    KXValue_MakeString(&v, text);
    v.flags = 0;
    StoreNamed(name, &v, attributes);
}

void KXObjectBase::AddValue(const char* name, const KXValue* value, uint32_t attributes) {
    if (!IsExtensible()) return;
    RootScope root(this);
    KXValue v;
    KXValue_CopyInto(&v, value);
    StoreNamed(name, &v, attributes);
}

void KXObjectBase::AddInt(const char* name, int32_t n, uint32_t attributes) { AddReal(name, n, attributes); }

void KXObjectBase::AddReal(const char* name, double d, uint32_t attributes) {
    KXValue v;
    KXValue_SetReal(&v, d);
    StoreNamed(name, &v, attributes);
}

void KXObjectBase::AddObject(const char* name, KXObjectBase* object, uint32_t attributes) {
    if (!IsExtensible()) return;
    KXValue v;
    KXValue_SetObjectRaw(&v, object);
    StoreNamed(name, &v, attributes);
    if (object) GC_WriteBarrier(this, object);
}

void KXObjectBase::AddPtr(const char* name, void* p, uint32_t attributes) {
    KXValue v;
    KXValue_SetPtrRaw(&v, p);
    StoreNamed(name, &v, attributes);
}

void KXObjectBase::AddBool(const char* name, bool b, uint32_t attributes) {
    KXValue v;
    KXValue_SetReal(&v, b ? 1.0 : 0.0);
    v.kind = VALUE_BOOL;
    StoreNamed(name, &v, attributes);
}

void KXObjectBase::CopyVariablesFrom(const KXObjectBase* other) {
    ReleaseVariableHash(this);
    // This object ends with exactly the other's variables: its own slot
    // entries become unset first, then every variable of the other is copied
    // to the same slot number (into the slot array or the hash, whichever
    // holds that number here).
    if (SlotsHoldVariables())
        for (int32_t i = 0; i < m_capacity; ++i) {
            KXValue_Free(&m_slots[i]);
            KXValue_SetUnset(&m_slots[i]);
        }
    RootScope root(this);
    other->ForEachVariable([&](int32_t slot, KXValue* source) {
        if (KXValue_Kind(source) == VALUE_UNSET) return;
        KXValue* target = SlotsHoldVariables() && slot < m_capacity ? &m_slots[slot] : InternalGetOrCreateValue(slot);
        if (target) KXValue_CopyInto(target, source);
    });
}

// --- CScriptRef -----------------------------------------------------------------------------------

CScriptRef::CScriptRef(int32_t slotCount, uint32_t defaultKind) : KXObjectBase(slotCount, defaultKind) {
    m_objectKind = OBJECT_KIND_FUNCTION;
    KXValue_SetUnset(&m_scope);
    KXValue_SetUnset(&m_boundThis);
    Register(this);
}

CScriptRef::~CScriptRef() {
    KXValue_Free(&m_scope);
    KXValue_Free(&m_boundThis);
}

// --- allocation and free ----------------------------------------------------------------------------

namespace {

// The next free object for one of `slots` slots (0: no slot array): for
// none, the first object without an array; for some, among the first few
// objects that kept an array one of exactly that length, else one without
// an array. Else, when the objects with arrays are at least that few, the
// first of them (its array is not kept); else null (make a new object):
// their list grows to that few rather than trade arrays on every call, so
// calls of functions with different local counts in turn keep finding
// arrays of their own size.
KXObjectBase* TakeFreeObject(int32_t slots) {
    constexpr int kSearch = 4;
    // Objects the collector thread has finished with are taken back as soon
    // as they are wanted, not only at the next collection.
    if (!g_freeBare && (slots == 0 || !g_freeSlotted)) GCThread_TakeFinished();
    KXObjectBase** link = nullptr;
    if (slots == 0 && g_freeBare) {
        link = &g_freeBare;
    } else {
        KXObjectBase** probe = &g_freeSlotted;
        int seen = 0;
        for (; seen < kSearch && *probe; ++seen, probe = &(*probe)->m_pNextFree)
            if (slots > 0 && (*probe)->m_capacity == slots) {
                link = probe;
                break;
            }
        if (!link) link = g_freeBare ? &g_freeBare : seen == kSearch ? &g_freeSlotted : nullptr;
    }
    if (!link) return nullptr;
    KXObjectBase* object = *link;
    *link = object->m_pNextFree;
    object->m_pNextFree = nullptr;
    return object;
}

// A recycled object starts as a new one would: extensible, dispose not run,
// no class name or scope, and none of the property hooks of its previous
// life. Making an object writes its second line anyway: what the release of
// a plain object left there is cleared here, not by the collector thread.
inline void StartAgain(KXObjectBase* object, int32_t count, uint32_t defaultKind) {
    // (Its address may now be the remembered prototype of a look-up.)
    if ((object->m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) ++g_PrototypeEpoch;
    object->m_slotCount = count;
    object->m_pClassName = nullptr;
    object->m_pParentScope = nullptr;
    object->m_defaultKind = defaultKind;
    object->m_objectKind = OBJECT_KIND_PLAIN;
    object->m_flags = OBJECT_FLAG_EXTENSIBLE;
    object->m_getOwnProperty = nullptr;
    object->m_deleteProperty = nullptr;
    object->m_defineOwnProperty = nullptr;
    SetDefaultKinds(object, count);
}

// Objects made at once when no free object is left: a program building a
// large structure makes its objects faster than collections hand any back,
// and one memory manager request per object cost more than everything else
// making the object does.
constexpr int kFreshBatch = 32;

// Puts up to kFreshBatch new objects without slots on the free list, as
// objects freed there would lie (never registered, no hash, no prototype),
// from pool cells had at once; false when none could be had (the pools off,
// as in sanitizer builds, or no memory): the caller makes its object alone.
[[gnu::noinline]] bool MakeFreshObjects() {
#ifdef DRAVIK_TSAN
    // There delete gives blocks to the C heap, not to the memory manager
    // whose cells these would be (its pools are off there anyway).
    return false;
#else
    void* cells[kFreshBatch];
    const int got = MemAllocCells(sizeof(KXObjectBase), cells, kFreshBatch);
    // Listed last first: the objects are taken in the order the pool gave
    // their cells, one after another in memory as the program makes them.
    for (int i = got; i-- > 0;) PushFree(new (cells[i]) KXObjectBase(0, VALUE_UNSET));
    return got > 0;
#endif
}

// Every case but the commonest (KXObjectBase_Alloc), kept out of its frame.
[[gnu::noinline]] KXObjectBase* AllocChoosing(int32_t count, uint32_t defaultKind, bool allocateSlots) {
    if (count < 0) count = 0;
    KXObjectBase* object = TakeFreeObject(allocateSlots ? count : 0);
    if (!object && MakeFreshObjects()) object = TakeFreeObject(allocateSlots ? count : 0);
    if (object) {
        // A recycled object keeps the slot array of its previous life (see
        // KXObjectBase_ReleaseContents): reused, cleared as a new array would
        // be, when slots of exactly that number are wanted (every reader takes
        // the array's length for the slot count).
        if (object->m_slots && (!allocateSlots || count != object->m_capacity)) {
            MemFree(object->m_slots);
            object->m_slots = nullptr;
            object->m_capacity = 0;
        }
        if (object->m_slots)
            std::memset(static_cast<void*>(object->m_slots), 0,
                        sizeof(KXValue) * static_cast<size_t>(object->m_capacity));
        else
            object->m_capacity = count;
        StartAgain(object, count, defaultKind);
    } else {
        object = new (std::nothrow) KXObjectBase(count, defaultKind);
        if (!object) return nullptr;
    }
    if (allocateSlots && !object->m_slots && count > 0) {
        object->m_slots = static_cast<KXValue*>(
            MemAlloc(sizeof(KXValue) * static_cast<size_t>(count), kObjectBaseTag, __LINE__, true));
        object->m_capacity = object->m_slots ? count : 0;
        if (!object->m_slots) object->m_slotCount = 0;
        SetDefaultKinds(object, object->m_slotCount);
    }
    // Asked for with slots (even none): a Locals object, which may be given
    // a parent scope, read by the marker on the second line.
    if (allocateSlots || object->m_slots) object->m_flags |= OBJECT_FLAG_SECOND_LINE;
    Register(object);
    return object;
}

}  // namespace

KXObjectBase* KXObjectBase_Alloc(int32_t count, uint32_t defaultKind, bool allocateSlots) {
    // The object of every literal: no slots, and the head of the list of
    // objects without an array, the one AllocChoosing would choose.
    KXObjectBase* object = g_freeBare;
    if (!object && count == 0 && !allocateSlots) {
        // (The collector's finished objects first, as AllocChoosing takes them.)
        GCThread_TakeFinished();
        if (!g_freeBare) MakeFreshObjects();
        object = g_freeBare;
    }
    if (!object || count > 0 || allocateSlots) return AllocChoosing(count, defaultKind, allocateSlots);
    g_freeBare = object->m_pNextFree;
    // The next object of the list is most likely the next literal's: it is
    // asked for now, so that its cold lines arrive while this one is filled.
    if (const KXObjectBase* next = g_freeBare) PrefetchBytes(next, sizeof(KXObjectBase));
    object->m_pNextFree = nullptr;
    object->m_capacity = 0;
    StartAgain(object, 0, defaultKind);
    Register(object);
    return object;
}

KXObjectBase* KXObjectBase_AllocPlain(KXObjectBase* prototype, const char* className, const PlainObjectHooks& hooks) {
    KXObjectBase* object = g_freeBare;
    if (__builtin_expect(object == nullptr, 0)) {
        GCThread_TakeFinished();
        if (!g_freeBare) MakeFreshObjects();
        object = g_freeBare;
    }
    if (object != nullptr) {
        g_freeBare = object->m_pNextFree;
        if (const KXObjectBase* next = g_freeBare) PrefetchBytes(next, sizeof(KXObjectBase));
        // StartAgain's work for an object without slots, each field written
        // once (the prototype below takes the free list link's place).
        if ((object->m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) ++g_PrototypeEpoch;
        object->m_capacity = 0;
        object->m_slotCount = 0;
        object->m_pParentScope = nullptr;
        object->m_defaultKind = VALUE_UNSET;
        object->m_objectKind = OBJECT_KIND_PLAIN;
        object->m_flags = OBJECT_FLAG_EXTENSIBLE;
        Register(object);
    } else {
        // (No pools: an object of its own, as KXObjectBase_Alloc makes it.)
        object = AllocChoosing(0, VALUE_UNSET, false);
        if (object == nullptr) return nullptr;
    }
    object->m_pPrototype = prototype;
    object->m_pClassName = className;
    object->m_getOwnProperty = hooks.getOwnProperty;
    object->m_deleteProperty = hooks.deleteProperty;
    object->m_defineOwnProperty = hooks.defineOwnProperty;
    return object;
}

void KXObjectBase_ReleaseContents(KXObjectBase* object) {
    // An object that never held a slot array or a pattern is released
    // within its first cache line: its counts are set again when it is
    // taken from the free list.
    if ((object->m_flags & OBJECT_FLAG_SECOND_LINE) != 0) {
        // The slot array itself stays with the object (its values released):
        // the next object of the free list that wants slots takes it without
        // an allocation (a call's Locals object is made and freed on every
        // call).
        if (object->m_slots) {
            for (int32_t i = 0; i < object->m_capacity; ++i) KXValue_Free(&object->m_slots[i]);
        } else {
            object->m_capacity = 0;
        }
        object->m_slotCount = 0;
        FreeRegexWords(object);
    }
    assert((object->m_flags & OBJECT_FLAG_SECOND_LINE) != 0 || (!object->m_slots && !object->m_pRegexPattern));
    ReleaseVariableHash(object);
    object->m_pPrototype = nullptr;
}

void KXObjectBase_Free(KXObjectBase* object) {
    if (!object) return;
    if (object->m_objectKind == OBJECT_KIND_FUNCTION || object->m_objectKind == OBJECT_KIND_INSTANCE) {
        // Deleted whole: their classes free what they own. (An instance
        // comes here only once its room has let it go, GC_AdoptInstance.)
        GCObjectTable_Remove(object);
        delete object;
        return;
    }
    GCObjectTable_Remove(object);
    if (object->m_objectKind == OBJECT_KIND_PLAIN && !object->m_slots && g_DisposeOnFree) {
        KXValue method;
        KXValue_SetUnset(&method);
        Host_GetProperty(object, &method, "dispose");
        if (KXValue_Kind(&method) == VALUE_OBJECT && Host_IsCallable(&method))
            Host_CallValue(object, nullptr, &method, 0, nullptr);
        KXValue_Free(&method);
    }
    object->m_pClassName = nullptr;
    object->m_pPrototype = nullptr;
    // (After its dispose method, which may have walked a chain through it:
    // its cells go now.)
    if ((object->m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) ++g_PrototypeEpoch;
    KXObjectBase_ReleaseContents(object);
    object->m_pParentScope = nullptr;
    PushFree(object);
}

void KXObjectBase_ReturnChain(KXObjectBase* head, KXObjectBase* tail, bool withSlots) {
    if (!head || !tail) return;
    KXObjectBase*& list = withSlots ? g_freeSlotted : g_freeBare;
    tail->m_pNextFree = list;
    list = head;
}

void KXObjectBase_PurgeFreeList() {
    for (KXObjectBase** list : {&g_freeBare, &g_freeSlotted})
        while (*list) {
            KXObjectBase* next = (*list)->m_pNextFree;
            delete *list;
            *list = next;
        }
}

KXValue KXObjectBase_GetDisposeMethod(KXObjectBase* object) {
    KXValue method;
    KXValue_SetUnset(&method);
    if (!object || object->m_objectKind != OBJECT_KIND_PLAIN || object->m_slots ||
        (object->m_flags & OBJECT_FLAG_DISPOSE_RUN))
        return method;
    Host_GetProperty(object, &method, "dispose");
    if (!Host_IsCallable(&method)) {
        KXValue_Free(&method);
        KXValue_SetUnset(&method);
    }
    return method;
}

// --- value makers of objects ------------------------------------------------------------------------

void KXValue_MakeObject(KXValue* value) {
    value->v64 = 0;
    value->kind = VALUE_OBJECT;
    value->pObj = KXObjectBase_Alloc(g_GameInstanceVarCount, VALUE_UNSET, false);
}

void KXValue_MakeScriptRef(KXValue* value) {
    value->v64 = 0;
    value->kind = VALUE_OBJECT;
    value->pObj = new (std::nothrow) CScriptRef(g_GameInstanceVarCount, VALUE_UNSET);
}
