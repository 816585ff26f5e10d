// Function objects: how each kind is made, their construct and
// [[HasInstance]] hooks, the accessors of built-in variables and handlers,
// and the Arguments object.
#include "object_runtime/js_function.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/code.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

namespace {

using jslib::StoreObjectSlot;

// Makes the function objects of the runtime, which differ in where their call target is kept: a
// built-in handler, a variable accessor pointer, or script code with its captured scope.
// Construction runs through m_construct; for scripts, JS_ConstructScript makes an object linked to
// the function's prototype slot and then calls the script on it. JS_DefaultHasInstance reads that
// same slot, so the two must agree on it. Accessor objects pair a getter and a setter function,
// and the Arguments object keeps its elements in a separate store. New objects are rooted while
// their parts are allocated, and failed allocations yield null or a missing part.
CScriptRef* NewFunctionObject() {
    KXValue v;
    KXValue_MakeScriptRef(&v);
    return static_cast<CScriptRef*>(v.pObj);
}

// The common shape of functions the runtime makes around handlers.
void ShapeAsFunction(CScriptRef* f, int length) {
    // Leaves m_construct alone, since whether the function can be constructed is the caller's
    // choice. The caller must hold f rooted.
    JS_InstallDefaultHooks(f);
    f->m_pPrototype = JS_Standard.functionPrototype;
    f->m_pClassName = "Function";
    f->m_hasInstance = JS_DefaultHasInstance;
    f->AddReal("length", length, 0);
}

// An index name ("0", "17"): digits only, no sign, no leading zero.
bool IndexOfName(const char* name, int64_t* index) {
    if (!name || !*name) return false;
    // "0" is an index but "07" is not, so each index has exactly one name.
    if (name[0] == '0' && name[1]) return false;
    int64_t v = 0;
    for (const char* p = name; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Checked after each digit, so v cannot overflow however long the name is: "2147483647"
        // passes and "2147483648" fails. The output is written only on success.
        if (v > 0x7FFFFFFF) return false;
    }
    *index = v;
    return true;
}

}  // namespace

// ---- making functions -----------------------------------------------------------------------

CScriptRef* JS_CreateBuiltinFunctionObject(BuiltinHandler handler, int length, bool constructible) {
    CScriptRef* f = NewFunctionObject();
    if (!f) return nullptr;
    RootScope root(f);
    f->m_pNativeHandler = handler;
    f->m_construct = constructible ? JS_DefaultConstruct : nullptr;
    ShapeAsFunction(f, length);
    return f;
}

// The accessor's signature differs from a BuiltinHandler's, so it is kept as a pointer property
// and m_pNativeHandler is not set. The shaping done by ShapeAsFunction is not applied here.
CScriptRef* JS_CreateNativeFunctionObject(void* variableAccessor, int length) {
    CScriptRef* f = NewFunctionObject();
    if (!f) return nullptr;
    f->AddPtr("[[Call_Cpp_Builtin]]", variableAccessor, 0);
    f->m_hasInstance = JS_DefaultHasInstance;
    f->m_construct = JS_DefaultConstruct;
    f->AddReal("length", length, 0);
    return f;
}

KXObjectBase* JS_MakeVariableAccessor(JSVariableGetter getter, JSVariableSetter setter) {
    // Slot 0 holds the getter and slot 1 the setter.
    KXObjectBase* accessor = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    if (!accessor) return nullptr;
    accessor->m_objectKind = OBJECT_KIND_ACCESSOR;
    if (!accessor->m_slots) return accessor;
    RootScope root(accessor);
    void* halves[2] = {reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter)};
    for (int i = 0; i < 2; ++i) {
        // A missing half leaves its slot unset; a variable without a setter has only slot 0
        // filled.
        if (!halves[i]) continue;
        // The slot number doubles as the argument count: a getter takes none, a setter takes the
        // new value.
        CScriptRef* f = JS_CreateNativeFunctionObject(halves[i], i);
        if (!f) continue;
        StoreObjectSlot(accessor, i, f, 0);
        // Must follow the store, which writes the slot as an ordinary object; the kind then marks
        // it as half of an accessor.
        accessor->m_slots[i].kind = VALUE_ACCESSOR;
    }
    return accessor;
}

// Same layout as JS_MakeVariableAccessor, but the halves are ordinary built-in functions, which
// both report length 0 and cannot be constructed.
KXObjectBase* JS_MakeBuiltinAccessor(BuiltinHandler getter, BuiltinHandler setter) {
    KXObjectBase* accessor = KXObjectBase_Alloc(2, VALUE_UNSET, true);
    if (!accessor) return nullptr;
    accessor->m_objectKind = OBJECT_KIND_ACCESSOR;
    if (!accessor->m_slots) return accessor;
    RootScope root(accessor);
    BuiltinHandler halves[2] = {getter, setter};
    for (int i = 0; i < 2; ++i) {
        if (!halves[i]) continue;
        CScriptRef* f = JS_CreateBuiltinFunctionObject(halves[i], 0, false);
        if (!f) continue;
        StoreObjectSlot(accessor, i, f, 0);
        accessor->m_slots[i].kind = VALUE_ACCESSOR;
    }
    return accessor;
}

BUILTIN_FUNCTION(JS_ScriptRef) {
    const int32_t id = argc > 0 ? KXGI32(args, 0) : -1;
    auto scriptCode = VM_ResourcesHost().scriptCode;
    CCode* code = scriptCode ? scriptCode(id - kScriptFunctionBase) : nullptr;
    // An id without code leaves the result untouched.
    if (!code) return;
    CScriptRef* f = NewFunctionObject();
    if (!f) return;
    {
        RootScope root(f);
        f->m_pCode = code;
        // The script itself names the function (Function.prototype.toString).
        if (auto scriptData = VM_ResourcesHost().scriptData) f->m_pScript = scriptData(id - kScriptFunctionBase);
        JS_InstallDefaultHooks(f);
        f->m_pPrototype = JS_Standard.functionPrototype;
        f->m_pClassName = "Function";
        // Only the low 13 bits of argCount are the length: 0x2003 gives 3.
        f->AddReal("length", static_cast<double>(code->argCount & 0x1FFF), 0);
        f->m_hasInstance = JS_DefaultHasInstance;
        f->m_construct = JS_ConstructScript;
        // The function closes over the running call's Locals object, which from
        // now on outlives the call: the collector reclaims it.
        VMExecContext* ctx = g_CurrentContext;
        KXObjectBase* scope = ctx ? VM_Locals(ctx) : nullptr;
        if (ctx && scope) {
            // A second function made in the same call finds the mode already Borrowed and shares
            // the same Locals object.
            if (ctx->localsMode == VMLocalsMode::Owned) ctx->localsMode = VMLocalsMode::Borrowed;
            VM_LocalsEscape(scope);
        }
        // The scope is written straight into the field, so the collector has to be told of the new
        // reference by hand. Outside a running call the scope is a null object.
        KXValue_SetObjectRaw(&f->m_scope, scope);
        GC_WriteBarrier(f, scope);
        // Its "prototype": a plain object whose "constructor" is the function.
        // It answers with the plain hooks of its own, not those it would
        // inherit along its chain: a prototype given another prototype later
        // stays plain, and the run loop's property cases, which take a null
        // hook for a foreign one, serve the objects that inherit from it.
        KXObjectBase* prototype = KXObjectBase_Alloc(0, VALUE_UNSET, false);
        // If this allocation fails the function is still returned, but objects constructed from it
        // get a null prototype.
        if (prototype) {
            JS_InstallDefaultHooks(prototype);
            prototype->m_pPrototype = JS_Standard.objectPrototype;
            prototype->m_pClassName = "FunctionPrototype";
            prototype->AddObject("constructor", f, kJSAttrMethod);
            StoreObjectSlot(f, kJSSlotPrototype, prototype, kJSAttrMethod);
        }
    }
    SetResultUndefined(result);
    KXValue_SetObjectRaw(result, f);
}

BUILTIN_FUNCTION(JS_FunctionPrototypeCall) {}

// ---- hooks ------------------------------------------------------------------------------------

void JS_DefaultConstruct(KXValue* result, KXObjectBase*, int, KXValue*) {
    KXObjectBase* object = JS_MakePlainObject();
    KXValue_Free(result);
    if (!object) return;
    KXValue_SetObjectRaw(result, object);
}

KXObjectBase* JS_MakeConstructedObject(KXObjectBase* function) {
    KXValue made;
    KXValue_SetUndefined(&made);
    JS_DefaultConstruct(&made, function, 0, nullptr);
    if (KXValue_Kind(&made) != VALUE_OBJECT || !made.pObj) return nullptr;
    KXObjectBase* object = made.pObj;
    // For anything that is not a function, the object keeps the prototype JS_MakePlainObject gave
    // it.
    if (!JS_IsFunctionObject(function)) return object;
    const KXValue* slot0 = function->FindCell(kJSSlotPrototype);
    // When the slot array reaches the prototype slot it is read directly and overrides what
    // FindCell returned. JS_DefaultHasInstance uses the same order.
    if (function->m_slots && function->m_capacity > kJSSlotPrototype) slot0 = &function->m_slots[kJSSlotPrototype];
    // A prototype slot that holds no object gives the new object a null prototype.
    object->m_pPrototype = slot0 && KXValue_Kind(slot0) == VALUE_OBJECT ? slot0->pObj : nullptr;
    return object;
}

void JS_ConstructScript(KXValue* result, KXObjectBase* function, int argc, KXValue* args) {
    KXValue_Free(result);
    KXObjectBase* object = JS_MakeConstructedObject(function);
    if (!object) return;
    // The result is set before the script runs and its return value goes to ignored, so new yields
    // this object whatever the script returns.
    KXValue_SetObjectRaw(result, object);
    if (!JS_IsFunctionObject(function) || !static_cast<CScriptRef*>(function)->m_pCode) return;
    KXValue ignored;
    KXValue_SetUndefined(&ignored);
    {
        // The script may allocate and set off a collection while it runs, so the object is held
        // for the length of the call.
        RootScope root(object);
        JS_Call(object, &ignored, function, argc, args);
    }
    KXValue_Free(&ignored);
}

// Returns 1 for an instance and 0 for none, and 2 when the function has no object in its prototype
// slot. A value that is not an object gives 0 before the function is looked at.
int JS_DefaultHasInstance(KXObjectBase* function, KXValue* value) {
    if (KXValue_Kind(value) != VALUE_OBJECT || !value->pObj) return 0;
    const KXValue* slot0 = function ? function->FindCell(kJSSlotPrototype) : nullptr;
    if (function && function->m_slots && function->m_capacity > kJSSlotPrototype)
        slot0 = &function->m_slots[kJSSlotPrototype];
    if (!slot0 || KXValue_Kind(slot0) != VALUE_OBJECT || !slot0->pObj) return 2;
    const KXObjectBase* prototype = slot0->pObj;
    int depth = 0;
    // Starts at the value's prototype, so an object does not match itself. The depth limit ends
    // the walk on a chain that loops back, which then counts as no instance.
    for (const KXObjectBase* o = value->pObj->m_pPrototype; o && depth < 100000; o = o->m_pPrototype, ++depth)
        if (o == prototype) return 1;
    return 0;
}

// ---- the Arguments object -----------------------------------------------------------------------

void JS_ArgumentsGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name) {
    int64_t index = 0;
    if (IndexOfName(name, &index)) {
        // An index outside the store falls through to the ordinary lookup: with two elements, "1"
        // is answered here and "2" is not.
        const KXValue* store = object->FindCell(kJSSlotElements);
        if (store && KXValue_Kind(store) == VALUE_OBJECT && store->pObj && store->pObj->m_slots &&
            index < store->pObj->m_slotCount) {
            *out = store->pObj->m_slots[index];
            return;
        }
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

KXObjectBase* JS_MakeArgumentsObject(KXObjectBase* function, int argc, KXValue* args) {
    KXValue v;
    KXValue_MakeObject(&v);
    KXObjectBase* object = v.pObj;
    if (!object) return nullptr;
    RootScope root(object);
    JS_InstallDefaultHooks(object);
    object->m_getOwnProperty = JS_ArgumentsGetOwnProperty;
    object->m_pPrototype = JS_Standard.objectPrototype;
    object->m_pClassName = "Arguments";
    // This is the number of arguments passed, which may be smaller than the store.
    object->AddReal("length", argc, kJSAttrMethod);
    double length = 0;
    if (function) {
        KXValue len;
        KXValue_SetUndefined(&len);
        JS_Get(function, &len, "length");
        if (JS_IsNumberKind(KXValue_Kind(&len))) length = JS_NumberOf(&len);
        KXValue_Free(&len);
    }
    int32_t count = argc;
    // The store has room for the declared parameters too: a function of length 3 called with one
    // argument gets three elements, the last two undefined, while "length" stays 1. The function's
    // "length" is an ordinary property read, so NaN, infinities and values from 65536 up are
    // ignored.
    if (std::isfinite(length) && length > count && length < 65536) count = static_cast<int32_t>(length);
    KXObjectBase* store = KXObjectBase_Alloc(count, VALUE_UNDEFINED, true);
    if (store) {
        // Attached before it is filled, so the rooted object already holds it.
        StoreObjectSlot(object, kJSSlotElements, store, 0);
        if (store->m_slots) {
            // Runs to the capacity, which may exceed the count asked for.
            for (int32_t i = 0; i < store->m_capacity; ++i) KXValue_SetUndefined(&store->m_slots[i]);
            RootScope storeRoot(store);
            for (int i = argc - 1; i >= 0; --i) {
                KXValue_Free(&store->m_slots[i]);
                KXValue_CopyInto(&store->m_slots[i], &args[i]);
                // Set after the copy, so that the flags of the caller's value do not carry over.
                // Elements beyond argc do not get these attributes.
                store->m_slots[i].flags = kJSAttrAll;
            }
        }
    }
    if (function) object->AddObject("callee", function, kJSAttrMethod);
    return object;
}

void JS_CreateArgumentsObject(KXValue* result, KXObjectBase* function, int argc, KXValue* args) {
    KXObjectBase* object = JS_MakeArgumentsObject(function, argc, args);
    // Released only after the object is made, so arguments that share storage with the result are
    // still readable while they are copied.
    KXValue_Free(result);
    if (object) KXValue_SetObjectRaw(result, object);
}

KXValue* JS_BoundArguments(KXObjectBase* function, int* count) { return VM_BoundArguments(function, count); }
