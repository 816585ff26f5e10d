// The runtime's services in the interpreter's host-table form.
#include "object_runtime/js_vm_services.h"

#include "object_runtime/js_array.h"
#include "object_runtime/js_compare.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_services.h"
#include "object_runtime/js_vm_key_fast.h"
#include "values/variables.h"

namespace {

// The key's text form into a string value the caller frees.
int KeyText(const KXValue* key, KXValue* text) {
    KXValue_SetUnset(text);
    return JS_ToString(text, key);
}

const char* TextOf(const KXValue* text) {
    const char* t = KXValue_GetString(text);
    return t ? t : "";
}

// An Array's element named by a number key goes straight to the element
// store, the key truncated toward zero (a[1.7] is a[1]) for reads, writes
// and deletes alike; any other key is read by its text.
bool ArrayElementKey(KXObjectBase* object, const KXValue* key, uint32_t* index) {
    // The key's kind first: text keys, the common case, leave at once.
    return JS_ArrayNumberKeyIndex(key, index) && JS_IsArray(object);
}

// Whether a write by number key may store the element: one that is there
// only while it is writable, a new one (a hole, past the length) only while
// the Array takes new properties. Anything else leaves the Array as it is,
// as [[Put]] leaves a property it may not write (a frozen Array stays so).
bool ElementWritable(KXObjectBase* array, uint32_t index) {
    const KXObjectBase* store = JS_ElementStore(array);
    if (store && store->m_slots && index < static_cast<uint32_t>(store->m_slotCount) &&
        KXValue_Kind(&store->m_slots[index]) != VALUE_UNSET)
        return (store->m_slots[index].flags & VALUE_FLAG_WRITABLE) != 0;
    return array->IsExtensible();
}

KXValue ObjectValue(KXObjectBase* object) {
    KXValue v;
    KXValue_SetObjectRaw(&v, object);
    return v;
}

}  // namespace

int JSVM_ToObject(KXValue* out, const KXValue* in) {
    KXValue_SetUnset(out);
    return F_JS_ToObject(out, in);
}

int JSVM_ToNumber(const KXValue* in, double* out) {
    KXValue n;
    KXValue_SetReal(&n, 0.0);
    int status = JS_ToNumber(&n, in);
    *out = KXValue_Kind(&n) == VALUE_REAL ? n.val : 0.0;
    KXValue_Free(&n);
    return status;
}

int JSVM_ToPrimitive(const KXValue* in, KXValue* out) {
    KXValue_SetUnset(out);
    return F_JS_ToPrimitive(out, in, kJSHintNumber);
}

int JSVM_ToString(const KXValue* in, KXValue* out) {
    KXValue_SetUnset(out);
    return JS_ToString(out, in);
}

int JSVM_ToBoolean(const KXValue* in, bool* out) {
    *out = JS_ToBoolean(in);
    return 0;
}

int JSVM_ToInt32(const KXValue* in, int32_t* out) {
    KXValue r;
    KXValue_SetReal(&r, 0.0);
    int status = JS_ToInt32(&r, in);
    *out = static_cast<int32_t>(r.val);
    return status;
}

int JSVM_ToUint32(const KXValue* in, uint32_t* out) {
    KXValue r;
    KXValue_SetReal(&r, 0.0);
    int status = JS_ToUint32(&r, in);
    *out = static_cast<uint32_t>(r.val);
    return status;
}

int JSVM_RelationalCompare(const KXValue* x, const KXValue* y, bool leftFirst) {
    int answer = 0;
    return JS_RelationalCompare(&answer, x, y, leftFirst) == JS_OK ? answer : 0;
}

bool JSVM_AbstractEquals(const KXValue* x, const KXValue* y) {
    bool equal = false;
    return JS_AbstractEquals(&equal, x, y) == JS_OK && equal;
}

bool JSVM_StrictEquals(const KXValue* x, const KXValue* y) { return JS_StrictEquals(x, y); }

bool JSVM_HasProperty(KXObjectBase* object, const char* name) {
    KXValue found;
    JS_GetProperty(object, &found, name);
    return KXValue_Kind(&found) != VALUE_UNSET;
}

int JSVM_KeyGet(KXObjectBase* object, const KXValue* key, KXValue* out) {
    uint32_t index = 0;
    if (ArrayElementKey(object, key, &index)) {
        const KXValue array = ObjectValue(object);
        JS_ArrayGet(&array, key, out);
        // A hole reads as undefined, as a missing property does.
        if (KXValue_Kind(out) == VALUE_UNSET) KXValue_SetUndefined(out);
        return JS_OK;
    }
    if (JSVM_KeyGetFast(object, key, out)) return JS_OK;
    KXValue text;
    int status = KeyText(key, &text);
    if (status == JS_OK) {
        JS_Get(object, out, TextOf(&text));
        if (KXValue_Kind(out) == VALUE_UNSET) KXValue_SetUndefined(out);
    }
    KXValue_Free(&text);
    return status;
}

int JSVM_KeyPut(KXObjectBase* object, const KXValue* key, const KXValue* value) {
    uint32_t index = 0;
    if (ArrayElementKey(object, key, &index)) {
        if (!ElementWritable(object, index)) return JS_OK;
        // An index past the longest Array has thrown its RangeError.
        const KXValue array = ObjectValue(object);
        JS_ArrayPut(&array, key, value);
        return JS_OK;
    }
    if (JSVM_KeyPutFast(object, key, value)) return JS_OK;
    KXValue text;
    int status = KeyText(key, &text);
    if (status == JS_OK) {
        const char* name = TextOf(&text);
        // An own accessor takes the value through its setter even where
        // [[Put]] would refuse the write.
        KXValue own;
        JS_GetOwnProperty(object, &own, name);
        if (JS_IsAccessorValue(&own))
            JS_CallSetter(object, value, &own);
        else
            JS_Put(object, value, name, false);
    }
    KXValue_Free(&text);
    return status;
}

int JSVM_KeyDelete(KXObjectBase* object, const KXValue* key, bool* removed) {
    KXValue text;
    KXValue_SetUnset(&text);
    uint32_t index = 0;
    int status = JS_OK;
    if (ArrayElementKey(object, key, &index))
        KXValue_SetString(&text, jslib::IndexName(index).c_str());
    else
        status = KeyText(key, &text);
    *removed = false;
    if (status == JS_OK) *removed = JS_Delete(object, TextOf(&text), false);
    KXValue_Free(&text);
    return status;
}

void JSVM_GetPropertyCopy(KXObjectBase* object, KXValue* out, const char* name) {
    KXValue found;
    KXValue_SetUnset(&found);
    // Objects the runtime did not make (instances, objects of games without
    // the object model) have no hooks: their own cells answer directly.
    constexpr int kMaxChain = 100000;
    int depth = 0;
    for (KXObjectBase* o = object; o && depth < kMaxChain; o = o->m_pPrototype, ++depth) {
        if (o->m_getOwnProperty) {
            o->m_getOwnProperty(o, &found, name);
        } else {
            int32_t slot = Variable_Find(o, name);
            const KXValue* cell = slot < 0                               ? nullptr
                                  : (o->m_slots && slot < o->m_capacity) ? &o->m_slots[slot]
                                                                         : o->FindCell(slot);
            if (cell) found = *cell;
        }
        if (KXValue_Kind(&found) != VALUE_UNSET) break;
    }
    KXValue_Free(out);
    KXValue_CopyInto(out, &found);
}
