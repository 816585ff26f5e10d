// Property storage and the internal methods of script objects.
#include "object_runtime/js_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "object_runtime/js_array.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_services.h"
#include "object_runtime/js_string.h"
#include "values/variables.h"
#include "vm/errors.h"

namespace {

// A chain longer than this is a cycle made by a faulty prototype link; the
// walk stops instead of looping forever.
constexpr int kMaxChain = 100000;

// The walk starts at the object itself, so its own hook wins over one lent by a prototype. Callers
// still pass the original object to whatever hook is found, so a borrowed hook works on the
// borrower's properties. Null means no object within kMaxChain steps has one.
ObjectGetOwnPropertyHook FindGetOwnHook(KXObjectBase* object) {
    int depth = 0;
    for (KXObjectBase* o = object; o && depth < kMaxChain; o = o->m_pPrototype, ++depth)
        if (o->m_getOwnProperty) return o->m_getOwnProperty;
    return nullptr;
}

// Each of the three hooks is looked up separately, so an object may use its own hook for one
// operation and a prototype's for another.
ObjectDefineOwnPropertyHook FindDefineHook(KXObjectBase* object) {
    int depth = 0;
    for (KXObjectBase* o = object; o && depth < kMaxChain; o = o->m_pPrototype, ++depth)
        if (o->m_defineOwnProperty) return o->m_defineOwnProperty;
    return nullptr;
}

ObjectDeleteHook FindDeleteHook(KXObjectBase* object) {
    int depth = 0;
    for (KXObjectBase* o = object; o && depth < kMaxChain; o = o->m_pPrototype, ++depth)
        if (o->m_deleteProperty) return o->m_deleteProperty;
    return nullptr;
}

// Broader than the VALUE_UNSET test that ends the walk in JS_GetProperty: a stored undefined
// counts as absent here, but there it is a found property.
bool IsAbsent(const KXValue* v) {
    uint32_t k = KXValue_Kind(v);
    return k == VALUE_UNSET || k == VALUE_UNDEFINED;
}

// The accessor object's half (0 getter, 1 setter) is present.
bool AccessorHas(const KXValue* accessor, int32_t half) {
    KXObjectBase* a = accessor->pObj;
    // A half within the slot array is read straight from it; otherwise the hash is asked, which
    // may have no cell, hence the null test below.
    KXValue* f = a->m_slots && half < a->m_capacity ? &a->m_slots[half] : a->FindCell(half);
    return f && !IsAbsent(f);
}

// SameValue of two property values as [[DefineOwnProperty]] compares them:
// the same kind and the same number (NaN equal to NaN, +0 unequal to -0),
// text or object.
bool SameValueForDefine(const KXValue* a, const KXValue* b) {
    uint32_t ka = KXValue_Kind(a), kb = KXValue_Kind(b);
    // Numbers are compared by value even when their kinds differ, so an integer 5 and a real 5.0
    // are the same.
    if (JS_IsNumberKind(ka) && JS_IsNumberKind(kb)) {
        double x = JS_NumberOf(a), y = JS_NumberOf(b);
        if (std::isnan(x) && std::isnan(y)) return true;
        // == treats the two zeros as equal, so their sign bits have to decide.
        if (x == 0 && y == 0) return std::signbit(x) == std::signbit(y);
        return x == y;
    }
    if (ka != kb) return false;
    switch (ka) {
        case VALUE_UNDEFINED:
        case VALUE_NULL:
        case VALUE_UNSET:
            return true;
        case VALUE_BOOL:
            // Any non-zero val is true, so 1 and 2 compare as the same boolean.
            return (a->val != 0) == (b->val != 0);
        case VALUE_STRING: {
            const char* s = KXValue_GetString(a);
            const char* t = KXValue_GetString(b);
            return std::strcmp(s ? s : "", t ? t : "") == 0;
        }
        default:
            // Objects match by identity: two separate objects with equal contents are different
            // values.
            return a->v64 == b->v64;
    }
}

// Raises nothing itself: the false travels back to JS_DefineOwnProperty, which turns it into
// JS_DEFINE_REJECTED_THROW when the flag is set, and the TypeError is left to that function's
// caller.
bool Reject(bool throwFlag) {
    (void)throwFlag;
    return false;
}

// A non-empty run of decimal digits: its value (saturating), else -1.
int64_t ArrayIndexOf(const char* name) {
    if (!name || !*name) return -1;
    int64_t v = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        // Once v reaches 2^40 further digits are no longer added, which keeps it below about
        // 1.1e13 and clear of overflow. The loop still runs to the end, because a later non-digit
        // must make the whole name -1.
        if (v < (int64_t{1} << 40)) v = v * 10 + (*p - '0');
    }
    return v;
}

}  // namespace

// A value of undefined is a data descriptor here, since only unset means that there is no
// property.
bool JS_IsDataDescriptor(const KXValue* value) {
    return KXValue_Kind(value) != VALUE_UNSET && !JS_IsAccessorValue(value);
}

void JS_DefaultGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name) {
    // Set first, so that each early return below reports an absent property.
    KXValue_SetUnset(out);
    if (!object || !object->HasVariableHash()) return;
    int32_t slot = Variable_Find(object, name);
    if (slot < 0) return;
    // The cell's flags word comes along with the copy; JS_CanPut, JS_Put and the define code read
    // the attributes from there.
    if (const KXValue* cell = object->FindCell(slot)) *out = *cell;
}

void JS_GetOwnProperty(KXObjectBase* object, KXValue* out, const char* name) {
    KXValue_SetUnset(out);
    if (!object) return;
    // An object made outside the runtime (without hooks, and without the
    // default prototype that would lend it the default hooks) reads its
    // properties the default way, as define and delete do.
    ObjectGetOwnPropertyHook hook = FindGetOwnHook(object);
    (hook ? hook : JS_DefaultGetOwnProperty)(object, out, name);
}

void JS_GetProperty(KXObjectBase* object, KXValue* out, const char* name) {
    KXValue_SetUnset(out);
    int depth = 0;
    for (KXObjectBase* o = object; o && depth < kMaxChain; o = o->m_pPrototype, ++depth) {
        JS_GetOwnProperty(o, out, name);
        // The nearest object wins, and a property holding undefined also stops the walk, hiding
        // one of the same name further up.
        if (KXValue_Kind(out) != VALUE_UNSET) return;
    }
    KXValue_SetUnset(out);
}

void JS_Get(KXObjectBase* object, KXValue* out, const char* name) {
    KXValue found;
    JS_GetProperty(object, &found, name);
    KXValue_Free(out);
    if (!JS_IsAccessorValue(&found)) {
        // The found value is a plain copy of the cell: counting it now makes
        // out the caller's own reference.
        KXValue_CopyInto(out, &found);
        return;
    }
    if (!AccessorHas(&found, 0)) {
        KXValue_SetUndefined(out);
        return;
    }
    // found carries no reference of its own, so the accessor is rooted for as long as its getter
    // runs.
    RootScope keep(found.pObj);
    KXValue temp;
    KXValue_SetUndefined(&temp);
    // The getter receives the object the read began on, not the prototype that holds the accessor.
    // Its result is then moved into out by plain assignment, which hands temp's reference to the
    // caller.
    JS_CallGetter(object, &temp, &found);
    *out = temp;
}

// Decides in a fixed order: an own property settles the answer alone, then an inherited data
// property, and only when neither applies does the extensible flag count.
bool JS_CanPut(KXObjectBase* object, const char* name) {
    if (!object) return false;
    // Every store asks first: a String object's placeholders come before
    // any property added to it.
    JS_StringMakeIndices(object);
    KXValue own;
    JS_GetOwnProperty(object, &own, name);
    if (!IsAbsent(&own)) {
        // An own accessor has no use for the writable bit; it can be written exactly when it has a
        // setter.
        if (JS_IsAccessorValue(&own)) return AccessorHas(&own, 1);
        return (own.flags & VALUE_FLAG_WRITABLE) != 0;
    }
    if (object->m_pPrototype) {
        KXValue inherited;
        JS_GetProperty(object, &inherited, name);
        // A read-only data property on a prototype blocks the store even though the object has no
        // such property itself. With inherited flags 3 (enumerable and configurable) the writable
        // bit 4 is clear, so the answer is false.
        if (!IsAbsent(&inherited) && !JS_IsAccessorValue(&inherited))
            return (inherited.flags & VALUE_FLAG_WRITABLE) != 0;
    }
    return object->IsExtensible();
}

// Checks permission with JS_CanPut, then takes one of three ways: a setter call for an accessor,
// the element store for an existing Arguments property, or a definition through
// JS_DefineOwnProperty.
void JS_Put(KXObjectBase* object, const KXValue* value, const char* name, bool throwFlag) {
    if (!object) return;
    if (!JS_CanPut(object, name)) {
        if (throwFlag) JS_RaiseTypeError("NoMessage");
        return;
    }
    RootScope keep(object);
    KXValue own;
    JS_GetOwnProperty(object, &own, name);
    // A plain copy, so that setting the attributes below leaves the flags of the caller's value
    // alone. It adds no reference; JS_StoreCell makes the counted one.
    KXValue descriptor = *value;
    if (KXValue_Kind(&own) == VALUE_UNSET || JS_IsAccessorValue(&own)) {
        KXValue found;
        // The search covers the whole chain, so a setter on a prototype takes the value and no own
        // property is created to hide it.
        JS_GetProperty(object, &found, name);
        if (JS_IsAccessorValue(&found)) {
            JS_CallSetter(object, value, &found);
            return;
        }
        descriptor.flags = kJSAttrAll;
    } else {
        // Assignment changes the value only: a method defined with flags 6 is still non-enumerable
        // after being overwritten.
        descriptor.flags = own.flags;
        // An element of an Arguments object lives in its element store.
        if (object->m_pClassName && std::strcmp(object->m_pClassName, "Arguments") == 0) {
            JS_ArgumentsPut(object, value, name);
            return;
        }
    }
    // The throwing result comes back only when throwFlag was set, so the flag needs no second test
    // here.
    if (JS_DefineOwnProperty(object, name, &descriptor, throwFlag) == JS_DEFINE_REJECTED_THROW)
        JS_RaiseTypeError("NoMessage");
}

// An absent property is created if the object is extensible. For a present one all checks come
// before the store, so a rejected call leaves the property as it was. False means rejected.
bool JS_DefaultDefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag) {
    RootScope keep(object);
    KXValue current;
    JS_GetOwnProperty(object, &current, name);
    if (IsAbsent(&current)) {
        if (!object->IsExtensible()) return Reject(throwFlag);
        // Find or add, because a deleted name keeps its cell (see JS_DefaultDelete) and may be
        // defined again.
        int32_t slot = Variable_FindOrAdd(object, name);
        if (slot < 0) return true;
        if (KXValue* cell = JS_PropertyCell(object, slot)) JS_StoreCell(cell, descriptor, descriptor->flags);
        return true;
    }
    if (KXValue_Kind(descriptor) == VALUE_UNSET) return true;
    // Comes before the attribute checks, so repeating a definition with the same value and flags
    // succeeds even on a read-only, non-configurable property.
    if (SameValueForDefine(&current, descriptor) && current.flags == descriptor->flags) return true;
    const bool configurable = (current.flags & VALUE_FLAG_CONFIGURABLE) != 0;
    if (!configurable) {
        // Clearing the configurable bit is final: no later definition may set it again.
        if (descriptor->flags & VALUE_FLAG_CONFIGURABLE) return Reject(throwFlag);
        if ((descriptor->flags & VALUE_FLAG_ENUMERABLE) && !(current.flags & VALUE_FLAG_ENUMERABLE))
            return Reject(throwFlag);
    }
    uint32_t flags = descriptor->flags;
    const bool currentData = JS_IsDataDescriptor(&current), newData = JS_IsDataDescriptor(descriptor);
    if (currentData != newData) {
        if (!configurable) return Reject(throwFlag);
        // When a property changes between data and accessor, the enumerable and configurable bits
        // survive only if both the old and the new flags have them; the writable bit comes from
        // the descriptor alone. With current flags 6 and descriptor flags 7 the mask clears only
        // bit 1, which gives 6.
        flags = descriptor->flags & (current.flags | ~uint32_t{VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE});
    } else if (currentData) {
        // A non-configurable property that is still writable skips these checks: it may take a new
        // value and may also lose its writable bit, after which both are locked.
        if (!configurable && !(current.flags & VALUE_FLAG_WRITABLE)) {
            if (descriptor->flags & VALUE_FLAG_WRITABLE) return Reject(throwFlag);
            if (!SameValueForDefine(&current, descriptor)) return Reject(throwFlag);
        }
    } else {
        Error_Fatal("these are both accessors i guess??");
        return false;
    }
    int32_t slot = Variable_Find(object, name);
    // current was read through the object's hook, which may answer for a name the variable hash
    // does not hold. Such a name is added here.
    if (slot < 0) {
        object->AddValue(name, descriptor, flags);
        return true;
    }
    if (KXValue* cell = JS_PropertyCell(object, slot)) JS_StoreCell(cell, descriptor, flags);
    return true;
}

int JS_DefineOwnProperty(KXObjectBase* object, const char* name, KXValue* descriptor, bool throwFlag) {
    if (!object) return throwFlag ? JS_DEFINE_REJECTED_THROW : JS_DEFINE_REJECTED;
    // Done before the hook runs, so a String object's index properties already exist when the new
    // definition is checked against them.
    JS_StringMakeIndices(object);
    ObjectDefineOwnPropertyHook hook = FindDefineHook(object);
    bool done = hook ? hook(object, name, descriptor, throwFlag)
                     : JS_DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
    if (done) return JS_DEFINE_DONE;
    return throwFlag ? JS_DEFINE_REJECTED_THROW : JS_DEFINE_REJECTED;
}

bool JS_DefaultDelete(KXObjectBase* object, const char* name, bool throwFlag) {
    const char* cls = object->m_pClassName;
    int64_t index = ArrayIndexOf(name);
    if (index >= 0 && cls && (std::strcmp(cls, "Array") == 0 || std::strcmp(cls, "Arguments") == 0)) {
        // Numeric names of these two classes live in the element store, not in the variable hash,
        // so they never reach the attribute checks below.
        KXObjectBase* store = JS_ElementStore(object);
        // Taking the smaller of count and capacity keeps the index inside the allocated slots.
        if (!store || !store->m_slots || index >= std::min(store->m_slotCount, store->m_capacity)) return false;
        // The element is released in place; later elements do not move and the slot count stays
        // the same.
        KXValue_Free(&store->m_slots[index]);
        return true;
    }
    int32_t slot = Variable_Find(object, name);
    if (slot < 0) return true;
    // Chooses the same place as JS_PropertyCell, but with FindCell, so that deleting a name never
    // creates a cell for it.
    KXValue* cell =
        object->SlotsHoldVariables() && slot < object->m_capacity ? &object->m_slots[slot] : object->FindCell(slot);
    if (!cell || KXValue_Kind(cell) == VALUE_UNSET) return true;
    if (cell->flags & VALUE_FLAG_CONFIGURABLE) {
        // The cell stays in the hash, marked absent.
        KXValue_Free(cell);
        // Unset is what the lookups take for "no such property", so the name is free for a new
        // definition although its slot remains.
        KXValue_SetUnset(cell);
        return true;
    }
    if (throwFlag) JS_RaiseTypeError("Trying to delete a non-configurable variable in a strict mode script.");
    return false;
}

bool JS_Delete(KXObjectBase* object, const char* name, bool throwFlag) {
    if (!object) return true;
    JS_StringMakeIndices(object);
    ObjectDeleteHook hook = FindDeleteHook(object);
    return hook ? hook(object, name, throwFlag) : JS_DefaultDelete(object, name, throwFlag);
}

void JS_InstallDefaultHooks(KXObjectBase* object) {
    object->m_getOwnProperty = JS_DefaultGetOwnProperty;
    object->m_deleteProperty = JS_DefaultDelete;
    object->m_defineOwnProperty = JS_DefaultDefineOwnProperty;
    // Or-ed in, so flags the object already has are kept.
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
}

KXObjectBase* JS_MakeObject(KXObjectBase* prototype, const char* className) {
    // The initialisers are positional, with delete before define.
    static constexpr PlainObjectHooks kDefaultHooks{JS_DefaultGetOwnProperty, JS_DefaultDelete,
                                                    JS_DefaultDefineOwnProperty};
    return KXObjectBase_AllocPlain(prototype, className, kDefaultHooks);
}

// Reads the prototype at the time of the call, so JS_InitObject must have run for the new object
// to inherit from Object.prototype.
KXObjectBase* JS_MakePlainObject() { return JS_MakeObject(JS_Standard.objectPrototype, "Object"); }

// A half passed as null stays as the allocation left it, and AccessorHas then reports it missing.
// JS_Get gives undefined without a getter, and JS_CanPut refuses an own accessor without a setter.
KXObjectBase* JS_NewAccessor(KXObjectBase* getter, KXObjectBase* setter) {
    KXObjectBase* accessor = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    if (!accessor) return nullptr;
    accessor->m_objectKind = OBJECT_KIND_ACCESSOR;
    if (!accessor->m_slots) return accessor;
    RootScope keep(accessor);
    KXObjectBase* halves[2] = {getter, setter};
    for (int i = 0; i < 2; ++i) {
        if (!halves[i]) continue;
        KXValue f;
        KXValue_SetObjectRaw(&f, halves[i]);
        KXValue_CopyInto(&accessor->m_slots[i], &f);
        // Relabelled only after the copy, which would otherwise overwrite the kind with that of f.
        accessor->m_slots[i].kind = VALUE_ACCESSOR;
    }
    return accessor;
}

void JS_StoreCell(KXValue* cell, const KXValue* value, uint32_t flags) {
    KXValue copy;
    // The new value is counted before the old content is released. value may be the cell itself,
    // or may be kept alive only by what the cell holds, and releasing first could destroy it.
    KXValue_CopyInto(&copy, value);
    KXValue_Free(cell);
    *cell = copy;
    // Set last, because the copy brought the flags of the source value with it.
    cell->flags = flags;
}

KXValue* JS_PropertyCell(KXObjectBase* object, int32_t slot) {
    // Only an instance's slot array holds named variables. Other objects'
    // hold internal values (an Array's internal slots 0 and 1, an
    // accessor's halves, the elements of a store, a call's locals): their
    // named properties, "prototype" among them, live in the hash, where the
    // default [[GetOwnProperty]] finds them.
    if (object->SlotsHoldVariables() && slot < object->m_capacity) return &object->m_slots[slot];
    return object->InternalGetOrCreateValue(slot);
}
