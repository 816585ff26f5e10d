// Start-up of the script object runtime and its error raising.
#include "object_runtime/js_runtime.h"

#include "object_runtime/js_error.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_string.h"
#include "values/gc.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"

KXObjectBase* JS_ObjectPrototype = nullptr;
KXObjectBase* JS_FunctionPrototype = nullptr;

void JS_InitGlobalObjects() {
    g_IsObjectModel = true;
    // Function.prototype exists before Object.prototype: it is made without
    // a prototype and linked once Object.prototype exists.
    JS_FunctionPrototype = JS_MakeObject(nullptr, "FunctionPrototype");
    JS_ObjectPrototype = JS_MakeObject(nullptr, "Object");
    if (JS_FunctionPrototype) JS_FunctionPrototype->m_pPrototype = JS_ObjectPrototype;
    // The prototypes live for the whole run, whatever refers to them.
    GC_AddRoot(JS_FunctionPrototype);
    GC_AddRoot(JS_ObjectPrototype);
    JS_InitString();
    JS_InitErrors();
    JS_InitRegExp();
}

void JS_ForgetGlobalObjects() {
    JS_ObjectPrototype = nullptr;
    JS_FunctionPrototype = nullptr;
    JS_ForgetString();
    JS_ForgetRegExp();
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
    KXObjectBase* names = JS_MakeObject(JS_ObjectPrototype, "Object");
    if (!names) return;
    GCRootPush(names);
    // A snapshot: enumerable, neither writable nor configurable.
    constexpr uint32_t kEnumerableOnly = VALUE_FLAG_ENUMERABLE;
    if (forEachResource)
        forEachResource(
            [](void* ctx, const char* name, int32_t index) {
                if (name) static_cast<KXObjectBase*>(ctx)->AddReal(name, index, kEnumerableOnly);
            },
            names);
    if (g_pGlobal) g_pGlobal->AddObject("resource", names, kEnumerableOnly);
    GCRootPop();
}
