// The functions on the "Object" constructor and the conversions between
// properties and descriptor objects.
#include <string>
#include <utility>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object_ctor.h"
#include "object_runtime/js_runtime.h"
#include "platform/console.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

using namespace jslib;

namespace {

// The object of the first argument; null (after TypeError "NoMessage") when
// it is missing or not an object.
KXObjectBase* ObjectArgument(int argc, KXValue* args) {
    // A value of object kind with a null pointer is refused like a non-object, so callers test
    // only the returned pointer. On null the error is already raised and they return without
    // writing a result.
    if (argc < 1 || KXValue_Kind(&args[0]) != VALUE_OBJECT || !args[0].pObj) {
        JS_ThrowTypeError("NoMessage");
        return nullptr;
    }
    return args[0].pObj;
}

// The own property names of an object (no internal names, no prototypes):
// every one, or the enumerable ones.
std::vector<std::string> OwnNames(KXObjectBase* object, bool enumerableOnly) {
    // The names are copied into strings of their own, so a caller may change the object, or run
    // script that does, while it walks the list.
    std::vector<std::string> names;
    PropertyIterator it;
    // A flag filter of 0 asks for no attribute, so non-enumerable names come through as well.
    PropertyIterator_InitWithFlags(&it, object, enumerableOnly ? uint32_t{VALUE_FLAG_ENUMERABLE} : 0u);
    KXValue name;
    KXValue_SetUndefined(&name);
    while (PropertyIterator_Next(&it, &name)) {
        const char* text = KXValue_GetString(&name);
        names.emplace_back(text ? text : "");
        // The text was copied on the line before, so the iterator's string can be released before
        // the next round.
        KXValue_Free(&name);
    }
    KXValue_Free(&name);
    return names;
}

// A field of a descriptor object; false when it is absent.
bool Field(KXObjectBase* descriptor, const char* name, KXValue* out) {
    JS_GetProperty(descriptor, out, name);
    // Absence is VALUE_UNSET, not VALUE_UNDEFINED: a descriptor such as {value: undefined} does
    // have the field.
    return KXValue_Kind(out) != VALUE_UNSET;
}

// The own cell that holds a property's attributes: an element of an Array
// or a variable of the object; null when there is none.
KXValue* AttributeCell(KXObjectBase* object, const char* name) {
    // For an Array a digit name is a position in the element store: "3" gives m_slots[3], provided
    // 3 is below both the slot count and the capacity. A position outside gives null and is not
    // looked up among the variables.
    uint32_t index = 0;
    if (JS_IsArray(object) && JS_DigitNameIndex(name, &index)) {
        KXObjectBase* store = JS_ElementStore(object);
        if (store && store->m_slots && index < static_cast<uint32_t>(std::min(store->m_slotCount, store->m_capacity)))
            return &store->m_slots[index];
        return nullptr;
    }
    return JS_OwnCell(object, name);
}

// seal and freeze: every own property loses the attributes in `removed`,
// then the object stops being extensible. Taking attributes away never
// needs a check, so the cell is changed in place (an accessor included).
void Restrict(KXValue* result, int argc, KXValue* args, uint32_t removed) {
    // For a data property with all three attributes, seal leaves writable and enumerable, and
    // freeze leaves enumerable alone.
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    for (const std::string& name : OwnNames(object, false)) {
        KXValue* cell = AttributeCell(object, name.c_str());
        // A listed name need not have a cell of its own; there are then no flags to change here.
        if (!cell) continue;
        uint32_t strip = removed;
        // Only data properties have a writable attribute to lose.
        if (JS_IsAccessorValue(cell)) strip &= ~VALUE_FLAG_WRITABLE;
        cell->flags &= ~strip;
    }
    object->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    // The result is the same object that was passed in, not a copy.
    SetResultObject(result, object);
}

// isSealed and isFrozen: false when an enumerable own property still has
// one of the attributes; otherwise whether the object is not extensible.
void IsRestricted(KXValue* result, int argc, KXValue* args, bool frozen) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    for (const std::string& name : OwnNames(object, true)) {
        KXValue own;
        JS_GetOwnProperty(object, &own, name.c_str());
        // A configurable property rules out both sealed and frozen, so this test does not depend
        // on the frozen argument.
        if (own.flags & VALUE_FLAG_CONFIGURABLE) {
            SetResultBool(result, false);
            return;
        }
        // Accessors are exempt because Restrict never takes writable from them; without the
        // exemption a frozen object with an enumerable accessor that still carried the flag would
        // report false.
        if (frozen && !JS_IsAccessorValue(&own) && (own.flags & VALUE_FLAG_WRITABLE)) {
            SetResultBool(result, false);
            return;
        }
    }
    // With no offending property found, an empty object included, the extensible flag alone
    // decides.
    SetResultBool(result, !object->IsExtensible());
}

// Names to an Array of strings (attributes 7).
void SetResultNames(KXValue* result, const std::vector<std::string>& names) {
    KXObjectBase* array = JS_NewArrayObject(static_cast<uint32_t>(names.size()));
    KXObjectBase* store = array ? JS_ElementStore(array) : nullptr;
    if (!store) return;
    // The array is not yet stored in the result, so it is kept rooted while the strings are made
    // and put into it.
    RootScope keep(array);
    for (size_t i = 0; i < names.size(); ++i) {
        OwnedValue text;
        KXValue_SetString(text.get(), names[i].c_str());
        if (!JS_ElementStorePut(store, static_cast<uint32_t>(i), text.get())) return;
    }
    SetResultObject(result, array);
}

// Defines each enumerable own property of properties on object as its
// descriptor; every descriptor is read before the first is applied.
bool DefineAll(KXObjectBase* object, const KXValue* properties) {
    // Because of the two passes, a bad third descriptor leaves the object as it was. A definition
    // that fails in the second pass does not undo those applied before it.
    OwnedValue set;
    if (!JS_ToObjectForDefine(set.get(), properties)) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    KXObjectBase* source = set.get()->pObj;
    std::vector<std::pair<std::string, KXValue>> list;
    // The list holds plain values that free nothing by themselves, so every way out once the list
    // may hold entries has to call this.
    auto release = [&list] {
        for (auto& entry : list) KXValue_Free(&entry.second);
    };
    for (const std::string& name : OwnNames(source, true)) {
        OwnedValue field;
        JS_Get(source, field.get(), name.c_str());
        // An exception raised by the read is already on its way, so the function only cleans up
        // and adds no TypeError of its own.
        if (Unwinding()) {
            release();
            return false;
        }
        // A name can be gone by the time it is read, for instance when reading an earlier one ran
        // script that deleted it.
        if (field.kind() == VALUE_UNSET) continue;
        KXValue descriptor;
        KXValue_SetUndefined(&descriptor);
        if (!JS_ToPropertyDescriptor(&descriptor, field.get())) {
            KXValue_Free(&descriptor);
            release();
            JS_ThrowTypeError("NoMessage");
            return false;
        }
        // From here the list owns the descriptor's value, which is why it is not freed in this
        // round.
        list.emplace_back(name, descriptor);
    }
    bool done = true;
    for (auto& [name, descriptor] : list) {
        // Any outcome other than JS_DEFINE_DONE counts as failure and ends the loop; the remaining
        // descriptors are only released.
        if (JS_DefineOwnProperty(object, name.c_str(), &descriptor, true) != JS_DEFINE_DONE) {
            JS_ThrowTypeError("NoMessage");
            done = false;
            break;
        }
    }
    release();
    return done;
}

}  // namespace

// ---- descriptors ------------------------------------------------------------------------------

bool JS_ToPropertyDescriptor(KXValue* out, const KXValue* descriptor) {
    // This refusal comes before out is touched. Past it, out is freed, so the caller must pass an
    // initialised value.
    if (KXValue_Kind(descriptor) != VALUE_OBJECT || !descriptor->pObj) return false;
    KXObjectBase* d = descriptor->pObj;
    KXValue_Free(out);
    KXValue_SetUndefined(out);
    // Attributes start cleared and a missing field leaves its flag off: {value: 5} becomes 5 with
    // no attributes at all.
    uint32_t flags = 0;
    bool data = false;
    KXValue field;
    if (Field(d, "value", &field)) {
        KXValue_CopyInto(out, &field);
        data = true;
    }
    if (Field(d, "enumerable", &field) && JS_ToBoolean(&field)) flags |= VALUE_FLAG_ENUMERABLE;
    if (Field(d, "configurable", &field) && JS_ToBoolean(&field)) flags |= VALUE_FLAG_CONFIGURABLE;
    // The mere presence of writable makes this a data descriptor, even when it is false. It is
    // read before get and set so that the loop below can refuse a mixture.
    if (Field(d, "writable", &field)) {
        if (JS_ToBoolean(&field)) flags |= VALUE_FLAG_WRITABLE;
        data = true;
    }
    // Index 0 is the getter and 1 the setter, the order in which JS_FromPropertyDescriptor reads
    // them back.
    KXObjectBase* halves[2] = {nullptr, nullptr};
    bool accessor = false;
    const char* names[2] = {"get", "set"};
    for (int i = 0; i < 2; ++i) {
        if (!Field(d, names[i], &field)) continue;
        // An undefined half is allowed and stays null: {get: f, set: undefined} makes an accessor
        // with a getter only.
        const bool isUndefined = KXValue_Kind(&field) == VALUE_UNDEFINED;
        if ((!isUndefined && !JS_IsCallable(&field)) || data) {
            // The value field may already have been copied into out, so a refusal clears it again.
            KXValue_Free(out);
            KXValue_SetUndefined(out);
            return false;
        }
        accessor = true;
        if (!isUndefined) halves[i] = field.pObj;
    }
    if (accessor) {
        KXObjectBase* made = JS_NewAccessor(halves[0], halves[1]);
        if (!made) return false;
        // A raw store loses nothing here: an accessor descriptor has no value field, so out is
        // still undefined.
        KXValue_SetObjectRaw(out, made);
    }
    // Written last, so the flags are exactly those gathered from the descriptor, whatever the
    // stored value brought with it.
    out->flags = flags;
    return true;
}

void JS_FromPropertyDescriptor(KXValue* out, const KXValue* property) {
    const uint32_t kind = KXValue_Kind(property);
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        SetResultUndefined(out);
        return;
    }
    KXObjectBase* d = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    if (!d) return;
    // The new object is reachable from nowhere else until the result is set, so it stays rooted
    // while its properties are added.
    RootScope keep(d);
    auto addBool = [d](const char* name, bool on) {
        KXValue v;
        // A boolean carries its truth as the real 1.0 or 0.0, so the payload is set as a real and
        // then only the kind is changed.
        KXValue_SetReal(&v, on ? 1.0 : 0.0);
        v.kind = VALUE_BOOL;
        d->AddValue(name, &v, kJSAttrAll);
    };
    if (JS_IsAccessorValue(property)) {
        KXObjectBase* a = property->pObj;
        const char* names[2] = {"get", "set"};
        for (int i = 0; i < 2; ++i) {
            // The half is read straight from the slot array when that reaches index i; otherwise
            // it is looked up as a cell by the same number.
            const KXValue* half = a->m_slots && i < a->m_capacity ? &a->m_slots[i] : a->FindCell(i);
            KXValue v;
            KXValue_SetUndefined(&v);
            // The accessor keeps its functions as accessor-kind values; the
            // script sees them as the function objects they are.
            if (half && KXValue_Kind(half) != VALUE_UNSET && KXValue_Kind(half) != VALUE_UNDEFINED && half->pObj)
                KXValue_SetObjectRaw(&v, half->pObj);
            // A missing half is added too, as undefined, so an accessor's descriptor has both get
            // and set.
            d->AddValue(names[i], &v, kJSAttrAll);
        }
    } else {
        // This is a borrowed copy, so it is not freed here. Its flags are cleared because the
        // attributes are reported by the booleans, not by the value.
        KXValue value = *property;
        value.flags = 0;
        d->AddValue("value", &value, kJSAttrAll);
        addBool("writable", (property->flags & VALUE_FLAG_WRITABLE) != 0);
    }
    // These two apply to both forms. A writable, enumerable 5 gives value 5, writable true,
    // enumerable true and configurable false.
    addBool("enumerable", (property->flags & VALUE_FLAG_ENUMERABLE) != 0);
    addBool("configurable", (property->flags & VALUE_FLAG_CONFIGURABLE) != 0);
    SetResultObject(out, d);
}

bool JS_ToObjectForDefine(KXValue* out, const KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_OBJECT:
            if (!value->pObj) return false;
            KXValue_Free(out);
            KXValue_CopyInto(out, value);
            return true;
        // Numbers and strings are not wrapped in objects: a console line is written and false goes
        // back, which DefineAll turns into a TypeError.
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
            DebugConsole().Output("should be converting this to a Boolean or Number but they don't exist yet\n");
            return false;
        case VALUE_STRING:
            DebugConsole().Output("should be converting this to a String but they don't exist yet\n");
            return false;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
        case VALUE_UNSET:
            return false;
        default:
            Error_Fatal("unhandled type for F_JS_ToObject");
            return false;
    }
}

// ---- the functions --------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ObjectGetPrototypeOf) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (object) SetResultObject(result, object->m_pPrototype);
}

BUILTIN_FUNCTION(JS_ObjectGetOwnPropertyDescriptor) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    std::string name;
    if (!ArgumentText(argc, args, 1, "Could not convert property name to a string", &name)) return;
    KXValue own;
    JS_GetOwnProperty(object, &own, name.c_str());
    // A property that is not there arrives as unset and so gives undefined.
    JS_FromPropertyDescriptor(result, &own);
}

BUILTIN_FUNCTION(JS_ObjectGetOwnPropertyNames) {
    if (KXObjectBase* object = ObjectArgument(argc, args)) SetResultNames(result, OwnNames(object, false));
}

BUILTIN_FUNCTION(JS_ObjectKeys) {
    if (KXObjectBase* object = ObjectArgument(argc, args)) SetResultNames(result, OwnNames(object, true));
}

BUILTIN_FUNCTION(JS_ObjectCreate) {
    // A missing argument counts as unset and is refused below; only an explicit null asks for an
    // object without a prototype.
    const uint32_t kind = argc > 0 ? KXValue_Kind(&args[0]) : VALUE_UNSET;
    if (kind != VALUE_NULL && (kind != VALUE_OBJECT || !args[0].pObj)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    KXObjectBase* object = JS_MakeObject(kind == VALUE_NULL ? nullptr : args[0].pObj, "Object");
    if (!object) return;
    // DefineAll may run script while it reads the property set, and nothing else refers to the new
    // object yet.
    RootScope keep(object);
    // An undefined property set adds nothing.
    if (argc > 1 && KXValue_Kind(&args[1]) != VALUE_UNDEFINED && !DefineAll(object, &args[1])) return;
    // Reached only when every definition succeeded, so a half-filled object is never handed out.
    SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ObjectDefineProperty) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    std::string name;
    if (!ArgumentText(argc, args, 1, "NoMessage", &name)) return;
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    OwnedValue descriptor;
    // A missing third argument is passed as undefined, which is no object and ends in the
    // TypeError. The descriptor is converted in full before the object is touched.
    if (!JS_ToPropertyDescriptor(descriptor.get(), argc > 2 ? &args[2] : &undefined)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    RootScope keep(object);
    if (JS_DefineOwnProperty(object, name.c_str(), descriptor.get(), true) != JS_DEFINE_DONE) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ObjectDefineProperties) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    RootScope keep(object);
    // Unlike JS_ObjectCreate, a missing or undefined property set is an error here, because
    // DefineAll refuses undefined.
    if (DefineAll(object, argc > 1 ? &args[1] : &undefined)) SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ObjectSeal) { Restrict(result, argc, args, VALUE_FLAG_CONFIGURABLE); }
BUILTIN_FUNCTION(JS_ObjectFreeze) { Restrict(result, argc, args, VALUE_FLAG_CONFIGURABLE | VALUE_FLAG_WRITABLE); }

BUILTIN_FUNCTION(JS_ObjectPreventExtensions) {
    KXObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    // Only the object's own flag changes; unlike seal and freeze, the existing properties keep
    // their attributes.
    object->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ObjectIsSealed) { IsRestricted(result, argc, args, false); }
BUILTIN_FUNCTION(JS_ObjectIsFrozen) { IsRestricted(result, argc, args, true); }

BUILTIN_FUNCTION(JS_ObjectIsExtensible) {
    // A non-object argument raises the TypeError instead of answering false.
    if (KXObjectBase* object = ObjectArgument(argc, args)) SetResultBool(result, object->IsExtensible());
}
