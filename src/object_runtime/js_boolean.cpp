// Boolean.prototype, Boolean objects and the "Boolean" constructor.
#include "object_runtime/js_boolean.h"

#include <cmath>
#include <cstring>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "vm/builtin_result.h"

using namespace jslib;

namespace {

// Adapts the constructor handler's signature to the builtin's. The null instances are harmless
// here because JS_BooleanConstruct reads only its arguments.
void ConstructBoolean(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    JS_BooleanConstruct(result, nullptr, nullptr, argc, args);
}

// The stored bool of a Boolean this; false (after the TypeError) when this
// is no Boolean object, *present false when it holds no value.
bool StoredBool(CInstance* self, const char* message, bool* present, bool* value) {
    KXObjectBase* object = ThisObject(self);
    // The class is recognised by its name, and an object without a class name is refused like any
    // other non-Boolean.
    if (!object || !object->m_pClassName || std::strcmp(object->m_pClassName, "Boolean") != 0) {
        JS_ThrowTypeError(message);
        return false;
    }
    const KXValue* stored = JS_OwnCell(object, "[[PrimitiveValue]]");
    *present = stored != nullptr;
    if (stored) {
        // Number kinds are read by JS_NumberOf, other kinds directly from val. Zero and NaN count
        // as false, anything else, such as 0.5, as true.
        const double d = JS_IsNumberKind(KXValue_Kind(stored)) ? JS_NumberOf(stored) : stored->val;
        *value = !(d == 0 || std::isnan(d));
    }
    return true;
}

}  // namespace

// The count is tested first, so args is not touched in a call without arguments, which gives
// false.
BUILTIN_FUNCTION(JS_BooleanCall) { SetResultBool(result, argc >= 1 && JS_ToBoolean(&args[0])); }

BUILTIN_FUNCTION(JS_BooleanConstruct) {
    KXObjectBase* wrapper = JS_BooleanWrap(argc > 0 && JS_ToBoolean(&args[0]));
    if (wrapper) SetResultObject(result, wrapper);
}

BUILTIN_FUNCTION(JS_BooleanToString) {
    bool present = false, value = false;
    if (!StoredBool(self, "Boolean.toString : object is not a Boolean", &present, &value)) return;
    SetResultString(result, !present ? "unknown-bool" : (value ? "true" : "false"));
}

// When the object holds no value, the result is left as the caller passed it.
BUILTIN_FUNCTION(JS_BooleanValueOf) {
    bool present = false, value = false;
    if (!StoredBool(self, "Boolean.valueOf : object is not a Boolean", &present, &value)) return;
    if (present) SetResultBool(result, value);
}

void JS_InitBoolean() {
    KXObjectBase* prototype = JS_MakeObject(JS_Standard.objectPrototype, "Boolean");
    if (!prototype) return;
    JS_Standard.booleanPrototype = prototype;
    // This root outlasts the function, as JS_Standard keeps using the prototype; the RootScope
    // below ends on return.
    GC_AddRoot(prototype);
    RootScope keep(prototype);
    // Gives the prototype a value of its own, so toString called on it directly finds a stored
    // false.
    prototype->AddBool("[[PrimitiveValue]]", false, kJSAttrHidden);
    JS_AddMethod(prototype, "toString", JS_BooleanToString, 0, kJSAttrHidden);
    JS_AddMethod(prototype, "valueOf", JS_BooleanValueOf, 0, kJSAttrHidden);
    // Two handlers are joined here: a plain call converts its argument, while construction makes a
    // wrapper object.
    CScriptRef* constructor =
        MakeConstructor(JS_BooleanCall, 0, ConstructBoolean, prototype, kJSAttrMethod, kJSAttrHidden);
    JS_AddGlobalBinding("Boolean", constructor);
}
