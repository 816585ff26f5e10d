// Array objects: the element store, element access, the Array hooks and
// "length", the constructor, isArray, array literals, the element hook of
// Arguments objects and the set-up of Array.prototype.
#include "object_runtime/js_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_runtime.h"
#include "platform/memory_manager.h"
#include "values/gc.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/object_fast.h"

using namespace jslib;

namespace {

constexpr const char* kTag = "object_runtime/js_array.cpp";

void SetUnsetRange(KXValue* slots, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
        slots[i].v64 = 0;
        slots[i].flags = 0;
        slots[i].kind = VALUE_UNSET;
    }
}

// Gives the store exactly `capacity` slots (new ones unset); false when the
// memory could not be had (nothing changed then).
bool ResizeSlots(KXObjectBase* store, int32_t capacity) {
    const int32_t old = store->m_slots ? store->m_capacity : 0;
    if (capacity == old) return true;
    if (capacity == 0) {
        MemFree(store->m_slots);
        store->m_slots = nullptr;
        store->m_capacity = 0;
        return true;
    }
    auto* slots = static_cast<KXValue*>(
        store->m_slots ? MemRealloc(store->m_slots, sizeof(KXValue) * static_cast<size_t>(capacity), kTag, __LINE__)
                       : MemAlloc(sizeof(KXValue) * static_cast<size_t>(capacity), kTag, __LINE__, false));
    if (!slots) return false;
    store->m_slots = slots;
    store->m_flags |= OBJECT_FLAG_SECOND_LINE;
    if (capacity > old) SetUnsetRange(slots, old, capacity);
    store->m_capacity = capacity;
    return true;
}

KXObjectBase* NewStore(uint32_t capacity) {
    capacity = std::min(capacity, kJSMaxArrayLength);
    KXObjectBase* store = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    if (!store) return nullptr;
    store->m_slotCount = 0;
    store->m_capacity = 0;
    store->m_slots = nullptr;
    if (capacity > 0 && !ResizeSlots(store, static_cast<int32_t>(capacity))) store->m_capacity = 0;
    return store;
}

void ConstructArray(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    JS_ArrayConstructor(result, nullptr, nullptr, argc, args);
}

// The index a key value names: a number kind truncated toward zero.
bool KeyIndex(const KXValue* key, int64_t* index) {
    switch (KXValue_Kind(key)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            if (!std::isfinite(key->val)) return false;
            *index = static_cast<int64_t>(std::clamp(std::trunc(key->val), -9.0e15, 9.0e15));
            return true;
        case VALUE_INT32:
            *index = key->v32;
            return true;
        case VALUE_INT64:
            *index = key->v64;
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- the element store ----------------------------------------------------------------------

namespace {
// The class name every Array this file makes carries: a test of the pointer
// settles them without reading the text (another "Array" made elsewhere is
// still found by its text).
constexpr const char* kArrayClass = "Array";

bool IsArrayClass(const char* cls) { return cls == kArrayClass || (cls && std::strcmp(cls, "Array") == 0); }
}  // namespace

bool JS_IsArray(const KXObjectBase* object) { return object && IsArrayClass(object->m_pClassName); }

namespace {
// The store in an Array's elements slot. Only JS_NewArrayObject gives an
// object the Array hook, with its store in this slot.
[[gnu::always_inline]] inline KXObjectBase* ElementsSlotStore(KXObjectBase* array) {
    const KXValue* cell = (array->m_slots && array->m_capacity > kJSSlotElements) ? &array->m_slots[kJSSlotElements]
                                                                                  : array->FindCell(kJSSlotElements);
    return cell && KXValue_Kind(cell) == VALUE_OBJECT ? cell->pObj : nullptr;
}
}  // namespace

KXObjectBase* JS_ArrayElementsOf(KXObjectBase* array) { return ElementsSlotStore(array); }

KXObjectBase* JS_ElementStore(KXObjectBase* object) {
    if (!object) return nullptr;
    const char* cls = object->m_pClassName;
    if (!IsArrayClass(cls) && (!cls || std::strcmp(cls, "Arguments") != 0)) return nullptr;
    const KXValue* cell = (object->m_slots && object->m_capacity > kJSSlotElements) ? &object->m_slots[kJSSlotElements]
                                                                                    : object->FindCell(kJSSlotElements);
    if (!cell || KXValue_Kind(cell) != VALUE_OBJECT || !cell->pObj) return nullptr;
    return cell->pObj;
}

namespace {

// The slot of element index within the store's room, its length reaching
// it: slots skipped between the old length and the index stay holes.
KXValue* ReachIndex(KXObjectBase* store, uint32_t index) {
    if (index >= static_cast<uint32_t>(store->m_slotCount)) store->m_slotCount = static_cast<int32_t>(index + 1);
    return &store->m_slots[index];
}

// The slot of element index, the store grown to hold it and its length
// reaching it; its old value is still there. Null (a RangeError thrown)
// when the index is past the limit or memory runs out.
KXValue* ElementSlot(KXObjectBase* store, uint32_t index) {
    if (index >= kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return nullptr;
    }
    const uint32_t capacity = store->m_slots ? static_cast<uint32_t>(store->m_capacity) : 0;
    if (index >= capacity) {
        // Grow by half, at least to the index; computed wide so it cannot wrap.
        uint64_t grown = uint64_t{capacity} * 3 / 2;
        if (grown <= index) grown = uint64_t{index} + 1;
        grown = std::min<uint64_t>(grown, kJSMaxArrayLength);
        if (!ResizeSlots(store, static_cast<int32_t>(grown))) {
            JS_ThrowRangeError("NoMessage");
            return nullptr;
        }
    }
    return ReachIndex(store, index);
}

// Writes a copy of value into slot, releasing what the slot held; the copy
// is made first, as value may be held by that slot alone.
void PutCopy(KXValue* slot, const KXValue* value) {
    KXValue copy;
    KXValue_CopyInto(&copy, value);
    if (KXValue_NeedsRelease(slot)) KXValue_Free(slot);
    *slot = copy;
    slot->flags = kJSElementAttributes;
}

// A put into the store's room of a value whose copy records no store of an
// object: nothing allocates, so the store needs no root (an object's copy
// takes the root stack's top as its owner). False, nothing put, otherwise.
bool PutInRoom(KXObjectBase* store, uint32_t index, const KXValue* value) {
    const uint32_t capacity = store->m_slots ? static_cast<uint32_t>(store->m_capacity) : 0;
    if (index >= capacity || KXValue_Kind(value) == VALUE_OBJECT) return false;
    PutCopy(ReachIndex(store, index), value);
    return true;
}

}  // namespace

bool JS_ElementStorePut(KXObjectBase* store, uint32_t index, const KXValue* value) {
    if (!store) return false;
    if (PutInRoom(store, index, value)) return true;
    RootScope keep(store);
    KXValue* slot = ElementSlot(store, index);
    if (!slot) return false;
    PutCopy(slot, value);
    return true;
}

bool JS_ArrayPushInRoom(KXObjectBase* array, const KXValue* value, uint32_t* count) {
    // (Only Arrays made here carry the class text by this pointer; any
    // other takes the general way.)
    if (array->m_pClassName != kArrayClass) return false;
    KXObjectBase* store = ElementsSlotStore(array);
    if (!store || !PutInRoom(store, static_cast<uint32_t>(store->m_slotCount), value)) return false;
    *count = static_cast<uint32_t>(store->m_slotCount);
    return true;
}

bool JS_ElementStoreTake(KXObjectBase* store, uint32_t index, KXValue* value) {
    if (!store) return false;
    const uint32_t capacity = store->m_slots ? static_cast<uint32_t>(store->m_capacity) : 0;
    KXValue* slot = nullptr;
    if (index < capacity) {
        // Room without growing: nothing allocates, so the store needs no root.
        slot = ReachIndex(store, index);
    } else {
        RootScope keep(store);
        slot = ElementSlot(store, index);
    }
    if (!slot) return false;
    if (KXValue_NeedsRelease(slot)) KXValue_Free(slot);
    *slot = *value;
    slot->flags = kJSElementAttributes;
    // The store now holds what value held: the collector must see it there.
    if (KXValue_Kind(slot) == VALUE_OBJECT && slot->pObj) GC_WriteBarrier(store, slot->pObj);
    KXValue_SetUndefined(value);
    return true;
}

bool JS_ElementStoreReserve(KXObjectBase* store, uint32_t capacity) {
    if (!store) return false;
    if (capacity > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    const uint32_t have = store->m_slots ? static_cast<uint32_t>(store->m_capacity) : 0;
    if (capacity <= have) return true;
    if (ResizeSlots(store, static_cast<int32_t>(capacity))) return true;
    JS_ThrowRangeError("NoMessage");
    return false;
}

bool JS_DigitNameIndex(const char* name, uint32_t* index) {
    if (!name) return false;
    uint64_t v = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    *index = static_cast<uint32_t>(v);
    return true;
}

// ---- making Arrays ----------------------------------------------------------------------------

KXObjectBase* JS_NewArrayObject(uint32_t capacity) {
    // Two internal slots: slot 1 holds the element store.
    KXObjectBase* array = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    if (!array) return nullptr;
    RootScope keep(array);
    JS_InstallDefaultHooks(array);
    array->m_getOwnProperty = JS_ArrayGetOwnProperty;
    array->m_defineOwnProperty = JS_ArrayDefineOwnProperty;
    array->m_pPrototype = JS_Standard.arrayPrototype;
    array->m_pClassName = kArrayClass;
    if (JS_Standard.arrayLengthAccessor) array->AddObject("length", JS_Standard.arrayLengthAccessor, kJSAttrMethod);
    if (KXObjectBase* store = NewStore(capacity)) StoreObjectSlot(array, kJSSlotElements, store, 0);
    return array;
}

void JS_ArrayCreate(KXValue* result, uint32_t capacity) {
    KXObjectBase* array = JS_NewArrayObject(capacity);
    KXValue_Free(result);
    if (array) KXValue_SetObjectRaw(result, array);
}

// ---- element access -------------------------------------------------------------------------

bool JS_ArrayGet(const KXValue* arrayValue, const KXValue* key, KXValue* out) {
    if (KXValue_Kind(arrayValue) != VALUE_OBJECT || !arrayValue->pObj) return false;
    KXObjectBase* object = arrayValue->pObj;
    if (!JS_IsArray(object)) {
        if (KXValue_Kind(key) != VALUE_STRING) return false;
        const char* name = KXValue_GetString(key);
        KXValue found;
        JS_DefaultGetOwnProperty(object, &found, name ? name : "");
        if (KXValue_Kind(&found) == VALUE_UNSET) return false;
        KXValue_Free(out);
        KXValue_CopyInto(out, &found);
        return true;
    }
    KXValue_Free(out);
    KXValue_SetUndefined(out);
    if (KXValue_Kind(key) == VALUE_UNDEFINED) return true;
    int64_t index = 0;
    KXObjectBase* store = JS_ElementStore(object);
    // Compared unsigned: a negative index is past every length.
    if (store && KeyIndex(key, &index) && index >= 0 && index < store->m_slotCount && store->m_slots)
        KXValue_CopyInto(out, &store->m_slots[index]);
    return true;
}

bool JS_ArrayPut(const KXValue* arrayValue, const KXValue* key, const KXValue* value) {
    if (KXValue_Kind(arrayValue) != VALUE_OBJECT || !arrayValue->pObj) return false;
    KXObjectBase* store = JS_IsArray(arrayValue->pObj) ? JS_ElementStore(arrayValue->pObj) : nullptr;
    int64_t index = 0;
    if (!store || !KeyIndex(key, &index) || index < 0) return false;
    if (index >= kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    return JS_ElementStorePut(store, static_cast<uint32_t>(index), value);
}

bool JS_ArrayNumberKeyIndex(const KXValue* key, uint32_t* index) {
    const uint32_t kind = KXValue_Kind(key);
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64) return false;
    int64_t n = 0;
    if (!KeyIndex(key, &n) || n < 0 || n > int64_t{0xFFFFFFFE}) return false;
    *index = static_cast<uint32_t>(n);
    return true;
}

// ---- hooks ----------------------------------------------------------------------------------

void JS_ArrayGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name) {
    uint32_t index = 0;
    if (!JS_DigitNameIndex(name, &index)) {
        JS_DefaultGetOwnProperty(object, out, name);
        return;
    }
    // A plain copy, as every [[GetOwnProperty]] gives; unset for a hole and
    // past the length, so that hasOwnProperty and "in" see no element there
    // (a read of either still gives undefined).
    KXValue_SetUnset(out);
    KXObjectBase* store = JS_ElementStore(object);
    if (store && store->m_slots && index < static_cast<uint32_t>(store->m_slotCount)) *out = store->m_slots[index];
}

bool JS_ArrayDefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag) {
    uint32_t index = 0;
    if (!JS_DigitNameIndex(name, &index)) return JS_DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
    // A refused index has thrown its RangeError: reporting the definition
    // done keeps a second error from being raised over it.
    if (index >= kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return true;
    }
    if (KXObjectBase* store = JS_ElementStore(object)) JS_ElementStorePut(store, index, descriptor);
    return true;
}

BUILTIN_FUNCTION(JS_ArrayLengthGet) {
    KXObjectBase* store = JS_IsArray(ThisObject(self)) ? JS_ElementStore(ThisObject(self)) : nullptr;
    SetResultReal(result, store ? static_cast<double>(static_cast<uint32_t>(store->m_slotCount)) : 0.0);
}

bool JS_ArrayLengthOfCell(KXObjectBase* array, const KXValue* cell, double* length) {
    if (JS_Standard.arrayLengthAccessor == nullptr || KXValue_Kind(cell) != VALUE_OBJECT ||
        cell->pObj != JS_Standard.arrayLengthAccessor)
        return false;
    // What JS_ArrayLengthGet gives with the Array as this. (An Array's
    // store sits in its elements slot: no second look at its class.) Only
    // JS_NewArrayObject gives the Array hook, to an object of class "Array":
    // the run loop, which reads every Array's length here, pays no compare
    // of class names.
    const bool isArray = array->m_getOwnProperty == JS_ArrayGetOwnProperty || JS_IsArray(array);
    KXObjectBase* store = isArray ? ElementsSlotStore(array) : nullptr;
    *length = store ? static_cast<double>(static_cast<uint32_t>(store->m_slotCount)) : 0.0;
    return true;
}

bool JS_ArraySetLength(KXObjectBase* array, uint32_t n) {
    KXObjectBase* store = JS_IsArray(array) ? JS_ElementStore(array) : nullptr;
    if (!store) return false;
    if (n > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    RootScope keep(store);
    const int32_t length = static_cast<int32_t>(n);
    const int32_t oldCount = store->m_slotCount;
    const int32_t capacity = store->m_slots ? store->m_capacity : 0;
    for (int32_t i = length; i < capacity; ++i) KXValue_Free(&store->m_slots[i]);
    if (length < capacity) SetUnsetRange(store->m_slots, length, capacity);
    if (!ResizeSlots(store, length)) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    // A longer length adds undefined elements.
    for (int32_t i = oldCount; i < length; ++i) {
        KXValue_SetUndefined(&store->m_slots[i]);
        store->m_slots[i].flags = kJSElementAttributes;
    }
    store->m_slotCount = length;
    return true;
}

BUILTIN_FUNCTION(JS_ArrayLengthSet) {
    if (argc < 1) return;
    KXObjectBase* array = ThisObject(self);
    if (!JS_IsArray(array) || !JS_ElementStore(array)) return;
    uint32_t n = 0;
    if (JS_IsNumberKind(KXValue_Kind(&args[0])) || KXValue_Kind(&args[0]) == VALUE_BOOL) {
        n = KXGU32(args, 0);
    } else {
        OwnedValue number;
        if (JS_ToNumber(number.get(), &args[0]) != JS_OK) return;
        n = KXGU32(number.get(), 0);
    }
    JS_ArraySetLength(array, n);
}

// ---- Arguments objects ----------------------------------------------------------------------

void JS_ArgumentsPut(KXObjectBase* object, const KXValue* value, const char* name) {
    RootScope keep(object);
    uint32_t index = 0;
    KXObjectBase* store = JS_ElementStore(object);
    if (store && store->m_slots && JS_DigitNameIndex(name, &index) &&
        index < static_cast<uint32_t>(std::min(store->m_slotCount, store->m_capacity))) {
        RootScope keepStore(store);
        KXValue copy;
        KXValue_CopyInto(&copy, value);
        KXValue* slot = &store->m_slots[index];
        const uint32_t flags = slot->flags;
        KXValue_Free(slot);
        *slot = copy;
        slot->flags = flags;
        return;
    }
    // Any other name keeps the attributes of the property it replaces.
    KXValue own;
    JS_GetOwnProperty(object, &own, name);
    KXValue descriptor = *value;
    descriptor.flags = KXValue_Kind(&own) == VALUE_UNSET ? kJSAttrAll : own.flags;
    JS_DefineOwnProperty(object, name, &descriptor, false);
}

// ---- constructor, isArray and literals --------------------------------------------------------

BUILTIN_FUNCTION(JS_ArrayConstructor) {
    if (argc == 1 && (JS_IsNumberKind(KXValue_Kind(&args[0])))) {
        bool valid = false;
        double length = 0;
        if (KXValue_Kind(&args[0]) == VALUE_REAL) {
            length = args[0].val;
            valid = length >= 0 && length <= 4294967295.0 && std::trunc(length) == length;
        } else {
            const int64_t n = KXGI64(args, 0);
            valid = n >= 0 && n < (int64_t{1} << 32);
            length = static_cast<double>(n);
        }
        // Past the limit the length is refused as an invalid one is.
        if (!valid || length > kJSMaxArrayLength) {
            JS_ThrowRangeError("NoMessage");
            return;
        }
        KXObjectBase* array = JS_NewArrayObject(static_cast<uint32_t>(length));
        if (!array) return;
        if (KXObjectBase* store = JS_ElementStore(array))
            store->m_slotCount = std::min(store->m_capacity, static_cast<int32_t>(length));
        SetResultObject(result, array);
        return;
    }
    if (static_cast<uint32_t>(argc) > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    KXObjectBase* array = JS_NewArrayObject(static_cast<uint32_t>(std::max(argc, 0)));
    if (!array) return;
    RootScope keep(array);
    KXObjectBase* store = JS_ElementStore(array);
    for (int i = 0; store && i < argc; ++i) JS_ElementStorePut(store, static_cast<uint32_t>(i), &args[i]);
    SetResultObject(result, array);
}

BUILTIN_FUNCTION(JS_ArrayIsArray) {
    SetResultBool(result, argc >= 1 && KXValue_Kind(&args[0]) == VALUE_OBJECT && JS_IsArray(args[0].pObj));
}

BUILTIN_FUNCTION(JS_NewArray) {
    const uint32_t count = static_cast<uint32_t>(std::max(argc, 0));
    if (count > kJSMaxArrayLength) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    KXObjectBase* array = JS_NewArrayObject(std::max(count, 8u));
    if (!array) return;
    RootScope keep(array);
    if (KXObjectBase* store = JS_ElementStore(array)) {
        for (uint32_t i = 0; i < count; ++i) JS_ElementStorePut(store, i, &args[i]);
    }
    SetResultObject(result, array);
}

// ---- set-up -----------------------------------------------------------------------------------

namespace {

struct MethodRow {
    const char* name;
    BuiltinHandler handler;
    int length;
};

// In the prototype's order.
const MethodRow kMethods[] = {
    {"toString", JS_ArrayToString, 0},
    {"toLocaleString", JS_ArrayToLocaleString, 0},
    {"concat", JS_ArrayConcat, 1},
    {"join", JS_ArrayJoin, 0},
    {"pop", JS_ArrayPop, 0},
    {"push", JS_ArrayPush, 1},
    {"reverse", JS_ArrayReverse, 0},
    {"shift", JS_ArrayShift, 0},
    {"slice", JS_ArraySlice, 2},
    {"sort", JS_ArraySort, 1},
    {"splice", JS_ArraySplice, 2},
    {"unshift", JS_ArrayUnshift, 1},
    {"indexOf", JS_ArrayIndexOf, 1},
    {"lastIndexOf", JS_ArrayLastIndexOf, 1},
    {"every", JS_ArrayEvery, 1},
    {"some", JS_ArraySome, 1},
    {"forEach", JS_ArrayForEach, 1},
    {"map", JS_ArrayMap, 1},
    {"filter", JS_ArrayFilter, 1},
    {"reduce", JS_ArrayReduce, 1},
    {"reduceRight", JS_ArrayReduceRight, 1},
};

}  // namespace

void JS_InitArray() {
    JS_Standard.arrayLengthAccessor = JS_MakeBuiltinAccessor(JS_ArrayLengthGet, JS_ArrayLengthSet);
    GC_AddRoot(JS_Standard.arrayLengthAccessor);
    VM_SetArrayLengthAccessor(JS_Standard.arrayLengthAccessor);
    KXObjectBase* prototype = JS_MakeObject(JS_Standard.objectPrototype, "[[Array]]");
    if (!prototype) return;
    JS_Standard.arrayPrototype = prototype;
    GC_AddRoot(prototype);
    RootScope keep(prototype);
    CScriptRef* constructor = MakeConstructor(JS_ArrayConstructor, 0, ConstructArray, prototype, 0, kJSAttrHidden);
    JS_AddMethod(constructor, "isArray", JS_ArrayIsArray, 0, kJSAttrHidden);
    for (const MethodRow& m : kMethods) JS_AddMethod(prototype, m.name, m.handler, m.length, kJSAttrMethod);
    JS_AddGlobalBinding("Array", constructor);
}
