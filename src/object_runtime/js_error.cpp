// The Error family: classes, Error objects, toString and the throw functions.
#include "object_runtime/js_error.h"

#include <array>
#include <string>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/call_stack.h"
#include "vm/vm.h"

namespace {

// Builds the Error classes from one table and makes every Error object through one routine.
// JS_InitErrors walks kClasses, where JS_MakeErrorClass makes a prototype and a constructor for
// each row and links them, then publishes the constructors on the global object. Script
// constructors and the runtime's throw functions both end in JS_CreateErrorObject, so their errors
// have the same shape and share the prototypes kept in JS_Standard. These prototypes must
// therefore exist before the first throw. A throw only leaves an exception pending and returns, so
// callers must stop by themselves.
struct ErrorClass {
    const char* name;
    BuiltinHandler handler;
    KXObjectBase** prototype;
};

// Returns null when the allocation fails. The result is not rooted here: a caller that goes on
// allocating must root it first. The class name is kept as a pointer, so it must outlive the
// object; the callers pass literals.
KXObjectBase* NewPlainObject(KXObjectBase* prototype, const char* className) {
    KXObjectBase* object = KXObjectBase_Alloc(0, VALUE_UNSET, false);
    if (!object) return nullptr;
    JS_InstallDefaultHooks(object);
    object->m_pPrototype = prototype;
    object->m_pClassName = className;
    return object;
}

template <int I>
void ConstructError(KXValue* result, KXObjectBase* function, int argc, KXValue* args);

// The row number ties three arrays together: row i uses kConstructHooks[i] and Constructors()[i].
// Error must stay in row 0, because the other rows take its prototype as parent. The last column
// is the address of a global, since the prototypes do not exist yet when the table is built.
const ErrorClass kClasses[] = {
    {"Error", JS_ErrorConstructor, &JS_Standard.errorPrototype},
    {"EvalError", JS_EvalErrorConstructor, &JS_Standard.evalErrorPrototype},
    {"RangeError", JS_RangeErrorConstructor, &JS_Standard.rangeErrorPrototype},
    {"ReferenceError", JS_ReferenceErrorConstructor, &JS_Standard.referenceErrorPrototype},
    {"SyntaxError", JS_SyntaxErrorConstructor, &JS_Standard.syntaxErrorPrototype},
    {"TypeError", JS_TypeErrorConstructor, &JS_Standard.typeErrorPrototype},
    {"URIError", JS_URIErrorConstructor, &JS_Standard.uriErrorPrototype},
};

// Constructing an Error class runs the same body as calling it.
template <int I>
void ConstructError(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    kClasses[I].handler(result, nullptr, nullptr, argc, args);
}
// A construct hook is not told which class it serves, so each row gets its own instantiation with
// the row number compiled in. A new row in kClasses needs an entry here and a larger
// errorConstructors array.
constexpr ObjectConstructHook kConstructHooks[] = {ConstructError<0>, ConstructError<1>, ConstructError<2>,
                                                   ConstructError<3>, ConstructError<4>, ConstructError<5>,
                                                   ConstructError<6>};

// The constructors of the classes, in table order.
std::array<KXObjectBase*, 7>& Constructors() { return JS_Standard.errorConstructors; }

// The message travels as argument 0, just as a script call would pass it. If no Error object can
// be made, error stays undefined and undefined is what gets thrown.
void ThrowNew(const char* name, KXObjectBase* prototype, const char* message) {
    KXValue text, error;
    KXValue_SetUndefined(&text);
    KXValue_SetUndefined(&error);
    KXValue_SetString(&text, message ? message : "");
    JS_CreateErrorObject(name, prototype, &error, nullptr, nullptr, 1, &text);
    // The throw copies the value into the pending exception and roots its object, so both locals
    // can be freed afterwards.
    JS_ThrowValue(&error);
    KXValue_Free(&error);
    KXValue_Free(&text);
}

// The text of a property read through [[Get]]; false when the conversion
// threw (the exception is pending) or could not be made.
bool PropertyText(KXObjectBase* object, const char* name, std::string* out) {
    KXValue value, text;
    KXValue_SetUndefined(&value);
    KXValue_SetUndefined(&text);
    JS_Get(object, &value, name);
    // A property that was not found is converted as undefined, not as an unset value.
    if (KXValue_Kind(&value) == VALUE_UNSET) KXValue_SetUndefined(&value);
    const int status = JS_ToString(&text, &value);
    KXValue_Free(&value);
    if (status == JS_OK) {
        const char* s = KXValue_GetString(&text);
        *out = s ? s : "";
    } else if (status == JS_NOT_CONVERTIBLE) {
        // Here the conversion gave up without throwing, so the exception is raised now. Thus a
        // false return leaves the caller nothing to report.
        JS_ThrowTypeError("NoMessage");
    }
    KXValue_Free(&text);
    return status == JS_OK;
}

}  // namespace

// ---- Error objects --------------------------------------------------------------------------

void JS_CreateErrorObject(const char* name, KXObjectBase* prototype, KXValue* result, CInstance*, CInstance*, int argc,
                          KXValue* args) {
    // The message first: its getter may report a wrong argument kind.
    std::string message;
    if (argc >= 1) {
        const char* text = KXGS(args, 0);
        message = text ? text : "";
    }
    // The class name is "Error" for all seven classes, and JS_ErrorToString relies on that. A
    // TypeError differs from a RangeError only by its prototype and its "name".
    KXObjectBase* error = NewPlainObject(prototype, "Error");
    // On failure the result keeps what the caller put there.
    if (!error) return;
    {
        RootScope root(error);
        error->AddString("message", message.c_str(), 0);
        error->AddString("name", name, 0);
        // Taken now, because the frames may be gone when ReportUncaught prints this text.
        error->AddString("callstack", CallStack_PlainText(g_CurrentContext).c_str(), 0);
        // Fills the error's own prototype slot with an object that points back to it. This is
        // separate from m_pPrototype, which remains the class's prototype and is what lookups
        // inherit from.
        KXObjectBase* holder = NewPlainObject(JS_Standard.objectPrototype, "Object");
        if (holder) {
            holder->AddObject("constructor", error, kJSAttrMethod);
            jslib::StoreObjectSlot(error, kJSSlotPrototype, holder, kJSAttrMethod);
        }
    }
    SetResultUndefined(result);
    KXValue_SetObjectRaw(result, error);
}

// This handler and the six after it only fix the name and prototype. The prototype is read at call
// time, so it is the one JS_MakeErrorClass stored.
BUILTIN_FUNCTION(JS_ErrorConstructor) {
    JS_CreateErrorObject("Error", JS_Standard.errorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_EvalErrorConstructor) {
    JS_CreateErrorObject("EvalError", JS_Standard.evalErrorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_RangeErrorConstructor) {
    JS_CreateErrorObject("RangeError", JS_Standard.rangeErrorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_ReferenceErrorConstructor) {
    JS_CreateErrorObject("ReferenceError", JS_Standard.referenceErrorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_SyntaxErrorConstructor) {
    JS_CreateErrorObject("SyntaxError", JS_Standard.syntaxErrorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_TypeErrorConstructor) {
    JS_CreateErrorObject("TypeError", JS_Standard.typeErrorPrototype, result, self, other, argc, args);
}
BUILTIN_FUNCTION(JS_URIErrorConstructor) {
    JS_CreateErrorObject("URIError", JS_Standard.uriErrorPrototype, result, self, other, argc, args);
}

BUILTIN_FUNCTION(JS_ErrorToString) {
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    // Anything but an Error instance is refused, including the class prototypes, whose class name
    // is "[[Error]]".
    if (!object || !object->m_pClassName || std::string(object->m_pClassName) != "Error") {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    std::string name, message;
    // When reading the name fails, the message is not read, so no second conversion runs over a
    // pending exception.
    if (!PropertyText(object, "name", &name) || !PropertyText(object, "message", &message)) return;
    // "TypeError" with "NoMessage" gives "TypeError: NoMessage"; an empty message gives
    // "TypeError", and two empty texts give the empty text.
    if (name.empty())
        SetResultString(result, message);
    else if (message.empty())
        SetResultString(result, name);
    else
        SetResultString(result, name + ": " + message);
}

// ---- the classes ----------------------------------------------------------------------------

KXObjectBase* JS_MakeErrorClass(const char* name, BuiltinHandler constructorHandler, KXObjectBase** prototypeGlobal,
                                KXObjectBase* parentPrototype) {
    KXObjectBase* prototype = NewPlainObject(parentPrototype, "[[Error]]");
    if (!prototype) return nullptr;
    *prototypeGlobal = prototype;
    // The prototypes live for the whole run, whatever refers to them.
    GC_AddRoot(prototype);
    prototype->AddString("name", name, kJSAttrMethod);
    prototype->AddString("message", "", kJSAttrMethod);
    if (CScriptRef* toString = JS_CreateBuiltinFunctionObject(JS_ErrorToString, 0, false))
        prototype->AddObject("toString", toString, kJSAttrMethod);
    // Made as not constructible, so it starts without a construct hook; the loop below supplies
    // the one that builds errors.
    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(constructorHandler, 0, false);
    if (!constructor) return nullptr;
    // A handler that is not in the table leaves the constructor without a construct hook.
    for (size_t i = 0; i < std::size(kClasses); ++i)
        if (kClasses[i].handler == constructorHandler) constructor->m_construct = kConstructHooks[i];
    // The link to the constructor also keeps it reachable from the rooted prototype. The link back
    // fills the slot that JS_DefaultHasInstance reads for instanceof.
    prototype->AddObject("constructor", constructor, 0);
    jslib::StoreObjectSlot(constructor, kJSSlotPrototype, prototype, kJSAttrMethod);
    return constructor;
}

void JS_InitErrors() {
    for (size_t i = 0; i < std::size(kClasses); ++i) {
        // Row 0 stores errorPrototype during its own round, so the later rounds read a finished
        // value. The object prototype must have been made before this runs.
        KXObjectBase* parent = i == 0 ? JS_Standard.objectPrototype : JS_Standard.errorPrototype;
        Constructors()[i] = JS_MakeErrorClass(kClasses[i].name, kClasses[i].handler, kClasses[i].prototype, parent);
    }
    JS_PublishErrors();
}

void JS_PublishErrors() {
    // Without a global object the classes still exist and can be published by a later call.
    if (!g_pGlobal) return;
    // Made by the game data after the runtime's start-up: the global object
    // answers property reads and writes as any object does.
    if (!g_pGlobal->m_getOwnProperty) JS_InstallDefaultHooks(g_pGlobal);
    for (size_t i = 0; i < std::size(kClasses); ++i)
        if (Constructors()[i] && *kClasses[i].prototype) g_pGlobal->AddObject(kClasses[i].name, Constructors()[i], 0);
}

// ---- throw functions ------------------------------------------------------------------------

void JS_ThrowRangeError(const char* message) { ThrowNew("RangeError", JS_Standard.rangeErrorPrototype, message); }
// Uses the same prototype as script's own constructor, so an instanceof test in a catch block
// matches either kind.
void JS_ThrowReferenceError(const char* message) {
    ThrowNew("ReferenceError", JS_Standard.referenceErrorPrototype, message);
}
void JS_ThrowSyntaxError(const char* message) { ThrowNew("SyntaxError", JS_Standard.syntaxErrorPrototype, message); }
void JS_ThrowTypeError(const char* message) { ThrowNew("TypeError", JS_Standard.typeErrorPrototype, message); }
