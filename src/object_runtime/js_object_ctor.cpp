// Object.prototype with its methods, the "Object" constructor and the
// set-up of both.
#include "object_runtime/js_object_ctor.h"

#include <string>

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

// Bounds the walk in JS_ObjectIsPrototypeOf, so a cyclic prototype chain ends with the answer
// false instead of looping.
constexpr int kJsObjectCtorMaxChain = 100000;

// Fits the builtin handler to the construct hook's signature. The two null arguments are harmless
// because JS_ObjectConstruct reads only result, argc and args.
void ConstructObject(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    JS_ObjectConstruct(result, nullptr, nullptr, argc, args);
}

void SetResultNewObject(KXValue* result) {
    // If no object could be made, result is left as the caller set it.
    if (KXObjectBase* object = JS_MakeObject(JS_Standard.objectPrototype, "Object")) SetResultObject(result, object);
}

// A null return means the TypeError has already been raised, so callers just return.
KXObjectBase* RequireThis(CInstance* self) {
    KXObjectBase* object = ThisObject(self);
    if (!object) JS_ThrowTypeError("NoMessage");
    return object;
}

struct FunctionRow {
    const char* name;
    BuiltinHandler handler;
    int length;
};

// Installed on Object.prototype, so objects reach these through their prototype chain.
const FunctionRow kJsObjectCtorPrototypeMethods[] = {
    {"toString", JS_ObjectToString, 0},
    {"toLocaleString", JS_ObjectToLocaleString, 0},
    {"valueOf", JS_ObjectValueOf, 0},
    {"hasOwnProperty", JS_ObjectHasOwnProperty, 0},
    {"isPrototypeOf", JS_ObjectIsPrototypeOf, 0},
    {"propertyIsEnumerable", JS_ObjectPropertyIsEnumerable, 0},
};

// Installed on the constructor itself, so they are called as Object.keys(o) and are not inherited
// by ordinary objects.
const FunctionRow kConstructorFunctions[] = {
    {"getPrototypeOf", JS_ObjectGetPrototypeOf, 1},
    {"getOwnPropertyDescriptor", JS_ObjectGetOwnPropertyDescriptor, 2},
    {"getOwnPropertyNames", JS_ObjectGetOwnPropertyNames, 1},
    {"create", JS_ObjectCreate, 2},
    {"defineProperty", JS_ObjectDefineProperty, 3},
    {"defineProperties", JS_ObjectDefineProperties, 2},
    {"seal", JS_ObjectSeal, 1},
    {"freeze", JS_ObjectFreeze, 1},
    {"preventExtensions", JS_ObjectPreventExtensions, 1},
    {"isSealed", JS_ObjectIsSealed, 1},
    {"isFrozen", JS_ObjectIsFrozen, 1},
    {"isExtensible", JS_ObjectIsExtensible, 1},
    {"keys", JS_ObjectKeys, 1},
};

}  // namespace

bool jslib::ArgumentText(int argc, KXValue* args, int i, const char* message, std::string* text) {
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    OwnedValue converted;
    // A missing argument is converted as undefined, so hasOwnProperty() with no argument asks for
    // a property named "undefined".
    const int status = JS_ToString(converted.get(), i < argc ? &args[i] : &undefined);
    if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError(message);
    // Other failures return false without raising message; callers must stop in both cases, as
    // text has not been set.
    if (status != JS_OK) return false;
    // The text is copied out because converted releases its string when this function returns.
    const char* s = KXValue_GetString(converted.get());
    *text = s ? s : "";
    return true;
}

// ---- the constructor --------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ObjectCall) {
    // A call without arguments is treated like Object(undefined): both give a new empty object.
    const uint32_t kind = argc > 0 ? KXValue_Kind(&args[0]) : VALUE_UNDEFINED;
    if (kind == VALUE_UNDEFINED || kind == VALUE_NULL || kind == VALUE_UNSET) {
        SetResultNewObject(result);
        return;
    }
    OwnedValue converted;
    if (F_JS_ToObject(converted.get(), &args[0]) != JS_OK) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    // converted gives up its reference at the end of the scope, so result needs a counted copy of
    // its own.
    SetResultCopy(result, converted.get());
}

BUILTIN_FUNCTION(JS_ObjectConstruct) {
    const uint32_t kind = argc > 0 ? KXValue_Kind(&args[0]) : VALUE_UNDEFINED;
    // Primitives are wrapped, an existing object is returned as itself, and the remaining kinds,
    // null and undefined among them, end at the new empty object below.
    switch (kind) {
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL: {
            OwnedValue converted;
            if (F_JS_ToObject(converted.get(), &args[0]) != JS_OK) {
                JS_ThrowTypeError("Could not convert argument to new Object");
                return;
            }
            SetResultCopy(result, converted.get());
            return;
        }
        case VALUE_OBJECT:
            // An object value with a null pointer has nothing to return and is treated like null.
            if (args[0].pObj) {
                SetResultCopy(result, &args[0]);
                return;
            }
            break;
        default:
            break;
    }
    SetResultNewObject(result);
}

// ---- Object.prototype -------------------------------------------------------------------------

BUILTIN_FUNCTION(JS_ObjectToString) {
    KXObjectBase* object = RequireThis(self);
    if (!object) return;
    // Built from the class name: an object of class "Array" gives "[object Array]", and one
    // without a class name gives "[object ]".
    SetResultString(result, std::string("[object ") + (object->m_pClassName ? object->m_pClassName : "") + "]");
}

BUILTIN_FUNCTION(JS_ObjectToLocaleString) {
    KXObjectBase* object = RequireThis(self);
    if (!object) return;
    KXValue method;
    // Looked up from the object itself, so a toString of its own or of a nearer prototype is used
    // before the one in Object.prototype.
    JS_GetProperty(object, &method, "toString");
    if (!JS_IsCallable(&method)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    // The called method may run script, so the object stays rooted until it returns.
    RootScope keep(object);
    JS_Call(object, result, method.pObj, 0, nullptr);
}

BUILTIN_FUNCTION(JS_ObjectValueOf) {
    KXObjectBase* object = RequireThis(self);
    // Returns the object itself, not a primitive; wrapper classes such as Number supply their own
    // valueOf nearer in the chain.
    if (object) SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_ObjectHasOwnProperty) {
    KXObjectBase* object = RequireThis(self);
    std::string name;
    // The receiver is tested first, so with no object the argument is never converted and its
    // conversion cannot run script.
    if (!object || !ArgumentText(argc, args, 0, "NoMessage", &name)) return;
    KXValue own;
    JS_GetOwnProperty(object, &own, name.c_str());
    // Only unset means absent, so a property that holds undefined is still reported as present.
    SetResultBool(result, KXValue_Kind(&own) != VALUE_UNSET);
}

BUILTIN_FUNCTION(JS_ObjectIsPrototypeOf) {
    KXObjectBase* object = RequireThis(self);
    if (!object) return;
    bool found = false;
    if (argc > 0 && KXValue_Kind(&args[0]) == VALUE_OBJECT && args[0].pObj) {
        int depth = 0;
        // Starts at the argument's prototype, so an object is not reported as a prototype of
        // itself. An argument that is not an object skips the walk and gives false.
        for (KXObjectBase* o = args[0].pObj->m_pPrototype; o && !found && depth < kJsObjectCtorMaxChain;
             o = o->m_pPrototype, ++depth)
            found = o == object;
    }
    SetResultBool(result, found);
}

BUILTIN_FUNCTION(JS_ObjectPropertyIsEnumerable) {
    KXObjectBase* object = RequireThis(self);
    std::string name;
    if (!object || !ArgumentText(argc, args, 0, "NoMessage", &name)) return;
    KXValue own;
    // Only the object's own property is asked for; an enumerable one inherited from a prototype
    // gives false.
    JS_GetOwnProperty(object, &own, name.c_str());
    const uint32_t kind = KXValue_Kind(&own);
    SetResultBool(result, kind != VALUE_UNSET && kind != VALUE_UNDEFINED && (own.flags & VALUE_FLAG_ENUMERABLE) != 0);
}

// ---- set-up -------------------------------------------------------------------------------------

void JS_InitObject() {
    // Made with no prototype, because this object is the end of the chain for everything that
    // inherits from it.
    KXObjectBase* prototype = JS_MakeObject(nullptr, "[[Object]]");
    if (!prototype) return;
    // Published at once, since SetResultNewObject and JS_MakePlainObject take their prototype from
    // here.
    JS_Standard.objectPrototype = prototype;
    // The prototypes live for the whole run, whatever refers to them.
    GC_AddRoot(prototype);
    RootScope keep(prototype);
    for (const FunctionRow& m : kJsObjectCtorPrototypeMethods)
        JS_AddMethod(prototype, m.name, m.handler, m.length, kJSAttrMethod);
    // The constructor runs JS_ObjectCall when called as a function and ConstructObject under new,
    // which differ in the error text for a failed conversion.
    CScriptRef* constructor =
        MakeConstructor(JS_ObjectCall, 1, ConstructObject, prototype, kJSAttrMethod, kJSAttrMethod);
    for (const FunctionRow& f : kConstructorFunctions)
        JS_AddMethod(constructor, f.name, f.handler, f.length, kJSAttrMethod);
    // Links an already existing Function.prototype below Object.prototype, so that functions also
    // find hasOwnProperty and the other shared methods.
    if (JS_Standard.functionPrototype) JS_Standard.functionPrototype->m_pPrototype = prototype;
    JS_Standard.objectConstructor = constructor;
    JS_AddGlobalBinding("Object", constructor);
}
