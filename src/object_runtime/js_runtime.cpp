// Start-up of the script object runtime and its error raising.
#include "object_runtime/js_runtime.h"

#include "object_runtime/js_array.h"
#include "object_runtime/js_boolean.h"
#include "object_runtime/js_date.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_function_proto.h"
#include "object_runtime/js_global.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_json.h"
#include "object_runtime/js_math.h"
#include "object_runtime/js_number.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_object_ctor.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_string.h"
#include "values/gc.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/errors.h"
#include "vm/object_fast.h"
#include "vm/vm_hosts.h"

void JS_InitGlobalObjects() {
    g_IsObjectModel = true;
    // The fixed order: later steps read the prototypes earlier ones made.
    // Function.prototype exists before Object.prototype: it is made without
    // a prototype and linked once Object.prototype exists.
    JS_InitFunction();  // 1: Function.prototype and Function
    JS_InitGlobal();    // 2: the global object's functions and values
    JS_InitObject();    // 3: Object.prototype and Object
    JS_InitArray();     // 4: Array.prototype and Array
    JS_InitString();    // 5: String.prototype and String
    JS_InitMath();      // 6: the Math object
    JS_InitBoolean();   // 7: Boolean.prototype and Boolean
    JS_InitErrors();    // 8: the Error family
    JS_InitNumber();    // 9: Number.prototype and Number
    JS_InitDate();      // 10: Date.prototype and Date
    JS_InitRegExp();    // 11: RegExp.prototype and RegExp
    JS_InitJSON();      // 12: the JSON object
}

constinit JSStandardObjects JS_Standard;

void JSStandardObjects::Reset() {
    // What the set-ups rooted: every prototype, the Math, JSON and built-ins
    // objects, the accessors and the bound constructors (the Error family's
    // and Object's are reached through their prototypes and bindings).
    KXObjectBase* const rooted[] = {
        objectPrototype,      functionPrototype,  arrayPrototype,      stringPrototype,
        booleanPrototype,     numberPrototype,    datePrototype,       regExpPrototype,
        errorPrototype,       evalErrorPrototype, rangeErrorPrototype, referenceErrorPrototype,
        syntaxErrorPrototype, typeErrorPrototype, uriErrorPrototype,   mathObject,
        jsonObject,           builtinsObject,     arrayLengthAccessor, throwerAccessor};
    for (KXObjectBase* object : rooted)
        if (object) GC_RemoveRoot(object);
    for (const auto& binding : globalBindings) GC_RemoveRoot(binding.second);
    *this = JSStandardObjects{};
}

void JS_ForgetGlobalObjects() {
    JS_Standard.Reset();
    VM_SetArrayLengthAccessor(nullptr);
    VM_SetTextPrototype(nullptr, nullptr);
}

// The exception machinery raises the error objects; without it the error
// is reported as a fatal runtime error with the same text.
void JS_RaiseTypeError(const char* message) {
    if (auto thrower = VM_ObjectRuntimeHost().throwTypeError)
        thrower(message);
    else
        Error_Fatal("%s", message);
}

void JS_RaiseReferenceError(const char* message) {
    if (auto thrower = VM_ObjectRuntimeHost().throwReferenceError)
        thrower(message);
    else
        Error_Fatal("%s", message);
}

void JS_CreateResourceObject(void (*forEachResource)(JSResourceVisitor visit, void* ctx)) {
    KXObjectBase* names = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    if (!names) return;
    RootScope root(names);
    // A snapshot: enumerable, neither writable nor configurable.
    constexpr uint32_t kEnumerableOnly = VALUE_FLAG_ENUMERABLE;
    if (forEachResource)
        forEachResource(
            [](void* ctx, const char* name, int32_t index) {
                if (name) static_cast<KXObjectBase*>(ctx)->AddReal(name, index, kEnumerableOnly);
            },
            names);
    if (g_pGlobal) g_pGlobal->AddObject("resource", names, kEnumerableOnly);
}
