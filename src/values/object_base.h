// Script object base: every script object (plain objects, Locals, accessors,
// function objects, instances) is a KXObjectBase. Variables live either in a
// fixed slot array (slot i = variable id 100000 + i) or in the object's own
// variable hash, whose slots hold the values keyed by slot number: a read
// goes from the object to the hash's slot and no further. Making a hash
// value may move the object's other hash values (see VariableHash): callers
// re-find a value after anything that may add a property to the same
// object. Instances outside
// object-model games keep the data file's instance variables in a slot array
// (one entry per name the game had when the instance was made, unset until
// assigned) and only names made later in the hash.
//
// Every object is registered in the process-wide GC object table from
// construction (or reuse) until it is freed, but for a call's own Locals
// object, which joins it only when something besides its frame can see it.
// Objects are made and used on the main thread; the collector thread only
// releases contents of objects the main thread has already unregistered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "values/value.h"
#include "values/variable_hash.h"

class CInstance;
class CCode;
class CScript;

// Signature of every built-in function handler.
using TRoutine = void (*)(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);

// Property hooks installed by the object runtime.
using ObjectGetOwnPropertyHook = void (*)(KXObjectBase* object, KXValue* result, const char* name);
using ObjectDeleteHook = bool (*)(KXObjectBase* object, const char* name, bool throwFlag);
using ObjectDefineOwnPropertyHook = bool (*)(KXObjectBase* object, const char* name, KXValue* descriptor,
                                             bool throwFlag);
// 0 not an instance, 1 an instance, 2 the function's prototype is no object.
using ObjectHasInstanceHook = int (*)(KXObjectBase* object, KXValue* value);
using ObjectConstructHook = void (*)(KXValue* result, KXObjectBase* function, int argc, KXValue* args);

enum : int32_t {
    OBJECT_KIND_PLAIN = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR = 2,
    OBJECT_KIND_FUNCTION = 3,
};

enum : uint32_t {
    OBJECT_FLAG_EXTENSIBLE = 1u,
    OBJECT_FLAG_DISPOSE_RUN = 2u,
    // The object runtime's String objects: the index placeholders ("0",
    // "1", ...) are not made yet (the object runtime makes them before
    // anything lists, adds or removes own properties).
    OBJECT_FLAG_INDICES_PENDING = 4u,
    // The object has held a slot array, a pattern or a parent scope since
    // it was made or last taken from the free list (every object asked for
    // with a slot array has it, Locals objects among them): releasing or
    // marking it must look at its second cache line. Without it (the plain
    // objects of properties alone, most of those that live and die) the
    // release and the marker read the first line only.
    OBJECT_FLAG_SECOND_LINE = 8u,
    // A look-up up a prototype chain through this object was remembered
    // (the run loop's prototype cache): a new cell in the object's hash,
    // and the object's reuse or end, move g_PrototypeEpoch, which forgets
    // every such look-up.
    OBJECT_FLAG_PROTOTYPE_CACHED = 16u,
    // An instance its room has let go of while script values may still hold
    // it (GC_AdoptInstance): the collector frees it, as any object, once no
    // value reaches it.
    OBJECT_FLAG_RETIRED_INSTANCE = 32u,
};

// Moves whenever an object flagged OBJECT_FLAG_PROTOTYPE_CACHED gains a
// cell (which may shadow a property further up, or move its other cells)
// or is freed for reuse (another object may take its address). 64 bits:
// it never comes round to a remembered value again.
extern uint64_t g_PrototypeEpoch;

class CInstanceBase {
  public:
    virtual ~CInstanceBase() = default;
    virtual KXValue* GetOrCreateValue(int32_t slot) = 0;
};

class KXObjectBase : public CInstanceBase {
  public:
    KXObjectBase(int32_t slotCount, uint32_t defaultKind);
    ~KXObjectBase() override;
    KXObjectBase(const KXObjectBase&) = delete;
    KXObjectBase& operator=(const KXObjectBase&) = delete;

    KXValue* GetOrCreateValue(int32_t slot) override;
    KXValue* InternalGetOrCreateValue(int32_t slot);
    // The cell of a slot number when present; never creates one.
    KXValue* FindCell(int32_t slot) const;
    // FindCell through a hint of where the slot's cell sat in an earlier
    // search, the slot number given as VariableHash::KeyHashWord
    // (CHashMap::FindHintedWord); the answer is FindCell's.
    KXValue* FindCellHinted(uint64_t keyHash, uint32_t* hint) const { return m_vars.FindHintedWord(keyHash, hint); }
    // FindCellHinted's test of its hint alone: null, with no search, when the
    // cell is not there.
    KXValue* CellAtHint(uint64_t keyHash, uint32_t hint) const { return m_vars.AtHintWord(keyHash, hint); }
    // The new cell of a slot number the hash does not hold (FindCell or
    // FindCellHinted has just answered null), made as
    // InternalGetOrCreateValue makes it; null when no memory.
    KXValue* AddCell(int32_t slot);
    // AddCell of a slot number whose hash the caller keeps (the upper half
    // of VariableHash::KeyHashWord), its new cell holding value: the first
    // cell of an object and a cell that goes after the others of a small
    // one are made here without a call. Null, nothing changed, when no
    // memory.
    KXValue* AddCellHolding(int32_t slot, uint32_t slotHash, const KXValue& value) {
        if ((m_flags & OBJECT_FLAG_PROTOTYPE_CACHED) != 0) return AddCellHoldingMoved(slot, value);
        if (KXValue* const cell = m_vars.AppendAbsent(slot, slotHash, value)) return cell;
        return m_vars.CreateAbsent(slot, value);
    }
    // Whether the variable hash has been made (a value of it asked for).
    bool HasVariableHash() const { return m_vars.Exists(); }
    // Slot of a user slot number: the slot array entry or the hash cell.
    KXValue* SlotValue(int32_t slot);

    KXValue* FindValue(const char* name);
    KXValue* GetOrCreateValueByName(const char* name);
    bool HasVariable(const char* name) const;
    bool IsExtensible() const { return (m_flags & OBJECT_FLAG_EXTENSIBLE) != 0; }
    // Nests the object in a scope. The marker reads the scope of flagged
    // objects only (OBJECT_FLAG_SECOND_LINE): an object made with a slot
    // array (a Locals object) has the flag already, any other gains it here.
    void SetParentScope(KXObjectBase* scope) {
        m_pParentScope = scope;
        if (scope) m_flags |= OBJECT_FLAG_SECOND_LINE;
    }

    void AddString(const char* name, const char* text, uint32_t attributes);
    void AddValue(const char* name, const KXValue* value, uint32_t attributes);
    void AddInt(const char* name, int32_t v, uint32_t attributes);
    void AddReal(const char* name, double v, uint32_t attributes);
    void AddObject(const char* name, KXObjectBase* object, uint32_t attributes);
    void AddPtr(const char* name, void* p, uint32_t attributes);
    void AddBool(const char* name, bool v, uint32_t attributes);

    void CopyVariablesFrom(const KXObjectBase* other);

    // Number of values in the variable hash (0 without hash).
    int32_t VariableCount() const;
    // Calls fn(slot, cell) for every cell of the variable hash.
    template <typename Fn>
    void ForEachCell(Fn&& fn) const;
    // Whether the slot array holds named variables (an instance's): the
    // views of every variable (ForEachVariable, HasVariable, copies) walk it
    // as well as the hash. Other objects' slot arrays hold internal values.
    bool SlotsHoldVariables() const { return m_slots != nullptr && m_objectKind == OBJECT_KIND_INSTANCE; }
    // Calls fn(slot, value) for every variable the object holds: the slot
    // array's entries (those of SlotsHoldVariables) in slot order, then the
    // hash cells. Unset entries are visited too; callers filter them.
    template <typename Fn>
    void ForEachVariable(Fn&& fn) const;

    // Fields. The first 64 bytes are one cache line in the memory manager's
    // pools (whose cells are aligned to their size): they hold what a
    // property access reads of every object it meets (the hook, the hash,
    // the prototype, the kind, the generation of the write barrier, the
    // flags) and what the collector reads of every object its sweep passes
    // and its marker reaches (the table index and the two mark numbers), so
    // that a dead object costs the sweep one line, not two. The whole record
    // fits the 128-byte cells: a program of many small objects pays for
    // every byte past them twice over.
    ObjectGetOwnPropertyHook m_getOwnProperty = nullptr;
    // Const look-ups hand out writable values, as the object's other views do.
    mutable VariableHash m_vars;
    // A free object is on the free list, linked through its prototype
    // field: it has no prototype there (it is cleared when the object is
    // freed and when it is taken again), and the collector thread links the
    // objects it releases without touching their second line.
    union {
        KXObjectBase* m_pPrototype = nullptr;
        KXObjectBase* m_pNextFree;  // object free list link
    };
    int8_t m_objectKind = OBJECT_KIND_PLAIN;
    int8_t m_generation = 0;
    uint16_t m_flags = OBJECT_FLAG_EXTENSIBLE;
    int32_t m_gcIndex = -1;
    uint32_t m_lastMark = 0;
    uint32_t m_creationMark = 0;
    // Second line: what objects with a slot array, a scope or a pattern use,
    // and what only making an object writes (see OBJECT_FLAG_SECOND_LINE).
    KXValue* m_slots = nullptr;  // slot array or null
    // Locals chain (cleared when the object is taken from the free list).
    KXObjectBase* m_pParentScope = nullptr;
    int32_t m_slotCount = 0;
    int32_t m_capacity = 0;
    uint32_t m_defaultKind = VALUE_UNSET;
    uint32_t m_printVisit = 0;
    void* m_pRegexPattern = nullptr;
    const char* m_pClassName = nullptr;
    ObjectDeleteHook m_deleteProperty = nullptr;
    ObjectDefineOwnPropertyHook m_defineOwnProperty = nullptr;

  private:
    // AddCellHolding for an object a remembered prototype look-up went through.
    KXValue* AddCellHoldingMoved(int32_t slot, const KXValue& value);
    KXValue* NamedSlot(const char* name);
    void StoreNamed(const char* name, KXValue* v, uint32_t attributes);
    void VisitCells(void (*fn)(void*, int32_t, KXValue*), void* ctx) const;
};

// The collector's fields (and the free list's link) share the first cache
// line with those every property access reads; the record fills one
// 128-byte pool cell.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(
    offsetof(KXObjectBase, m_gcIndex) + sizeof(int32_t) <= 64 &&
        offsetof(KXObjectBase, m_lastMark) + sizeof(uint32_t) <= 64 &&
        offsetof(KXObjectBase, m_creationMark) + sizeof(uint32_t) <= 64 &&
        offsetof(KXObjectBase, m_flags) + sizeof(uint16_t) <= 64 &&
        offsetof(KXObjectBase, m_pPrototype) + sizeof(void*) <= 64 &&
        offsetof(KXObjectBase, m_pNextFree) + sizeof(void*) <= 64 &&
        offsetof(KXObjectBase, m_vars) + sizeof(VariableHash) <= 64 &&
        offsetof(KXObjectBase, m_getOwnProperty) + sizeof(void*) <= 64,
    "the fields of a property access, the sweep, the marker and a plain object's release lie in its first cache line");
#pragma GCC diagnostic pop
static_assert(sizeof(KXObjectBase) <= 128, "a script object fills one 128-byte pool cell");

template <typename Fn>
void KXObjectBase::ForEachCell(Fn&& fn) const {
    VisitCells([](void* c, int32_t slot, KXValue* cell) { (*static_cast<Fn*>(c))(slot, cell); }, &fn);
}

template <typename Fn>
void KXObjectBase::ForEachVariable(Fn&& fn) const {
    if (SlotsHoldVariables())
        for (int32_t i = 0; i < m_capacity; ++i) fn(i, &m_slots[i]);
    ForEachCell([&fn](int32_t slot, KXValue* cell) { fn(slot, cell); });
}

// Function object.
class CScriptRef : public KXObjectBase {
  public:
    CScriptRef(int32_t slotCount, uint32_t defaultKind);
    ~CScriptRef() override;

    CScript* m_pScript = nullptr;
    TRoutine m_pNativeHandler = nullptr;
    KXValue m_scope{};
    KXValue m_boundThis{};
    CCode* m_pCode = nullptr;
    ObjectHasInstanceHook m_hasInstance = nullptr;
    ObjectConstructHook m_construct = nullptr;
    // A native method whose this is only ever read as text (ToString of
    // it): called on a text, it may be handed the text itself rather than
    // a String object made for the call (see VM_TakeTextThis).
    bool m_textThis = false;
    // Such a method's way to be called on a text where the caller holds
    // it, with arguments that need no conversion able to run script or
    // throw: false (nothing done) for any call it does not answer, which
    // then goes through the handler. Null: every call does.
    using TextDirect = bool (*)(const KXValue* text, int argc, const KXValue* args, KXValue* result);
    TextDirect m_textDirect = nullptr;
};

// The current mark number of the collector (its generations live in the collector).
extern uint32_t g_GCMarkNumber;
// Object-model mode (bit 15 of the data file's header info flags).
extern bool g_IsObjectModel;
// Dispose-on-free: on from program start, off while everything is freed at shut-down.
extern bool g_DisposeOnFree;

// Objects are created and given back through these (never plain new/delete).
KXObjectBase* KXObjectBase_Alloc(int32_t count, uint32_t defaultKind, bool allocateSlots);
void KXObjectBase_Free(KXObjectBase* object);
// The property hooks of an object runtime's plain objects.
struct PlainObjectHooks {
    ObjectGetOwnPropertyHook getOwnProperty = nullptr;
    ObjectDeleteHook deleteProperty = nullptr;
    ObjectDefineOwnPropertyHook defineOwnProperty = nullptr;
};
// A plain extensible object without slots (KXObjectBase_Alloc(0,
// VALUE_UNSET, false)) given its prototype, class name and hooks, each
// field written once: the object of every literal and every new. Null
// when no memory.
KXObjectBase* KXObjectBase_AllocPlain(KXObjectBase* prototype, const char* className, const PlainObjectHooks& hooks);
// Enters an object made earlier (kept aside unregistered) in the GC object
// table as a new object of generation 0, as KXObjectBase_Alloc does.
void KXObjectBase_Register(KXObjectBase* object);
// Releases slot values and hash values and gives the hash's slots back (any
// thread: the collector's releases objects taken out of the object table).
void KXObjectBase_ReleaseContents(KXObjectBase* object);
void KXObjectBase_PurgeFreeList();
KXValue KXObjectBase_GetDisposeMethod(KXObjectBase* object);

// GC object table.
struct GCObjectTableState {
    KXObjectBase** entries;
    int32_t capacity;
    int32_t count;
    int32_t cursor;
};
extern GCObjectTableState GCObjectTable;
int32_t GCObjectTable_Add(KXObjectBase* object);
void GCObjectTable_Remove(KXObjectBase* object);

// Owner stack for the write barrier (pushes ignored outside object-model mode).
// Inline: the run loop pushes and pops an owner around every key access.
extern std::vector<KXObjectBase*> g_GCOwnerStack;
inline void GCRootPush(KXObjectBase* object) {
    if (g_IsObjectModel) g_GCOwnerStack.push_back(object);
}
inline void GCRootPop() {
    if (!g_GCOwnerStack.empty()) g_GCOwnerStack.pop_back();
}
inline KXObjectBase* GCRootTop() { return g_GCOwnerStack.empty() ? nullptr : g_GCOwnerStack.back(); }

// Keeps an object on the owner stack (the write barrier's owner, and a root
// of the collector) for a scope: every way out of the scope pops it.
class RootScope {
  public:
    explicit RootScope(KXObjectBase* object) { GCRootPush(object); }
    ~RootScope() { GCRootPop(); }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;
};

// Collector hooks: a new registered object joins generation 0's index range;
// the write barrier notes a store of `stored` into `owner`. Without
// collection during a run both have nothing to record.
void GC_NoteNewObject(KXObjectBase* object);
void GC_WriteBarrier(KXObjectBase* owner, KXObjectBase* stored);
