// The object-model cases of the run loop: what the loop does itself with
// script values that are objects, null or strings, with the built-ins that
// only give a value, and with key access by a constant key on plain
// objects. Each answers exactly as the instruction's handler would, or
// returns false having changed nothing, and the handler then runs.
//
// None of them can call script code, report, throw or collect: they copy
// values, add or drop string references and note stores in the write
// barrier. A value pushed on the VM stack needs no barrier: the stack is no
// object, the collector runs between frames when no script runs, and the
// store that later puts the value into an object runs the barrier then.
#pragma once

#include <cstdint>
#include <cstring>

#include "values/instance.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/object_fast.h"
#include "vm/code.h"
#include "vm/frames.h"
#include "vm/prototype_cache.h"
#include "vm/string_handles.h"
#include "vm/typed_operands.h"
#include "vm/vm_internal.h"

namespace vmobj {

// Kinds the loop copies and moves itself: numbers, undefined, null and
// objects as their 16 bytes, strings with their references counted. Arrays
// (the copy rule gives them an owner) and unset values (reports) are the
// handlers'. A move from the stack into a variable takes the stack value's
// reference along (the handler's copy and release of the popped value come
// to the same).
// (One test of a bit per kind: every property read and local push asks.)
inline constexpr uint32_t kMovableKinds = (1u << VALUE_REAL) | (1u << VALUE_BOOL) | (1u << VALUE_INT32) |
                                          (1u << VALUE_INT64) | (1u << VALUE_UNDEFINED) | (1u << VALUE_NULL) |
                                          (1u << VALUE_OBJECT) | (1u << VALUE_STRING);
inline bool Movable(const KXValue& v) {
    const uint32_t kind = v.kind & KIND_MASK;
    return kind < 32 && ((kMovableKinds >> kind) & 1u) != 0;
}

// Pushes a copy of a movable value (a string gains a reference).
inline bool PushCopy(uint8_t*& sp, const KXValue& v) {
    if (v.kind == VALUE_REAL) {
        sp -= 16;
        StoreValue(sp, v);
        return true;
    }
    if (!Movable(v)) return false;
    if ((v.kind & KIND_MASK) == VALUE_STRING && v.pRefString) v.pRefString->IncRef();
    sp -= 16;
    StoreValue(sp, v);
    return true;
}

// Whether popz.v may drop the value without its handler: set, and holding
// no reference to give back.
inline bool Discardable(const KXValue& v) { return (v.kind & KIND_MASK) != VALUE_UNSET && !KXValue_NeedsRelease(&v); }

// The write barrier of storing v into owner, called only when it has
// something to note (an object younger than its new owner).
inline void Barrier(KXObjectBase* owner, const KXValue& v) {
    if ((v.kind & KIND_MASK) != VALUE_OBJECT || v.pObj == nullptr || owner == nullptr) return;
    if (owner->m_generation > v.pObj->m_generation) GC_WriteBarrier(owner, v.pObj);
}

// Whether MoveInto takes the value: a movable one into a variable that
// holds nothing but a plain value, an object, null or a string.
inline bool CanMoveInto(const KXValue* variable, const KXValue& v) {
    return Movable(v) && (!KXValue_NeedsRelease(variable) || (variable->kind & KIND_MASK) == VALUE_STRING);
}
// Moves the value into such a variable (dropping the string it held).
inline bool MoveInto(KXValue* variable, const KXValue& v, KXObjectBase* owner) {
    // (A number over a number: nothing to drop or note.)
    if (v.kind == VALUE_REAL && variable->kind == VALUE_REAL) {
        *variable = v;
        return true;
    }
    if (!CanMoveInto(variable, v)) return false;
    RefCountedString* dropped = (variable->kind & KIND_MASK) == VALUE_STRING ? variable->pRefString : nullptr;
    Barrier(owner, v);
    *variable = v;
    if (dropped) dropped->DecRef();
    return true;
}

// The value a built-in declared BuiltinInline gives (tested in the order
// compiled code asks most: "this", then null).
inline KXValue InlineAnswer(uint32_t kind, const VMExecContext* ctx) {
    KXValue v;
    v.v64 = 0;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    const auto answer = static_cast<BuiltinInline>(kind);
    if (answer == BuiltinInline::kSelf)
        v.pObj = ctx->self;
    else if (answer == BuiltinInline::kNull)
        v.kind = VALUE_NULL;
    else if (answer == BuiltinInline::kOther)
        v.pObj = ctx->other;
    else if (answer == BuiltinInline::kGlobalObject)
        v.pObj = g_pGlobal;
    else
        v.kind = VALUE_NULL;
    return v;
}

// The record of the string constant a fused push names, or null before
// the constant has been made (its first push is the handler's).
inline RefCountedString* Constant(VMFusedOperands& f) {
    const uint32_t generation = vmstr::ConstantsGeneration();
    if (f.generation != generation) {
        f.constant = vmstr::ConstantRecord(StringConstant(f));
        if (f.constant == nullptr) return nullptr;
        f.generation = generation;
    }
    return f.constant;
}

// Longer prototype chains are the handler's (which also stops at cycles).
constexpr int kMaxKeyChain = 64;

// Whether a property value is an accessor property (its getter or setter
// runs in place of a read or write).
inline bool IsAccessor(const KXValue& v) {
    return (v.kind & KIND_MASK) == VALUE_OBJECT && v.pObj && v.pObj->m_objectKind == OBJECT_KIND_ACCESSOR;
}

// What a constant key access reads its object from (`second` of its
// site): a local's slot (any number below these), self, argument n of the
// running call (kKeyObjectArg + n: a method's parameter, obj.key in
// function f(obj)), or another answer, which the loop never fuses.
inline constexpr uint32_t kKeyObjectSelf = 0xFFFFFFFFu;
inline constexpr uint32_t kKeyObjectNone = 0xFFFFFFFEu;
inline constexpr uint32_t kKeyObjectArg = 0xFFFFFE00u;
inline constexpr uint32_t kKeyObjectArgs = 256;

// What a site knows of its key's name (KeyNamesNoIndex below); a slot
// found again forgets it.
inline constexpr uint8_t kKeyNameUnknown = 0;
inline constexpr uint8_t kKeyNameNoIndex = 1;
inline constexpr uint8_t kKeyNameIndex = 2;
// "length": no element name, and on an Array its length accessor's.
inline constexpr uint8_t kKeyNameLength = 3;

// Finds the slot that a site's constant key names, from the constant's
// record, when the site's copy is stale; false (the handler's) while the
// constant has not been made or names no variable yet. A found slot is
// kept in the site with its hash in a variable hash and the name tables'
// epoch: only a rebuild of the tables (which moves the epoch) gives a name
// another slot.
[[gnu::noinline]] inline bool ResolveKeySlot(VMFusedOperands& f) {
    RefCountedString* const key = Constant(f);
    if (key == nullptr) return false;
    const int32_t slot = Variable_FindInstanceKey(key);
    if (slot < 0) return false;
    const uint64_t word = VariableHash::KeyHashWord(slot);
    static_assert(sizeof f.key == sizeof word, "the site keeps the key's slot and hash as one word");
    std::memcpy(&f.key, &word, sizeof word);
    KeyEpoch(f) = g_VariableNameEpoch;
    KeyNameKind(f) = kKeyNameUnknown;
    return true;
}
// Whether the site's key slot is current (found again when it is not).
[[gnu::always_inline]] inline bool KeySlotReady(VMFusedOperands& f) {
    return __builtin_expect(KeyEpoch(f) == g_VariableNameEpoch, 1) || ResolveKeySlot(f);
}
// The site's key slot and hash as VariableHash::KeyHashWord gives them.
inline uint64_t KeyWord(const VMFusedOperands& f) {
    uint64_t word;
    std::memcpy(&word, &f.key, sizeof word);
    return word;
}

// Whether a site's key can name an Array element (found when first asked,
// kept in the site's `cmp`): the Array hook takes a name of digits alone,
// the empty name too, as an index into its element store; any other name
// it answers from its variable hash, as the plain hook does.
[[gnu::noinline]] inline bool ResolveKeyName(VMFusedOperands& f) {
    const char* name = Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_INSTANCE, f.key.slot + VARIABLE_USER_BASE);
    bool digits = true;
    for (const char* p = name; p && *p && digits; ++p) digits = *p >= '0' && *p <= '9';
    KeyNameKind(f) =
        digits ? kKeyNameIndex : (name && std::strcmp(name, "length") == 0 ? kKeyNameLength : kKeyNameNoIndex);
    return !digits;
}
[[gnu::always_inline]] inline bool KeyNamesNoIndex(VMFusedOperands& f) {
    return KeyNameKind(f) == kKeyNameNoIndex || KeyNameKind(f) == kKeyNameLength ||
           (KeyNameKind(f) == kKeyNameUnknown && ResolveKeyName(f));
}

// Hooks that no object has: the run loop's plain-object hooks outside
// object-model mode, or while the object runtime has declared none, so
// that its key cases find no object plain.
inline void NoPlainGetOwnProperty(KXObjectBase*, KXValue*, const char*) {}
inline bool NoPlainDefineOwnProperty(KXObjectBase*, const char*, KXValue*, bool) { return false; }
inline ObjectGetOwnPropertyHook LoopPlainGet(bool objectModel, ObjectGetOwnPropertyHook declared) {
    return objectModel && declared ? declared : &NoPlainGetOwnProperty;
}
inline ObjectDefineOwnPropertyHook LoopPlainDefine(bool objectModel, ObjectDefineOwnPropertyHook declared) {
    return objectModel && declared ? declared : &NoPlainDefineOwnProperty;
}

// The cell of the site's key in an object's own variable hash, through
// the site's hint; null when it has none. A missed hint is common where
// one site meets objects of several layouts or asks for a method each
// object finds only on its prototype (o.area()): most objects hold a
// compact table of a few keys, searched here by the key and hash word the
// site keeps, with no hash worked out again and no call; a larger table
// is the map's to search.
DRAVIK_LOOP_INLINE KXValue* OwnCellHinted(KXObjectBase* o, VMFusedOperands& f) {
    VariableHash::Map& map = o->m_vars.map;
    const uint64_t word = KeyWord(f);
    uint32_t& hint = KeyCellHint(f);
    VariableHash::Slot* const slots = map.Slots();
    auto holds = [word](const VariableHash::Slot& slot) {
        uint64_t stored;
        std::memcpy(&stored, &slot.key, sizeof stored);
        return stored == word;
    };
    if (hint < static_cast<uint32_t>(map.Capacity()) && holds(slots[hint])) return &slots[hint].value;
    if (!map.IsCompact()) return map.Capacity() == 0 ? nullptr : map.FindHintedWord(word, &hint);
    for (int i = 0, n = map.Count(); i < n; ++i)
        if (holds(slots[i])) {
            hint = static_cast<uint32_t>(i);
            return &slots[i].value;
        }
    return nullptr;
}

// The cell of the site's key in a plain object's own variable hash (where
// its default [[GetOwnProperty]] looks), through the site's hint; null
// when the object is not plain or has no such cell. plainGet and
// plainDefine below are never null (LoopPlainGet, LoopPlainDefine).
[[gnu::always_inline]] inline KXValue* PlainCell(KXObjectBase* o, VMFusedOperands& f,
                                                 ObjectGetOwnPropertyHook plainGet) {
    if (o->m_getOwnProperty != plainGet) return nullptr;
    return OwnCellHinted(o, f);
}

// Whether the object's own [[GetOwnProperty]] answers the site's key from
// its variable hash: a plain object, or an Array when the key is no element
// name (its methods, found on its prototype, and its own named properties).
// arrayGet is the Array hook, or one no object has.
[[gnu::always_inline]] inline bool OwnHashAnswers(const KXObjectBase* o, VMFusedOperands& f,
                                                  ObjectGetOwnPropertyHook plainGet,
                                                  ObjectGetOwnPropertyHook arrayGet) {
    return o->m_getOwnProperty == plainGet ||
           (o->m_getOwnProperty == arrayGet && arrayGet != plainGet && KeyNamesNoIndex(f));
}

// The value [[Get]] finds for the key along a plain object's chain (or an
// Array's, for a key that is no element name) when it is a data property:
// the own cell, else the first prototype's cell that is set (the own hash
// missed fast, so no hint is spent on prototypes).
// Null when an object on the way is not plain (its own hook, or a null
// hook that defers to a later one), when the property is an accessor, or
// when no object of the chain has it (the handler gives undefined then).
[[gnu::always_inline]] inline const KXValue* PlainChainValue(KXObjectBase* o, VMFusedOperands& f,
                                                             ObjectGetOwnPropertyHook plainGet,
                                                             ObjectGetOwnPropertyHook arrayGet) {
    const KXValue* cell = PlainCell(o, f, plainGet);
    // (The commonest answer, a number, is neither unset nor an accessor.)
    if (cell != nullptr && cell->kind == VALUE_REAL) return cell;
    if (cell == nullptr || (cell->kind & KIND_MASK) == VALUE_UNSET) {
        if (!OwnHashAnswers(o, f, plainGet, arrayGet)) return nullptr;
        // An Array's own named property (its "length" accessor among them).
        if (o->m_getOwnProperty != plainGet) cell = o->FindCellHinted(KeyWord(f), &KeyCellHint(f));
        if (cell && (cell->kind & KIND_MASK) != VALUE_UNSET) return IsAccessor(*cell) ? nullptr : cell;
        // (A method on a class's prototype: the holder's cell as the
        // prototype cache remembers it, else the chain walked.)
        cell = VM_PrototypeCell(o->m_pPrototype, f.key.slot, plainGet, kMaxKeyChain);
        if (cell == nullptr) return nullptr;
    }
    return IsAccessor(*cell) ? nullptr : cell;
}

// The own data property that the key names on a plain object, as its
// default [[GetOwnProperty]] finds it (the variable hash only), when it
// may be replaced: present (an own undefined counts as absent), no
// accessor and writable; else null. *own, when asked for, takes the cell
// the search found whatever it holds (null: no cell, or no search).
[[gnu::always_inline]] inline KXValue* PlainWritableCell(KXObjectBase* o, VMFusedOperands& f,
                                                         ObjectGetOwnPropertyHook plainGet,
                                                         ObjectDefineOwnPropertyHook plainDefine,
                                                         KXValue** own = nullptr) {
    if (own) *own = nullptr;
    if (o->m_defineOwnProperty != plainDefine) return nullptr;
    KXValue* const cell = PlainCell(o, f, plainGet);
    if (own) *own = cell;
    if (cell == nullptr || (cell->flags & VALUE_FLAG_WRITABLE) == 0) return nullptr;
    if (cell->kind == VALUE_REAL) return cell;  // (the commonest: present, no accessor)
    const uint32_t kind = cell->kind & KIND_MASK;
    if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED || IsAccessor(*cell)) return nullptr;
    return cell;
}

// The object of a fused key access (a local or an argument holding an
// object, or self) once its key slot is current; null otherwise. (The
// value's kind is compared whole: a value with marks is the handler's.)
// An argument is read where push.v arg reads it, in the running frame's
// header; one the call was not given is the handler's.
[[gnu::always_inline]] inline KXObjectBase* KeyTarget(VMFusedOperands& f, const KXValue* locals, uint32_t localCount,
                                                      const VMExecContext* ctx) {
    if (!KeySlotReady(f)) return nullptr;
    if (KeyObjectSlot(f) < localCount) {
        const KXValue& v = locals[KeyObjectSlot(f)];
        return v.kind == VALUE_OBJECT ? v.pObj : nullptr;
    }
    if (KeyObjectSlot(f) == kKeyObjectSelf) return ctx->self;
    const uint32_t n = KeyObjectSlot(f) - kKeyObjectArg;
    if (n >= kKeyObjectArgs) return nullptr;
    const uint8_t* const header = ctx->frameHeader;
    if (n >= static_cast<uint32_t>(reinterpret_cast<const VMFrameHeader*>(header)->calleeArgc)) return nullptr;
    const KXValue& v = reinterpret_cast<const KXValue*>(header + kFrameHeaderSize)[n];
    return v.kind == VALUE_OBJECT ? v.pObj : nullptr;
}

// An Array's "length" by the site's key, as its getter gives it: the
// Array's own cell holding the length accessor (for a name that is no
// element index the Array hook answers from the variable hash, as the
// plain hook does). arrayGet is the Array hook, or one no object has.
[[gnu::noinline]] inline bool ArrayLength(KXObjectBase* o, VMFusedOperands& f, ObjectGetOwnPropertyHook arrayGet,
                                          double* length) {
    if (o->m_getOwnProperty != arrayGet) return false;
    const KXValue* const cell = o->FindCellHinted(KeyWord(f), &KeyCellHint(f));
    const ArrayLengthOfCell lengthOf = VM_PlainObjectHooks().arrayLength;
    return cell != nullptr && lengthOf != nullptr && lengthOf(o, cell, length);
}
// The element store of an object with the Array hook: its elements slot
// read in line where the slot array holds it (as the runtime's
// arrayElements reads it), else that hook's answer.
[[gnu::always_inline]] inline KXObjectBase* ArrayStore(KXObjectBase* array) {
    if (array->m_slots != nullptr && array->m_capacity > VARIABLE_ELEMENTS_SLOT) {
        const KXValue& cell = array->m_slots[VARIABLE_ELEMENTS_SLOT];
        return (cell.kind & KIND_MASK) == VALUE_OBJECT ? cell.pObj : nullptr;
    }
    const ArrayElementsOf elementsOf = VM_PlainObjectHooks().arrayElements;
    return elementsOf ? elementsOf(array) : nullptr;
}

// An Array's "length" at a site known to name it (its first run through
// PlainChainValue and ArrayLength found that out): the Array's own cell
// asked at once, with no look along the chain first. While the cell holds
// the runtime's shared length accessor, the getter's answer (the store's
// slot count, 0 with no store) is read here with no call.
[[gnu::always_inline]] inline bool SiteArrayLength(KXObjectBase* o, VMFusedOperands& f,
                                                   ObjectGetOwnPropertyHook arrayGet, double* length) {
    if (KeyNameKind(f) != kKeyNameLength || o->m_getOwnProperty != arrayGet) return false;
    const KXValue* const cell = o->FindCellHinted(KeyWord(f), &KeyCellHint(f));
    if (cell == nullptr || cell->kind != VALUE_OBJECT || cell->pObj != g_VMArrayLengthAccessor || cell->pObj == nullptr)
        return ArrayLength(o, f, arrayGet, length);
    const KXObjectBase* const store = ArrayStore(o);
    *length = store ? static_cast<double>(static_cast<uint32_t>(store->m_slotCount)) : 0.0;
    return true;
}

// The element index a number key names: a whole real, an int32 or an
// int64 value from 0 to 2^32 - 2 (the highest index an Array has). False
// for any other key (a string naming an index among them: the handler's).
[[gnu::always_inline]] inline bool ElementKeyIndex(const KXValue& key, uint32_t* index) {
    if (key.kind == VALUE_REAL) {
        if (!(key.val >= 0 && key.val < 4294967295.0)) return false;
        *index = static_cast<uint32_t>(key.val);
        return static_cast<double>(*index) == key.val;
    }
    if (key.kind == VALUE_INT32) {
        if (key.v32 < 0) return false;
        *index = static_cast<uint32_t>(key.v32);
        return true;
    }
    if (key.kind == VALUE_INT64) {
        if (key.v64 < 0 || key.v64 >= int64_t{4294967295}) return false;
        *index = static_cast<uint32_t>(key.v64);
        return true;
    }
    return false;
}

// push.v object[key], the object on top and the key beneath: an Array's
// element by a number key (ElementKeyIndex) within its length, the
// element a value the loop copies (a hole is the handler's), replacing
// both (neither holds a reference). arrayGet is the Array hook, or one no
// object has.
// The element that object[key] reads as ArrayElementGet takes it, or null.
[[gnu::always_inline]] inline const KXValue* ArrayElementOf(const KXValue& object, const KXValue& key,
                                                            ObjectGetOwnPropertyHook arrayGet) {
    uint32_t index;
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr || object.pObj->m_getOwnProperty != arrayGet ||
        !ElementKeyIndex(key, &index))
        return nullptr;
    const KXObjectBase* const store = ArrayStore(object.pObj);
    if (store == nullptr || store->m_slots == nullptr || index >= static_cast<uint32_t>(store->m_slotCount))
        return nullptr;
    const KXValue* const element = &store->m_slots[index];
    if ((element->kind & KIND_MASK) == VALUE_UNSET || !Movable(*element)) return nullptr;
    return element;
}
[[gnu::always_inline]] inline bool ArrayElementGet(uint8_t*& sp, ObjectGetOwnPropertyHook arrayGet) {
    const KXValue* const element = ArrayElementOf(LoadValue(sp), LoadValue(sp + 16), arrayGet);
    if (element == nullptr) return false;
    if ((element->kind & KIND_MASK) == VALUE_STRING && element->pRefString) element->pRefString->IncRef();
    sp += 16;
    StoreValue(sp, *element);
    return true;
}

// push.v local k; push.v local o; push.v o[k]: the element pushed as
// ArrayElementGet finds it, neither local pushed first (locals never hold
// what the element read changes).
[[gnu::always_inline]] inline bool LocalElementGet(uint8_t*& sp, const KXValue* key, const KXValue* object,
                                                   ObjectGetOwnPropertyHook arrayGet) {
    if (key == nullptr || object == nullptr) return false;
    const KXValue* const element = ArrayElementOf(*object, *key, arrayGet);
    if (element == nullptr) return false;
    if ((element->kind & KIND_MASK) == VALUE_STRING && element->pRefString) element->pRefString->IncRef();
    sp -= 16;
    StoreValue(sp, *element);
    return true;
}

// pop.v.v object[key], the object on top, the key beneath it and the value
// beneath both: the replacement of an Array's element by a number key
// (ElementKeyIndex) within its length, when the element is there (no hole)
// and holds, as the value does, what the loop copies, with the attributes
// every element written by key gets (writable, enumerable, configurable).
// The value's stack reference moves into the element. So does one added
// just past the end of an extensible Array whose store has room for it. A
// hole, any other write past the length (growth), an element of other
// attributes and every other value are the handler's. arrayGet is the
// Array hook, or one no object has.
[[gnu::always_inline]] inline bool ArrayElementPut(uint8_t*& sp, ObjectGetOwnPropertyHook arrayGet) {
    const KXValue object = LoadValue(sp), key = LoadValue(sp + 16);
    uint32_t index;
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr || object.pObj->m_getOwnProperty != arrayGet ||
        !ElementKeyIndex(key, &index))
        return false;
    KXObjectBase* const store = ArrayStore(object.pObj);
    if (store == nullptr || store->m_slots == nullptr) return false;
    constexpr uint32_t kElementAttributes = VALUE_FLAG_WRITABLE | VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE;
    KXValue value = LoadValue(sp + 32);
    const auto count = static_cast<uint32_t>(store->m_slotCount);
    if (index >= count) {
        // The element just past the end of an extensible Array, in the room
        // its store has (a list filled in order): written there and counted,
        // as the handler's put in room does.
        if (index != count || index >= static_cast<uint32_t>(store->m_capacity) || !object.pObj->IsExtensible() ||
            (store->m_slots[index].kind & KIND_MASK) != VALUE_UNSET || (value.kind & KIND_MASK) == VALUE_UNSET ||
            !Movable(value))
            return false;
        value.flags = kElementAttributes;
        Barrier(store, value);
        store->m_slots[index] = value;
        store->m_slotCount = static_cast<int32_t>(index + 1);
        sp += 48;
        return true;
    }
    KXValue* const element = &store->m_slots[index];
    if ((element->kind & KIND_MASK) == VALUE_UNSET || element->flags != kElementAttributes ||
        (value.kind & KIND_MASK) == VALUE_UNSET || !Movable(value) || !CanMoveInto(element, value))
        return false;
    value.flags = kElementAttributes;
    MoveInto(element, value, store);
    sp += 48;
    return true;
}

// object.key with a constant key: the data property's value pushed (or
// an Array's length).
[[gnu::always_inline]] inline bool KeyGet(uint8_t*& sp, KXObjectBase* o, VMFusedOperands& f,
                                          ObjectGetOwnPropertyHook plainGet, ObjectGetOwnPropertyHook arrayGet) {
    double length;
    if (SiteArrayLength(o, f, arrayGet, &length)) {
        sp -= 16;
        StoreReal(sp, length);
        return true;
    }
    const KXValue* cell = PlainChainValue(o, f, plainGet, arrayGet);
    if (cell != nullptr) return PushCopy(sp, *cell);
    if (!ArrayLength(o, f, arrayGet, &length)) return false;
    sp -= 16;
    StoreReal(sp, length);
    return true;
}

// The object value o, then the data property of o that the site g names
// (its key slot current), both pushed: a method call's this and its
// function.
[[gnu::always_inline]] inline bool PushObjectAndValue(uint8_t*& sp, const KXValue& object, VMFusedOperands& g,
                                                      ObjectGetOwnPropertyHook plainGet,
                                                      ObjectGetOwnPropertyHook arrayGet) {
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr) return false;
    const KXValue* cell = PlainChainValue(object.pObj, g, plainGet, arrayGet);
    if (cell == nullptr || !Movable(*cell)) return false;
    if ((cell->kind & KIND_MASK) == VALUE_STRING && cell->pRefString) cell->pRefString->IncRef();
    sp -= 32;
    StoreValue(sp + 16, object);
    StoreValue(sp, *cell);
    return true;
}

// push.v local o; then o.key with a constant key (the key access g reads
// that local): o and the data property's value pushed.
[[gnu::always_inline]] inline bool LocalKeyGet(uint8_t*& sp, VMFusedOperands& g, const KXValue* locals,
                                               uint32_t localCount, ObjectGetOwnPropertyHook plainGet,
                                               ObjectGetOwnPropertyHook arrayGet) {
    if (KeyObjectSlot(g) >= localCount || !KeySlotReady(g)) return false;
    return PushObjectAndValue(sp, locals[KeyObjectSlot(g)], g, plainGet, arrayGet);
}

// KeyGetStore's local when the site names it (its targetIndex).
inline constexpr uint32_t kLocalOfSite = 0xFFFFFFFFu;

// Moves a value (its reference taken along, as a pop moves it) into a
// local of the running frame where MoveInto takes it: into a slot of the
// frame's locals object, the object the barrier's owner, or into a local
// laid in the frame, which is no object (no barrier is due, and the
// collector finds the values among the frame's roots); a string stored
// there is noted for the frame's close to release. (Inlined where the
// build optimises: every pop of an object into a local comes here. A
// build without optimisation keeps it a call, so that the run loop's
// frame stays as small as it was.)
DRAVIK_LOOP_INLINE bool MoveIntoLocal(KXValue* variable, const KXValue& v, const VMExecContext* ctx) {
    if (!VM_LocalsInFrame(ctx->localsMode)) return MoveInto(variable, v, ctx->locals);
    if (!MoveInto(variable, v, nullptr)) return false;
    if (KXValue_NeedsRelease(&v)) VM_NoteFrameLocalCounted(ctx);
    return true;
}

// A value read from an object (a property or an element, which keeps it)
// copied into a local as its push and pop.v.v local would: a real or an
// object over a slot holding nothing counted, or any value MoveIntoLocal
// takes (a string gains a reference). False, changing nothing, otherwise.
[[gnu::always_inline]] inline bool CopyIntoLocal(const KXValue& value, KXValue* locals, uint32_t local,
                                                 uint32_t localCount, const VMExecContext* ctx) {
    if (local >= localCount) return false;
    KXValue* const variable = &locals[local];
    // (An object or a real over a slot holding nothing counted, the
    // commonest: o = a[i], x = o.p.)
    if ((value.kind == VALUE_OBJECT || value.kind == VALUE_REAL) && !KXValue_NeedsRelease(variable)) {
        if (!VM_LocalsInFrame(ctx->localsMode)) Barrier(ctx->locals, value);
        *variable = value;
        return true;
    }
    if (!CanMoveInto(variable, value)) return false;
    if ((value.kind & KIND_MASK) == VALUE_STRING && value.pRefString) value.pRefString->IncRef();
    MoveIntoLocal(variable, value, ctx);
    return true;
}

// push.v local k; push.v local o; push.v o[k]; pop.v.v local d: the
// element ArrayElementGet finds copied into d as CopyIntoLocal copies it,
// nothing pushed. (The element is read whole before d changes: d may be
// k or o.)
[[gnu::always_inline]] inline bool LocalElementGetStore(const KXValue* key, const KXValue* object, KXValue* locals,
                                                        uint32_t local, uint32_t localCount, const VMExecContext* ctx,
                                                        ObjectGetOwnPropertyHook arrayGet) {
    if (key == nullptr || object == nullptr) return false;
    const KXValue* const element = ArrayElementOf(*object, *key, arrayGet);
    return element != nullptr && CopyIntoLocal(*element, locals, local, localCount, ctx);
}

// local = object.key with a constant key: the data property's value copied
// into the local as CopyIntoLocal copies it, its kind word given in
// *storedKind; false, changing nothing, otherwise. The local is the site's
// own unless another is given (an objval site keeps none).
[[gnu::always_inline]] inline bool KeyGetStore(KXObjectBase* o, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                               ObjectGetOwnPropertyHook arrayGet, KXValue* locals, uint32_t localCount,
                                               const VMExecContext* ctx, uint32_t* storedKind = nullptr,
                                               uint32_t local = kLocalOfSite) {
    if (local == kLocalOfSite) local = static_cast<uint32_t>(KeyStoreSlot(f));
    if (local >= localCount) return false;
    const KXValue* cell = PlainChainValue(o, f, plainGet, arrayGet);
    if (cell == nullptr) return false;
    const KXValue value = *cell;
    if (!CopyIntoLocal(value, locals, local, localCount, ctx)) return false;
    if (storedKind) *storedKind = value.kind;
    return true;
}

// object.key = value (on top of the stack) for a key a plain extensible
// object does not hold itself (as a constructor finds its object, its
// properties still to come), and its prototypes either do not hold or
// hold first as a writable data property (which an own one then hides):
// a new writable, enumerable, configurable own data property, in the
// object's hash where its own cell (or one left unset by a delete) goes,
// as the handler adds it. False, changing nothing, when an object on the
// way is not plain, when the first holder is a setter or read-only (the
// handler's), or for a value the loop does not move. cell is the key's own
// cell as the caller's search of the object just found it (null: none), so
// that neither it nor the insert looks for the key again.
[[gnu::noinline]] inline bool KeyAdd(uint8_t*& sp, KXObjectBase* o, VMFusedOperands& f,
                                     ObjectGetOwnPropertyHook plainGet, ObjectDefineOwnPropertyHook plainDefine,
                                     KXValue* cell) {
    // (An instance keeps its variables in its slot array, where the
    // handler writes them.)
    if (o->m_getOwnProperty != plainGet || o->m_defineOwnProperty != plainDefine || !o->IsExtensible() ||
        o->SlotsHoldVariables())
        return false;
    KXValue value = LoadValue(sp);
    if (!Movable(value)) return false;
    const uint64_t word = KeyWord(f);
    uint32_t slot;
    std::memcpy(&slot, &word, sizeof slot);
    if (cell != nullptr && (cell->kind & KIND_MASK) != VALUE_UNSET) return false;
    // The site's own answer first: the objects one site adds to (those a
    // literal or a constructor makes) share their first prototype, and a
    // chain that held nothing of the key holds nothing while the epoch
    // stands. Else the holder up the chain as the prototype cache
    // remembers it.
    KXObjectBase* const first = o->m_pPrototype;
    if (AddCheckedEpoch(f) != g_PrototypeEpoch || AddCheckedPrototype(f) != first) {
        const KXValue* const inherited = VM_PrototypeHolder(first, static_cast<int32_t>(slot), plainGet, kMaxKeyChain);
        if (inherited == nullptr) return false;
        if (inherited != VM_AbsentOnChain()) {
            if (IsAccessor(*inherited) || (inherited->flags & VALUE_FLAG_WRITABLE) == 0) return false;
        } else if (VM_AbsenceRemembered(first, static_cast<int32_t>(slot))) {
            AddCheckedEpoch(f) = g_PrototypeEpoch;
            SetAddCheckedPrototype(f, first);
        }
    }
    value.flags = VALUE_FLAGS_ALL;
    if (cell != nullptr)
        *cell = value;
    else if (o->AddCellHolding(static_cast<int32_t>(slot), static_cast<uint32_t>(word >> 32), value) == nullptr)
        return false;
    Barrier(o, value);
    sp += 16;
    return true;
}

// object.key = value (on top of the stack) with a constant key: the
// replacement of a writable own data property, its attributes kept (an own
// undefined counts as absent, so its write is the handler's), or a new
// property (KeyAdd).
[[gnu::always_inline]] inline bool KeyPut(uint8_t*& sp, KXObjectBase* o, VMFusedOperands& f,
                                          ObjectGetOwnPropertyHook plainGet, ObjectDefineOwnPropertyHook plainDefine) {
    KXValue* own;
    KXValue* cell = PlainWritableCell(o, f, plainGet, plainDefine, &own);
    if (cell == nullptr) return KeyAdd(sp, o, f, plainGet, plainDefine, own);
    KXValue value = LoadValue(sp);
    // (A real over a real, the commonest: the cell keeps its attributes.)
    if (value.kind == VALUE_REAL && cell->kind == VALUE_REAL) {
        cell->val = value.val;
        sp += 16;
        return true;
    }
    value.flags = cell->flags;
    if (!MoveInto(cell, value, o)) return false;
    sp += 16;
    return true;
}

// object.key = x, x a real the loop computed, with a constant key: as
// KeyPut replaces a real with a real (the cell keeps its attributes); false,
// changing nothing, for any other cell.
[[gnu::always_inline]] inline bool KeyPutReal(KXObjectBase* o, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                              ObjectDefineOwnPropertyHook plainDefine, double x) {
    KXValue* const cell = PlainWritableCell(o, f, plainGet, plainDefine);
    if (cell == nullptr || cell->kind != VALUE_REAL) return false;
    cell->val = x;
    return true;
}

// push.v objval.N: the object value on top replaced by the data property's
// value its chain gives (an object value needs no release).
[[gnu::always_inline]] inline bool ObjvalGet(uint8_t* sp, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                             ObjectGetOwnPropertyHook arrayGet) {
    const KXValue object = LoadValue(sp);
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr) return false;
    double length;
    if (SiteArrayLength(object.pObj, f, arrayGet, &length)) {
        StoreReal(sp, length);
        return true;
    }
    const KXValue* cell = PlainChainValue(object.pObj, f, plainGet, arrayGet);
    if (cell == nullptr) {
        if (!ArrayLength(object.pObj, f, arrayGet, &length)) return false;
        StoreReal(sp, length);
        return true;
    }
    if (!Movable(*cell)) return false;
    if ((cell->kind & KIND_MASK) == VALUE_STRING && cell->pRefString) cell->pRefString->IncRef();
    StoreValue(sp, *cell);
    return true;
}

// pop.v.v objval.N, the object value on top and the value beneath: the
// replacement of a writable own data property, as KeyPut makes it.
[[gnu::always_inline]] inline bool ObjvalPut(uint8_t*& sp, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                             ObjectDefineOwnPropertyHook plainDefine) {
    const KXValue object = LoadValue(sp);
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr) return false;
    KXValue* own;
    KXValue* const cell = PlainWritableCell(object.pObj, f, plainGet, plainDefine, &own);
    if (cell == nullptr) {
        // (The value lies beneath the object.)
        uint8_t* value = sp + 16;
        if (!KeyAdd(value, object.pObj, f, plainGet, plainDefine, own)) return false;
        sp += 32;
        return true;
    }
    KXValue value = LoadValue(sp + 16);
    if (value.kind == VALUE_REAL && cell->kind == VALUE_REAL) {
        cell->val = value.val;
        sp += 32;
        return true;
    }
    value.flags = cell->flags;
    if (!MoveInto(cell, value, object.pObj)) return false;
    sp += 32;
    return true;
}

// A key access whose key is a text value, whatever pushed it (a constant
// pushed apart from its object, a copy made by dup, a local): the text's
// record remembers the name slot it names (Variable_FindInstanceKey), and
// the site takes that slot as its key, so that the look-up goes the object
// selector's way. A site keeps the last slot it was given: a site whose
// text changes finds its slot's hash again. False for any other key, and
// for a text that names no variable yet (the handler registers it).
[[gnu::noinline]] inline void TakeKeySlot(VMFusedOperands& f, int32_t slot) {
    const uint64_t word = VariableHash::KeyHashWord(slot);
    std::memcpy(&f.key, &word, sizeof word);
    KeyEpoch(f) = g_VariableNameEpoch;
    KeyNameKind(f) = kKeyNameUnknown;
    AddCheckedEpoch(f) = 0;  // (an answer of the slot it named before)
}
[[gnu::always_inline]] inline bool TextKeySite(VMFusedOperands& f, const KXValue& key) {
    // (The kind compared whole: a value with marks is the handler's.)
    if (key.kind != VALUE_STRING || key.pRefString == nullptr) return false;
    const int32_t slot = Variable_FindInstanceKey(key.pRefString);
    if (slot < 0) return false;
    if (__builtin_expect(f.key.slot != slot || KeyEpoch(f) != g_VariableNameEpoch, 0)) TakeKeySlot(f, slot);
    return true;
}

// push.v object[key], the object on top and a text key beneath: the data
// property's value as push.v objval reads it (or an Array's length), in
// place of both; the key's reference given back.
[[gnu::always_inline]] inline bool TextKeyGet(uint8_t*& sp, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                              ObjectGetOwnPropertyHook arrayGet) {
    const KXValue key = LoadValue(sp + 16);
    if (!TextKeySite(f, key) || !ObjvalGet(sp, f, plainGet, arrayGet)) return false;
    const KXValue value = LoadValue(sp);
    key.pRefString->DecRef();
    sp += 16;
    StoreValue(sp, value);
    return true;
}

// pop.v.v object[key], the object on top, a text key beneath it and the
// value beneath both: the store as pop.v.v objval makes it (KeyPut); the
// key's reference given back.
[[gnu::always_inline]] inline bool TextKeyPut(uint8_t*& sp, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                              ObjectDefineOwnPropertyHook plainDefine) {
    const KXValue object = LoadValue(sp), key = LoadValue(sp + 16);
    if (object.kind != VALUE_OBJECT || object.pObj == nullptr || !TextKeySite(f, key)) return false;
    uint8_t* value = sp + 32;
    if (!KeyPut(value, object.pObj, f, plainGet, plainDefine)) return false;
    key.pRefString->DecRef();
    sp += 48;
    return true;
}

// The number that object.key gives, as KeyGet would push it, when it is a
// plain number (a real, int32 or int64 data property, or an Array's
// length): for the sites whose read is compared or combined at once and
// never pushed. False, changing nothing, otherwise (the read's own case
// then runs: a first read of a length, other kinds, accessors).
[[gnu::always_inline]] inline bool KeyNumber(KXObjectBase* o, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                             ObjectGetOwnPropertyHook arrayGet, double* number) {
    if (SiteArrayLength(o, f, arrayGet, number)) return true;
    const KXValue* const cell = PlainChainValue(o, f, plainGet, arrayGet);
    if (cell == nullptr) return false;
    // (Kinds compared whole: a value with marks is the read's own.)
    if (cell->kind == VALUE_REAL)
        *number = cell->val;
    else if (cell->kind == VALUE_INT32)
        *number = cell->v32;
    else if (cell->kind == VALUE_INT64)
        *number = static_cast<double>(cell->v64);
    else
        return false;
    return true;
}

// KeyNumber of the object a local holds, read through the object selector
// (o.p); false for a local holding no object.
[[gnu::always_inline]] inline bool ObjvalNumber(const KXValue* local, VMFusedOperands& f,
                                                ObjectGetOwnPropertyHook plainGet, ObjectGetOwnPropertyHook arrayGet,
                                                double* number) {
    return local && local->kind == VALUE_OBJECT && local->pObj && KeyNumber(local->pObj, f, plainGet, arrayGet, number);
}
// KeyNumber of a constant key's object (KeyTarget: a local or this).
[[gnu::always_inline]] inline bool ConstKeyNumber(VMFusedOperands& f, const KXValue* locals, uint32_t localCount,
                                                  const VMExecContext* ctx, ObjectGetOwnPropertyHook plainGet,
                                                  ObjectGetOwnPropertyHook arrayGet, double* number) {
    KXObjectBase* const o = KeyTarget(f, locals, localCount, ctx);
    return o && KeyNumber(o, f, plainGet, arrayGet, number);
}

// object.key = object.key + k with a constant key: a writable own data
// property holding a real grows in place, its attributes kept - what the
// read, the add of two reals and the write back give together. (A real is
// neither unset, undefined nor an accessor.)
[[gnu::always_inline]] inline bool KeyAddReal(KXObjectBase* o, VMFusedOperands& f, ObjectGetOwnPropertyHook plainGet,
                                              ObjectDefineOwnPropertyHook plainDefine) {
    if (o->m_defineOwnProperty != plainDefine) return false;
    KXValue* cell = PlainCell(o, f, plainGet);
    if (cell == nullptr || cell->kind != VALUE_REAL || (cell->flags & VALUE_FLAG_WRITABLE) == 0) return false;
    cell->val += Addend(f);
    return true;
}

// The cell of a variable of an enclosing scope where push.v chain and
// pop.v.v chain find it: in the first scope out from the frame's locals
// whose slot array holds it set (that scope in *owner). Null (the
// handler's) when a scope would look in its hash or none holds it. A frame
// whose locals object waits (VMLocalsMode::DeferredInScope) starts at the
// scope that object will have: every slot of its own but slot 0 (no
// Arguments object, which the handler reads) would be unset. So does one
// whose locals lie in its frame (InFrameInScope) for a slot it has left
// unset: a closure reading its enclosing scope's variables then makes no
// locals object (a slot it has set is the handler's, as is slot 0).
//
// `frame` is the run loop's view of the running frame (its locals laid in
// the frame and their count, as the loop holds them in registers), read
// only for a frame whose locals lie there.
struct FrameLocalsView {
    const KXValue* slots;
    uint32_t count;
};
inline KXValue* ChainCell(const VMExecContext* ctx, uint32_t slot, FrameLocalsView frame,
                          KXObjectBase** owner = nullptr) {
    const VMLocalsMode mode = ctx->localsMode;
    if (mode == VMLocalsMode::InFrameInScope) {
        if (slot == 0 || (slot < frame.count && (frame.slots[slot].kind & KIND_MASK) != VALUE_UNSET)) return nullptr;
    } else if (VM_LocalsObjectPending(mode) && (mode != VMLocalsMode::DeferredInScope || slot == 0)) {
        return nullptr;
    }
    for (KXObjectBase* scope = ctx->locals; scope; scope = scope->m_pParentScope) {
        if (static_cast<uint32_t>(scope->m_slotCount) <= slot) continue;
        if (scope->m_slots == nullptr || slot >= static_cast<uint32_t>(scope->m_capacity)) return nullptr;
        KXValue* const cell = &scope->m_slots[slot];
        if ((cell->kind & KIND_MASK) == VALUE_UNSET) continue;
        if (owner) *owner = scope;
        return cell;
    }
    return nullptr;
}

// push.v chain: the variable's value pushed.
inline bool PushChain(uint8_t*& sp, const VMExecContext* ctx, uint32_t slot, FrameLocalsView frame) {
    const KXValue* const cell = ChainCell(ctx, slot, frame);
    return cell != nullptr && PushCopy(sp, *cell);
}

// The same cell when it holds a real; null for anything else.
inline KXValue* ChainReal(const VMExecContext* ctx, uint32_t slot, FrameLocalsView frame) {
    KXValue* const cell = ChainCell(ctx, slot, frame);
    return cell != nullptr && cell->kind == VALUE_REAL ? cell : nullptr;
}

// pop.v.v chain: the value on top moved into the variable's cell; false
// (the handler's) for a value the loop does not move.
inline bool PopChain(uint8_t*& sp, const VMExecContext* ctx, uint32_t slot, FrameLocalsView frame) {
    KXObjectBase* scope = nullptr;
    KXValue* const cell = ChainCell(ctx, slot, frame, &scope);
    if (cell == nullptr || !MoveInto(cell, LoadValue(sp), scope)) return false;
    sp += 16;
    return true;
}

// The object compare kinds (objeq, objne, objseq, objsne) of two values
// among objects, null and undefined, with the runtime's equality: objects
// are equal only to themselves, null equals undefined only under ==.
// False (no answer) for any other operands.
inline bool CompareObjects(uint32_t kind, const KXValue& l, const KXValue& r, bool* answer) {
    using namespace vmop;
    const uint32_t kl = l.kind & KIND_MASK, kr = r.kind & KIND_MASK;
    auto objectOrNothing = [](uint32_t k) { return k == VALUE_OBJECT || k == VALUE_NULL || k == VALUE_UNDEFINED; };
    if (kind < kCmpObjEq || kind > kCmpObjStrictNe || !objectOrNothing(kl) || !objectOrNothing(kr)) return false;
    const bool strict = kind >= kCmpObjStrictEq;
    const bool eq = (kr == VALUE_OBJECT || kl == VALUE_OBJECT) ? kr == kl && r.pObj == l.pObj : !strict || kr == kl;
    *answer = eq != (kind == kCmpObjNe || kind == kCmpObjStrictNe);
    return true;
}

// A kFastCmpObjects compare: two plain numbers of any declared pair, or,
// when the runtime decides equality (objectEquality), two values among
// objects, null and undefined. Returns the stack pointer past both
// operands with the answer in *answer, or null for any other operands.
[[gnu::always_inline]] inline uint8_t* CompareValues(uint32_t word, uint8_t* sp, bool objectEquality, bool* answer) {
    const uint32_t kind = vmop::CmpOf(word);
    // (Two reals, the commonest pair, read with no item types decoded.)
    if (vmop::TypeByteOf(word) == vmop::kPairVV) {
        const KXValue r = LoadValue(sp), l = LoadValue(sp + 16);
        if (r.kind == VALUE_REAL && l.kind == VALUE_REAL)
            return ComparePlainNumbers(kind, l.val, r.val, answer) ? sp + 32 : nullptr;
    }
    if (PlainNumbers n; ReadPlainNumbers(word, sp, n))
        return ComparePlainNumbers(kind, n.left, n.right, answer) ? n.end : nullptr;
    if (!objectEquality || vmop::TypeByteOf(word) != vmop::kPairVV) return nullptr;
    return CompareObjects(kind, LoadValue(sp + 16), LoadValue(sp), answer) ? sp + 32 : nullptr;
}

// A local compared with null and the branch (kFuseLocalInlineBranch): the
// compare's answer for a local holding an object, null or undefined does
// not depend on anything else (no object equals null), so the decoder
// keeps, a bit per kind, which kinds it decides (`target`) and for which
// of them the branch jumps (`third`). A compare with self or other looks
// at the object and decides no kind in advance.
inline void DecideNullBranch(VMFusedOperands& f) {
    NullDecidedKinds(f) = 0;
    NullJumpKinds(f) = 0;
    if (static_cast<BuiltinInline>(InlineAnswerOf(f)) != BuiltinInline::kNull) return;
    KXValue null;
    null.v64 = 0;
    null.flags = 0;
    null.kind = VALUE_NULL;
    for (const uint32_t kind : {uint32_t{VALUE_OBJECT}, uint32_t{VALUE_NULL}, uint32_t{VALUE_UNDEFINED}}) {
        KXValue v = null;
        v.kind = kind;
        bool answer;
        if (!CompareObjects(CompareKind(f), v, null, &answer)) continue;
        NullDecidedKinds(f) |= 1u << kind;
        if (answer == JumpsOnTrue(f)) NullJumpKinds(f) |= 1u << kind;
    }
}

// Whether the decoder decided such a branch for a value of this kind (its
// kind word whole: a value with marks takes the general compare); *jumps
// then tells whether the branch is taken.
[[gnu::always_inline]] inline bool DecidedNullBranch(const VMFusedOperands& f, uint32_t wholeKind, bool* jumps) {
    if (wholeKind >= 32 || ((NullDecidedKinds(f) >> wholeKind) & 1u) == 0) return false;
    *jumps = ((NullJumpKinds(f) >> wholeKind) & 1u) != 0;
    return true;
}

// Whether the branch of a kFuseLocalInlineBranch over the local's value v
// jumps; false (no answer) when the compare has none for v.
[[gnu::always_inline]] inline bool LocalInlineBranchJumps(const VMFusedOperands& f, const KXValue& v,
                                                          const VMExecContext* ctx, bool* jumps) {
    if (DecidedNullBranch(f, v.kind, jumps)) return true;
    bool answer;
    if (!CompareObjects(CompareKind(f), v, InlineAnswer(InlineAnswerOf(f), ctx), &answer)) return false;
    *jumps = answer == JumpsOnTrue(f);
    return true;
}

}  // namespace vmobj

namespace vmobj {

// VMValueCallEntry::minArgc of code the run loop never enters itself (in
// one way or at all): more than any call's argument count (a 16-bit
// immediate).
inline constexpr uint32_t kNeverInLoop = 0x10000;

// Fills the code's VMValueCallEntry for the current script table. False
// when the code cannot be entered at all (no code to run).
[[gnu::noinline]] inline bool ResolveValueCall(CCode* code) {
    VMValueCallEntry& e = code->valueCall;
    e.generation = g_ScriptTableGeneration;
    e.minArgc[0] = e.minArgc[1] = kNeverInLoop;
    VMBuffer* const buffer = code->codeBuffer.get();
    if (buffer == nullptr || buffer->size <= 0) return false;
    buffer->Predecode();
    e.startPc = VM_StartPc(code, buffer);
    e.startIndex = buffer->offsets[e.startPc / 4];
    // A call that makes its locals object on first use lays a few locals
    // in its frame instead (VMLocalsMode::InFrameInScope).
    const uint32_t count = code->localsCount;
    e.frameLocals = count > 0 && count <= kMaxFrameLocals ? count : 0;
    e.need = VM_FrameNeed(buffer) + 16 * static_cast<int32_t>(e.frameLocals);
    e.floor = buffer->maxStackDepth + kStackMargin;
    e.keepLocals = (code->codeFlags & kCodeFlagKeepLocals) != 0;
    e.argumentsObject = (code->codeFlags & kCodeFlagArgumentsObject) != 0;
    const bool localsNow = e.keepLocals || e.argumentsObject;
    // Tracing is switched on at start-up only, before any code runs.
    const bool plain = (code->codeFlags & kCodeFlagNoLocals) == 0 && !buffer->stackChecked && !g_VMTrace;
    if (plain) e.minArgc[localsNow ? 1 : 0] = code->argCount & 0x1FFF;
    return true;
}

// The locals object of a call through a function value whose code keeps it
// or reads its Arguments object, made when its frame (at header, the
// context already the callee's) is laid, as the call handler makes it:
// registered, with the function's scope as parent and the Arguments object
// (when the code reads it) in slot 0. Kept past the call, the collector
// reclaims it; else the frame frees it when it ends. When memory for it
// runs out, the frame makes its locals on first use, as the handler's does.
[[gnu::noinline]] inline void OpenLocalsNow(VMExecContext* ctx, CScriptRef* function, KXObjectBase* scope,
                                            uint8_t* header) {
    const CCode* const code = function->m_pCode;
    const VMValueCallEntry& entry = code->valueCall;
    KXObjectBase* const locals = VM_CreateLocals(VM_FunctionLocalsCount(code));
    if (locals == nullptr) return;
    locals->m_pParentScope = scope;
    VM_SetNoArgumentsObject(locals);
    ctx->locals = locals;
    ctx->localsMode = entry.keepLocals ? VMLocalsMode::Borrowed : VMLocalsMode::Owned;
    const auto create = VM_ObjectRuntimeHost().createArgumentsObject;
    if (!entry.argumentsObject || create == nullptr || locals->m_slotCount <= 0) return;
    KXObjectBase* const arguments =
        create(function, reinterpret_cast<const VMFrameHeader*>(header)->calleeArgc, VM_FrameArgs(header));
    if (arguments == nullptr) return;
    RootScope root(locals);
    ObjectSlot(locals, vmop::kFirstSlotVariableId)->pObj = arguments;
    GC_WriteBarrier(locals, arguments);
}

// The frame of a call of a script function (one PlainCallee takes) opened at
// args, its argc arguments there: the callee's code, self and locals in the
// context, its locals object waiting (or made now: kMakingLocals) with
// the function's scope as parent. Returns the header.
template <bool kMakingLocals>
DRAVIK_LOOP_INLINE uint8_t* OpenFunctionFrame(VMExecContext* ctx, CScriptRef* function, const VMValueCallEntry& entry,
                                              uint32_t argc, uint8_t* args, uint32_t returnPc, int32_t returnIndex,
                                              CInstance* self) {
    KXObjectBase* const scope = (function->m_scope.kind & KIND_MASK) == VALUE_OBJECT ? function->m_scope.pObj : nullptr;
    uint8_t* const header =
        VM_LayFrame(ctx, function->m_pCode->codeBuffer.get(), static_cast<int>(argc), args, returnPc, returnIndex);
    ctx->locals = scope;
    ctx->localsMode = VMLocalsMode::DeferredInScope;
    ctx->self = self;
    if constexpr (kMakingLocals) {
        OpenLocalsNow(ctx, function, scope, header);
    } else if (const uint32_t count = entry.frameLocals; count > 0) {
        // The locals as the object would start them: slot 0 the absent
        // Arguments object (VM_SetNoArgumentsObject), the rest unset.
        // Whole 16-byte stores of a ready value, four to a step from the
        // header down (a store per field, a local to a step, cost four
        // times as much on every call): the last step may reach up to three
        // values below the first local, into the callee's stack, which
        // holds nothing yet and lies inside the room the call checked
        // (kStackMargin).
        uint8_t* const values = header - 16 * count;
        KXValue value;
        KXValue_SetUnset(&value);
        uint8_t* at = header;
        do {
            at -= 64;
            StoreValue(at + 48, value);
            StoreValue(at + 32, value);
            StoreValue(at + 16, value);
            StoreValue(at, value);
        } while (at > values);
        value.flags = VALUE_FLAGS_ENUMERABLE_WRITABLE;
        value.kind = VALUE_OBJECT;
        StoreValue(values, value);
        ctx->localsMode = VMLocalsMode::InFrameInScope;
    }
    return header;
}

// The script function that a call of the function value fn with thisObject
// as this and the argc arguments at args enters in the loop's own plain way
// (see OpenFunctionFrame), or null, having changed nothing, when the call is
// not that plain one: code that keeps its locals or reads its Arguments
// object (the kMakingLocals calls, CallValueMakingLocals), a native
// function (CallNative), bound this, no this object, missing arguments the
// function's "length" asks for, an empty, traced or checked code, a stack
// without the room. Object-model mode only (the caller tests it). The
// callee's frame then opens as the call handler opens it; its locals object
// waits until code asks for it (VM_Locals makes it with the function's
// scope as parent and no Arguments object), so a call that never touches
// its locals makes none.
template <bool kMakingLocals = false>
[[gnu::always_inline]] inline CScriptRef* PlainCallee(const VMExecContext* ctx, const KXValue& fn,
                                                      const KXObjectBase* thisObject, uint32_t argc,
                                                      const uint8_t* args) {
    // (Kinds compared whole: a value with marks in its kind's top bits is
    // the handler's.)
    if (fn.kind != VALUE_OBJECT || fn.pObj == nullptr || fn.pObj->m_objectKind != OBJECT_KIND_FUNCTION ||
        thisObject == nullptr)
        return nullptr;
    auto* function = static_cast<CScriptRef*>(fn.pObj);
    CCode* const code = function->m_pCode;
    if (code == nullptr || (function->m_boundThis.kind & KIND_MASK) == VALUE_OBJECT) return nullptr;
    const VMValueCallEntry& entry = code->valueCall;
    if (__builtin_expect(entry.generation != g_ScriptTableGeneration, 0) && !ResolveValueCall(code)) return nullptr;
    // The handler gives missing arguments up to "length". A function with
    // code and no bound this is made by @@script_ref@@ alone, whose "length"
    // is its code's argument count, neither writable nor configurable: no
    // put, definition or delete can change it afterwards (bound functions,
    // which do change theirs, always hold a bound this).
    if (entry.minArgc[kMakingLocals ? 1 : 0] > argc || args - ctx->stackBlock < entry.need) return nullptr;
    return function;
}

// call.i "@@new@@" argc of a script function that a callv.v would enter
// as PlainCallee takes it (the constructor on top, its argc - 1 arguments under
// it): the object the construct hook would make (constructedObject) is the
// callee's self and other, as the hook runs it, and its frame is marked
// kFrameConstructs, so that its return gives the object. Returns the
// frame's header (the context then holds the callee; *entry tells where it
// starts), or null having changed nothing for any other new (the
// handler's, which also reports a constructor that is none): a native or
// bound function, another construct hook, code that keeps its locals or
// reads its Arguments object, or a stack without the room, when *shortBy
// is the room to make first (it is 0 otherwise). Given fewer arguments
// than it declares, the frame has them all, the missing ones undefined, as
// the hook's call gives them. Object-model mode only (the caller tests
// it).
DRAVIK_LOOP_INLINE uint8_t* CallNew(VMExecContext* ctx, uint8_t* sp, uint32_t argc, uint32_t returnPc,
                                    int32_t returnIndex, const VMValueCallEntry** entryOut, int32_t* shortBy) {
    const KXValue fn = LoadValue(sp);
    if (fn.kind != VALUE_OBJECT || fn.pObj == nullptr || fn.pObj->m_objectKind != OBJECT_KIND_FUNCTION) return nullptr;
    auto* function = static_cast<CScriptRef*>(fn.pObj);
    CCode* const code = function->m_pCode;
    const VMObjectRuntimeHost& host = VM_ObjectRuntimeHost();
    if (code == nullptr || function->m_construct == nullptr || function->m_construct != host.scriptConstruct ||
        host.constructedObject == nullptr || (function->m_boundThis.kind & KIND_MASK) == VALUE_OBJECT)
        return nullptr;
    const VMValueCallEntry& entry = code->valueCall;
    if (__builtin_expect(entry.generation != g_ScriptTableGeneration, 0) && !ResolveValueCall(code)) return nullptr;
    const uint32_t calleeArgc = argc - 1;
    // The declared count is "length" (see PlainCallee), which the hook's
    // call fills up to with undefined: the pushed arguments and the
    // constructor move down by the missing ones, which go above them, and
    // the frame has the declared count (as argument_count then tells). The
    // call's result slot stays where it was.
    const uint32_t declared = entry.minArgc[0];
    if (declared == kNeverInLoop) return nullptr;
    const uint32_t missing = declared > calleeArgc ? declared - calleeArgc : 0;
    uint8_t* const args = sp + 16 - 16 * missing;
    if (args - ctx->stackBlock < entry.need) {
        *shortBy = entry.need + 16 * static_cast<int32_t>(missing);
        return nullptr;
    }
    // (Made before anything changes: nothing runs between it and the frame
    // that holds it as self.)
    KXObjectBase* const object = host.constructedObject(function);
    if (object == nullptr) return nullptr;
    if (missing > 0) {
        std::memmove(args - 16, sp, 16 * static_cast<size_t>(argc));
        for (uint32_t i = calleeArgc; i < declared; ++i) StoreUndefined(args + 16 * i);
    }
    *entryOut = &entry;
    auto* const self = reinterpret_cast<CInstance*>(object);
    uint8_t* const header =
        OpenFunctionFrame<false>(ctx, function, entry, calleeArgc + missing, args, returnPc, returnIndex, self);
    ctx->other = self;
    reinterpret_cast<VMFrameHeader*>(header)->frameBits |= kFrameConstructs;
    return header;
}

// callv.v argc (the function on top, this beneath it, then the arguments)
// of a function whose code keeps its locals object or reads its Arguments
// object: the frame opened with the locals made at once (OpenLocalsNow),
// the context's place the callee's start. The caller has saved its place
// (ctx->pc and nextIndex are where the call returns to) and reloads its
// view from the context. Null, having changed nothing, for any other call.
inline uint8_t* CallValueMakingLocals(VMExecContext* ctx, uint8_t* sp, uint32_t word) {
    const uint32_t argc = word & 0xFFFF;
    const KXValue fn = LoadValue(sp), thisValue = LoadValue(sp + 16);
    if (thisValue.kind != VALUE_OBJECT) return nullptr;
    uint8_t* const args = sp + 32;
    CScriptRef* const function = PlainCallee<true>(ctx, fn, thisValue.pObj, argc, args);
    if (function == nullptr) return nullptr;
    const VMValueCallEntry& entry = function->m_pCode->valueCall;
    uint8_t* const header = OpenFunctionFrame<true>(ctx, function, entry, argc, args, ctx->pc, ctx->nextIndex,
                                                    reinterpret_cast<CInstance*>(thisValue.pObj));
    ctx->pc = entry.startPc;
    ctx->nextIndex = entry.startIndex;
    return header;
}

// callv.v argc of a native function (no script) with no bound this, this
// an object and no fewer arguments than its "length" asks for (the handler
// pads those into a copy): the native runs as the call handler runs it.
// Returns the stack pointer after the call - its result in place of the
// function, this and the arguments, or, when the native threw, sp as it
// was with everything the call held let go - or null, having changed
// nothing, for any other call. The caller has saved its place: the native
// may report, throw or run script code.
inline uint8_t* CallNative(VMExecContext* ctx, uint8_t* sp, uint32_t word) {
    const int argc = static_cast<int>(word & 0xFFFF);
    const KXValue fn = LoadValue(sp), thisValue = LoadValue(sp + 16);
    if (fn.kind != VALUE_OBJECT || fn.pObj == nullptr || fn.pObj->m_objectKind != OBJECT_KIND_FUNCTION ||
        thisValue.kind != VALUE_OBJECT || thisValue.pObj == nullptr)
        return nullptr;
    auto* function = static_cast<CScriptRef*>(fn.pObj);
    const TRoutine native = function->m_pNativeHandler;
    if (function->m_pCode != nullptr || native == nullptr || (function->m_boundThis.kind & KIND_MASK) == VALUE_OBJECT)
        return nullptr;
    if (const int32_t slot = VM_LengthSlot(); slot >= 0) {
        const KXValue* length =
            function->m_slots && slot < function->m_capacity ? &function->m_slots[slot] : function->FindCell(slot);
        const double want = length && KXValue_Kind(length) == VALUE_REAL ? length->val : 0.0;
        if (want > argc && want < 65536) return nullptr;
    }
    uint8_t* const args = sp + 32;
    KXValue result;
    KXValue_SetUndefined(&result);
    {
        RootScope root(nullptr);
        ctx->sp = sp;
        native(&result, reinterpret_cast<CInstance*>(thisValue.pObj), ctx->other, argc,
               reinterpret_cast<KXValue*>(args));
    }
    g_CurrentContext = ctx;
    uint8_t* const end = args + 16 * argc;
    for (uint8_t* arg = args; arg < end; arg += 16) ReleaseStackValue(arg);
    // (The function and this values are objects: nothing to let go.)
    if (g_ScriptException.pending) {
        KXValue_Release(&result);
        return sp;
    }
    StoreValue(end - 16, result);
    return end - 16;
}

// callv.v argc that PlainCallee leaves: a script function whose locals are
// made at once (CallValueMakingLocals: the context then holds the callee's
// start), or a native function (CallNative). Returns the stack pointer
// after it, or null, having changed nothing, for any other call (the
// handler's). The caller has saved its place and reloads its view.
[[gnu::noinline]] inline uint8_t* CallValueOther(VMExecContext* ctx, uint8_t* sp, uint32_t word) {
    if (uint8_t* const header = CallValueMakingLocals(ctx, sp, word)) return header;
    return CallNative(ctx, sp, word);
}

// ret.v in object-model mode from a frame whose end frees nothing: it
// made no locals object of its own (none yet, borrowed or none at all) and
// holds no try record. The caller comes back as VM_CloseFrameTo restores
// it and the callee's arguments and the texts its laid locals hold are let
// go; nothing here can report, call script code or throw, so the
// instruction's place need not be saved.
// Returns where the caller's stack continues (just past the arguments),
// the caller's place in *place; null, having changed nothing, for any other
// frame (the generic close's).
[[gnu::always_inline]] inline uint8_t* CloseFrameFreeingNothing(VMExecContext* ctx, VMCallerPlace* place) {
    uint8_t* const header = ctx->frameHeader;
    const VMFrameHeader& h = *reinterpret_cast<const VMFrameHeader*>(header);
    VMBuffer* const callerCode = h.callerCode;
    if (ctx->localsMode == VMLocalsMode::Owned || (h.frameBits & kFrameHasTryRecord) != 0 || callerCode == nullptr)
        return nullptr;
    --ctx->frameCount;
    if ((h.frameBits & kFrameLocalsCounted) != 0) VM_ReleaseFrameLocals(ctx);
    place->pc = h.callerPc;
    place->index = h.callerIndex;
    uint8_t* const args = header + kFrameHeaderSize;
    uint8_t* const end = args + 16 * h.calleeArgc;
    const uint32_t argShift = h.frameBits & kFrameArgShiftMask;
    ctx->self = h.callerSelf;
    ctx->other = h.callerOther;
    ctx->codeBuffer = callerCode;
    ctx->frameHeader = header + h.callerFrame;
    ctx->locals = h.callerLocals;
    ctx->localsMode = h.callerLocalsMode;
    for (uint8_t* arg = args; arg < end; arg += 16)
        if (__builtin_expect(KXValue_NeedsRelease(reinterpret_cast<const KXValue*>(arg)), 0)) ReleaseStackValue(arg);
    return end + argShift;
}

}  // namespace vmobj
