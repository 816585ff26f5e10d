// Function.prototype with apply, call, bind and toString, and the
// "Function" constructor.
#include "object_runtime/js_function_proto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/code.h"
#include "vm/vm_hosts.h"

using namespace jslib;

namespace {

// The accessor of a bound function's "caller" and "arguments": both halves
// throw, so one serves every bound function.

void ConstructNothing(KXValue*, KXObjectBase*, int, KXValue*) {}

// The function object a method of Function.prototype was called on; null
// (after the TypeError) when this is none.
CScriptRef* ThisFunction(CInstance* self, const char* message) {
    KXObjectBase* object = ThisObject(self);
    if (!object || object->m_objectKind != OBJECT_KIND_FUNCTION) {
        JS_ThrowTypeError(message);
        return nullptr;
    }
    return static_cast<CScriptRef*>(object);
}

// The this a call, apply or bind hands on: an object as it is, a primitive
// as its wrapper object, anything else (and undefined, null or nothing) the
// global object. holder keeps a wrapper alive.
KXObjectBase* ThisArgument(int argc, KXValue* args, KXValue* holder) {
    if (argc < 1) return g_pGlobal;
    if (KXValue_Kind(&args[0]) == VALUE_OBJECT) return args[0].pObj;
    if (JS_IsPrimitive(&args[0]) && F_JS_ToObject(holder, &args[0]) == JS_OK && KXValue_Kind(holder) == VALUE_OBJECT)
        return holder->pObj;
    return g_pGlobal;
}

// The argument count of apply's list: its "length" truncated toward zero,
// 0 when not positive; false (with the exception travelling or a RangeError
// thrown) when it cannot be had or is past the limit.
bool ApplyCount(KXObjectBase* list, uint32_t* count) {
    *count = 0;
    OwnedValue length;
    JS_Get(list, length.get(), "length");
    if (Unwinding()) return false;
    double n = 0;
    if (JS_IsNumberKind(length.kind()) || length.kind() == VALUE_BOOL) {
        n = JS_NumberOf(length.get());
    } else if (length.kind() != VALUE_UNSET) {
        OwnedValue number;
        if (JS_ToNumber(number.get(), length.get()) == JS_EXCEPTION) return false;
        if (number.kind() == VALUE_REAL) n = number.get()->val;
    }
    n = std::trunc(n);
    if (!(n > 0)) return true;
    if (n > kJSMaxApplyArguments) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    *count = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

BUILTIN_FUNCTION(JS_FunctionPrototypeUndefined) { SetResultUndefined(result); }

BUILTIN_FUNCTION(JS_FunctionCall) {
    CScriptRef* function = ThisFunction(self, "Using Function.prototype.call on a non-callable object");
    if (!function) return;
    OwnedValue wrapper;
    KXObjectBase* target = ThisArgument(argc, args, wrapper.get());
    RootScope keep(target);
    JS_Call(target, result, function, std::max(argc - 1, 0), argc > 1 ? args + 1 : nullptr);
}

BUILTIN_FUNCTION(JS_FunctionApply) {
    CScriptRef* function = ThisFunction(self, "Using Function.prototype.apply on a non-callable object");
    if (!function) return;
    OwnedValue wrapper;
    KXObjectBase* target = ThisArgument(argc, args, wrapper.get());
    RootScope keep(target);
    const uint32_t listKind = argc > 1 ? KXValue_Kind(&args[1]) : VALUE_UNDEFINED;
    if (listKind == VALUE_UNDEFINED || listKind == VALUE_NULL || listKind == VALUE_UNSET) {
        JS_Call(target, result, function, 0, nullptr);
        return;
    }
    if (listKind != VALUE_OBJECT || !args[1].pObj) {
        JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
        return;
    }
    KXObjectBase* list = args[1].pObj;
    RootScope keepList(list);
    uint32_t n = 0;
    if (!ApplyCount(list, &n)) return;
    std::vector<KXValue> values(n);
    for (KXValue& v : values) KXValue_SetUndefined(&v);
    bool complete = true;
    for (uint32_t i = 0; i < n && complete; ++i) {
        JS_Get(list, &values[i], IndexName(i).c_str());
        // An absent element is passed as undefined.
        if (KXValue_Kind(&values[i]) == VALUE_UNSET) KXValue_SetUndefined(&values[i]);
        complete = !Unwinding();
    }
    if (complete) JS_Call(target, result, function, static_cast<int>(n), n > 0 ? values.data() : nullptr);
    for (KXValue& v : values) KXValue_Free(&v);
}

BUILTIN_FUNCTION(JS_FunctionBind) {
    CScriptRef* function = ThisFunction(self, "Using Function.prototype.bind on a non-callable object");
    if (!function) return;
    RootScope keepTarget(function);
    OwnedValue wrapper;
    KXObjectBase* boundThis = ThisArgument(argc, args, wrapper.get());
    RootScope keepThis(boundThis);
    KXValue made;
    KXValue_MakeScriptRef(&made);
    auto* bound = static_cast<CScriptRef*>(made.pObj);
    if (!bound) return;
    RootScope keep(bound);
    bound->CopyVariablesFrom(function);
    // The copy runs what the target runs, in the target's scope.
    bound->m_pScript = function->m_pScript;
    bound->m_pCode = function->m_pCode;
    bound->m_pNativeHandler = function->m_pNativeHandler;
    KXValue_CopyInto(&bound->m_scope, &function->m_scope);
    bound->m_hasInstance = function->m_hasInstance;
    bound->m_construct = function->m_construct;
    bound->m_pPrototype = function->m_pPrototype;
    bound->m_pClassName = function->m_pClassName;
    bound->m_getOwnProperty = function->m_getOwnProperty;
    bound->m_deleteProperty = function->m_deleteProperty;
    bound->m_defineOwnProperty = function->m_defineOwnProperty;
    if (JS_Standard.throwerAccessor) {
        bound->AddObject("caller", JS_Standard.throwerAccessor, kJSAttrHidden);
        bound->AddObject("arguments", JS_Standard.throwerAccessor, kJSAttrHidden);
    }
    const int boundCount = std::max(argc - 1, 0);
    if (KXValue* length = bound->FindValue("length"); length && KXValue_Kind(length) != VALUE_UNSET) {
        const int32_t declared = KXGI32(length, 0);
        const double left = std::max<int64_t>(int64_t{declared} - boundCount, 0);
        KXValue_Free(length);
        KXValue_SetReal(length, left);
    }
    // A bound function bound again keeps its this and its first arguments.
    KXObjectBase* finalThis = boundThis;
    if (KXValue_Kind(&function->m_boundThis) == VALUE_OBJECT && function->m_boundThis.pObj)
        finalThis = function->m_boundThis.pObj;
    KXValue_Free(&bound->m_boundThis);
    KXValue_SetObjectRaw(&bound->m_boundThis, finalThis);
    GC_WriteBarrier(bound, finalThis);
    int earlierCount = 0;
    KXValue* earlier = JS_BoundArguments(function, &earlierCount);
    KXObjectBase* list = JS_NewArrayObject(static_cast<uint32_t>(earlierCount + boundCount));
    if (KXObjectBase* store = list ? JS_ElementStore(list) : nullptr) {
        RootScope keepList(list);
        uint32_t next = 0;
        for (int i = 0; i < earlierCount; ++i) JS_ElementStorePut(store, next++, &earlier[i]);
        for (int i = 1; i < argc; ++i) JS_ElementStorePut(store, next++, &args[i]);
        bound->AddObject("[[BoundArgs]]", list, kJSAttrHidden);
    }
    SetResultObject(result, bound);
}

BUILTIN_FUNCTION(JS_FunctionToString) {
    KXObjectBase* object = ThisObject(self);
    if (!object || object->m_objectKind != OBJECT_KIND_FUNCTION || !object->m_pClassName ||
        std::string_view(object->m_pClassName) != "Function") {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    auto* function = static_cast<CScriptRef*>(object);
    char text[1024];
    if (function->m_pCode) {
        // The script's own name; a function without its script record (made
        // by native code) falls back to its code entry's name.
        const auto scriptName = VM_ResourcesHost().scriptName;
        const char* name = function->m_pScript && scriptName ? scriptName(function->m_pScript) : nullptr;
        if (!name) name = function->m_pCode->name ? function->m_pCode->name : "";
        std::snprintf(text, sizeof text, "function %s() {}", name);
    } else {
        std::snprintf(text, sizeof text, "function %p() {}", reinterpret_cast<void*>(function->m_pNativeHandler));
    }
    SetResultString(result, text);
}

void JS_InitFunction() {
    KXValue made;
    KXValue_MakeScriptRef(&made);
    auto* prototype = static_cast<CScriptRef*>(made.pObj);
    if (!prototype) return;
    JS_InstallDefaultHooks(prototype);
    prototype->m_pClassName = "[[Function]]";
    prototype->m_pNativeHandler = JS_FunctionPrototypeUndefined;
    prototype->m_pPrototype = JS_Standard.functionPrototype;
    prototype->AddReal("length", 0, kJSAttrHidden);
    JS_Standard.functionPrototype = prototype;
    // The prototypes live for the whole run, whatever refers to them.
    GC_AddRoot(prototype);
    RootScope keep(prototype);
    JS_AddMethod(prototype, "toString", JS_FunctionToString, 0, kJSAttrMethod);
    JS_AddMethod(prototype, "apply", JS_FunctionApply, 1, kJSAttrMethod);
    JS_AddMethod(prototype, "call", JS_FunctionCall, 1, kJSAttrMethod);
    JS_AddMethod(prototype, "bind", JS_FunctionBind, 1, kJSAttrMethod);
    CScriptRef* constructor =
        MakeConstructor(JS_FunctionPrototypeCall, 0, ConstructNothing, prototype, kJSAttrMethod, kJSAttrHidden);
    JS_Standard.throwerAccessor = JS_MakeBuiltinAccessor(JS_ThrowerHandler, JS_ThrowerHandler);
    GC_AddRoot(JS_Standard.throwerAccessor);
    JS_AddGlobalBinding("Function", constructor);
}
