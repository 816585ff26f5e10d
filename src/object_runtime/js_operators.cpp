// The "@@" operator built-ins that compiled object-model code calls for
// typeof, new, delete, instanceof, this/other/global/null and literals, and
// the script-callable test hooks.
#include <cstring>
#include <optional>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_literal_layout.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "platform/console.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "vm/native_call.h"
#include "vm/object_fast.h"

namespace {

KXObjectBase* AsObject(CInstance* instance) { return instance; }

void SetOperatorResult(KXValue* result, KXObjectBase* object) {
    // A call's result holds nothing to release, but for a handler's earlier
    // write: tested here, the common case costs no call.
    if (KXValue_NeedsRelease(result)) KXValue_Release(result);
    KXValue_SetObjectRaw(result, object);
    // What a copy of the object's value does: the write barrier notes it
    // for the object under construction, when there is one.
    if (KXObjectBase* owner = object ? GCRootTop() : nullptr) GC_WriteBarrier(owner, object);
}

const char* TypeofText(const KXValue* v) {
    switch (KXValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
            return "number";
        case VALUE_STRING:
            return "string";
        case VALUE_BOOL:
            return "boolean";
        case VALUE_UNDEFINED:
        case VALUE_UNSET:
            return "undefined";
        case VALUE_OBJECT:
            return JS_IsFunctionObject(v->pObj) ? "function" : "object";
        case VALUE_NULL:
            return "object";
        default:
            return "[[unknown]]";
    }
}

}  // namespace

BUILTIN_FUNCTION(JS_TestPrint) {
    const char* text = argc > 0 ? KXGS(args, 0) : "";
    DebugConsole().Output("%s", text ? text : "");
}

BUILTIN_FUNCTION(JS_TestFail) {
    const char* text = argc > 0 ? KXGS(args, 0) : "";
    Error_Fatal("%s", text ? text : "");
}

BUILTIN_FUNCTION(JS_OpTypeof) { SetResultString(result, argc > 0 ? TypeofText(&args[0]) : "undefined"); }

BUILTIN_FUNCTION(JS_OpNew) {
    if (argc >= 1 && KXValue_Kind(&args[0]) == VALUE_OBJECT) {
        KXObjectBase* f = args[0].pObj;
        if (!JS_IsFunctionObject(f)) {
            JS_RaiseTypeError("Trying to construct something that isn't a function");
            return;
        }
        auto* function = static_cast<CScriptRef*>(f);
        if (!function->m_construct) {
            JS_RaiseTypeError("Trying to construct something that does not have a constructor");
            return;
        }
        RootScope root(function);
        // A script constructor's run may be collected in: the function and
        // the new object are on the owner stack (JS_ConstructScript,
        // JS_Call), the arguments on the calling code's stack. Other
        // constructors may hold values of their own while they run script.
        std::optional<VMNativeHoldsRooted> rooted;
        if (function->m_construct == JS_ConstructScript) rooted.emplace(JS_OpNew);
        function->m_construct(result, function, argc - 1, args + 1);
        return;
    }
    if (argc >= 1 && KXValue_Kind(&args[0]) != VALUE_UNSET) {
        JS_RaiseTypeError("Trying to construct something which isn't an object");
        return;
    }
    JS_RaiseReferenceError("Trying to find a constructor which does not exist");
}

BUILTIN_FUNCTION(JS_OpInstanceof) {
    if (argc < 2 || KXValue_Kind(&args[1]) == VALUE_UNSET) {
        JS_RaiseReferenceError("lhs of instanceof does not exist");
        return;
    }
    if (KXValue_Kind(&args[0]) == VALUE_UNSET) {
        JS_RaiseReferenceError("rhs of instanceof does not exist");
        return;
    }
    SetResultBool(result, false);
    const KXValue* f = &args[0];
    if (KXValue_Kind(f) != VALUE_OBJECT) {
        JS_RaiseTypeError("Trying to look for instances of something which isn't an object");
        return;
    }
    if (!f->pObj) return;
    if (!JS_IsFunctionObject(f->pObj)) {
        JS_RaiseTypeError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    auto* function = static_cast<CScriptRef*>(f->pObj);
    if (!function->m_hasInstance) {
        JS_RaiseTypeError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    switch (function->m_hasInstance(function, &args[1])) {
        case 2:
            JS_RaiseTypeError("Left-hand side of instanceof is not an object");
            break;
        case 1:
            SetResultBool(result, true);
            break;
        default:
            break;
    }
}

BUILTIN_FUNCTION(JS_OpDelete) {
    if (argc > 0) KXValue_Free(&args[0]);
    SetResultUndefined(result);
}

BUILTIN_FUNCTION(JS_OpThis) { SetOperatorResult(result, AsObject(self)); }
BUILTIN_FUNCTION(JS_OpOther) { SetOperatorResult(result, AsObject(other)); }
BUILTIN_FUNCTION(JS_OpGlobalScope) { SetOperatorResult(result, g_pGlobal); }

BUILTIN_FUNCTION(JS_OpNull) {
    KXValue_Free(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_NULL;
}

BUILTIN_FUNCTION(JS_NewPWLArray) {
    KXValue_Free(result);
    KXValue_SetUnset(result);
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    for (int i = argc - 1; i >= 0; --i) RefCountedArray_SetElement(result, &args[i], i);
}

namespace {

// The slot numbers of a literal's names, when every name is a string whose
// slot is known already; false sends the literal the way of one name after
// another, which also registers new names.
bool LiteralKeys(const KXValue* args, int pairs, std::vector<int32_t>& keys) {
    keys.resize(static_cast<size_t>(pairs));
    for (int k = 0; k < pairs; ++k) {
        const KXValue* name = &args[2 * k];
        if (KXValue_Kind(name) != VALUE_STRING || !name->pRefString) return false;
        const int32_t slot = Variable_FindInstanceKey(name->pRefString);
        if (slot < 0) return false;
        keys[static_cast<size_t>(k)] = slot;
    }
    return true;
}

// The literal made last, known by the string records of its names. Compiled
// code passes a literal's names as string constants, whose records live as
// long as the process and name the same slots while the name tables stay as
// they are: the same records in the same order are the same key list, with
// no name looked up. Records that may be freed (and their addresses reused
// by other texts) are never remembered.
struct RememberedLiteral {
    static constexpr int kMaxPairs = 16;
    const RefCountedString* names[kMaxPairs] = {};
    int pairs = 0;
    uint32_t epoch = 0;
    uint32_t builds = 0;
    const LiteralLayout* layout = nullptr;
};

RememberedLiteral g_rememberedLiteral;  // main thread only

const LiteralLayout* RememberedLayout(const KXValue* args, int pairs) {
    const RememberedLiteral& r = g_rememberedLiteral;
    if (r.layout == nullptr || r.pairs != pairs || r.epoch != g_VariableNameEpoch || r.builds != LiteralLayout_Builds())
        return nullptr;
    for (int k = 0; k < pairs; ++k) {
        const KXValue& name = args[2 * k];
        if (KXValue_Kind(&name) != VALUE_STRING || name.pRefString != r.names[k]) return nullptr;
    }
    return r.layout;
}

void RememberLiteral(const KXValue* args, int pairs, const LiteralLayout* layout) {
    RememberedLiteral& r = g_rememberedLiteral;
    r.layout = nullptr;
    if (pairs > RememberedLiteral::kMaxPairs) return;
    for (int k = 0; k < pairs; ++k) {
        // LiteralKeys has seen a string with a record for every name.
        const RefCountedString* record = args[2 * k].pRefString;
        if (!record->m_immortal) return;
        r.names[k] = record;
    }
    r.pairs = pairs;
    r.epoch = g_VariableNameEpoch;
    r.builds = LiteralLayout_Builds();
    r.layout = layout;
}

// The layout of a literal whose names all have slots, or null (the literal
// is then made one name after another).
const LiteralLayout* LayoutOfLiteral(const KXValue* args, int pairs) {
    if (const LiteralLayout* layout = RememberedLayout(args, pairs)) return layout;
    // Main thread only, and nothing below runs script: one list serves all.
    static std::vector<int32_t> keys;
    if (!LiteralKeys(args, pairs, keys)) return nullptr;
    const LiteralLayout* layout = LiteralLayout_For(keys.data(), pairs);
    if (layout) RememberLiteral(args, pairs, layout);
    return layout;
}

// Fills a new object's properties from its literal's layout. The object is
// of generation 0 and nothing older refers to it yet, so a stored object
// needs no write barrier (it would record nothing).
bool FillFromLayout(KXObjectBase* object, const KXValue* args, int pairs, const LiteralLayout* layout) {
    VariableHash::Slot* slots = object->m_vars.AdoptImage(layout->image.data(), static_cast<int>(layout->image.size()),
                                                          layout->count, layout->layoutWord);
    if (!slots) return false;
    for (int k = 0; k < pairs; ++k) {
        KXValue* cell = &slots[layout->cellOf[static_cast<size_t>(k)]].value;
        const KXValue* value = &args[2 * k + 1];
        // A name given twice keeps its last value.
        if (KXValue_Kind(cell) != VALUE_UNSET) KXValue_Free(cell);
        switch (KXValue_Kind(value)) {
            case VALUE_REAL:
            case VALUE_BOOL:
            case VALUE_INT64:
                *cell = *value;
                break;
            case VALUE_INT32:
                cell->v64 = 0;
                cell->v32 = value->v32;
                cell->kind = value->kind;
                break;
            case VALUE_OBJECT:
                cell->v64 = 0;
                cell->pObj = value->pObj;
                cell->kind = value->kind;
                break;
            default:
                KXValue_CopyInto(cell, value);
                break;
        }
        cell->flags = kJSAttrAll;
    }
    return true;
}

}  // namespace

BUILTIN_FUNCTION(JS_NewObject) {
    KXObjectBase* object = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    if (!object) return;
    SetOperatorResult(result, object);
    const int pairs = argc / 2;
    if (pairs == 0) return;
    const LiteralLayout* layout = LayoutOfLiteral(args, pairs);
    if (layout && FillFromLayout(object, args, pairs, layout)) return;
    RootScope root(object);
    for (int k = 0; 2 * k + 1 < argc; ++k) {
        const KXValue* name = &args[2 * k];
        // Compiled code passes names as strings; any other name is skipped.
        if (KXValue_Kind(name) != VALUE_STRING) continue;
        // A name's constant record remembers the name's slot: a literal made
        // again and again hashes its names once.
        int32_t slot = name->pRefString ? Variable_FindInstanceKey(name->pRefString) : -1;
        if (slot < 0) {
            const char* text = KXValue_GetString(name);
            slot = Variable_FindOrAdd(object, text ? text : "");
        }
        KXValue* cell = slot >= 0 ? object->InternalGetOrCreateValue(slot) : nullptr;
        if (!cell) continue;
        // Copied straight into its cell: an array without an owner takes the
        // cell as its owner, never a copy on this stack.
        KXValue_Free(cell);
        KXValue_CopyInto(cell, &args[2 * k + 1]);
        cell->flags = kJSAttrAll;
    }
}

BUILTIN_FUNCTION(JS_NewProperty) {
    KXObjectBase* setter = argc > 0 && KXValue_Kind(&args[0]) == VALUE_OBJECT ? args[0].pObj : nullptr;
    KXObjectBase* getter = argc > 1 && KXValue_Kind(&args[1]) == VALUE_OBJECT ? args[1].pObj : nullptr;
    KXObjectBase* accessor = JS_NewAccessor(getter, setter);
    if (accessor) SetOperatorResult(result, accessor);
}

namespace {
// The operator built-ins in their fixed order. A row without a handler is
// an operator this run does not have: it is left out of the registry.
const BuiltinTableEntry kOperatorBuiltins[] = {
    {"$PRINT", JS_TestPrint, 1, 1},
    {"$FAIL", JS_TestFail, 1, 1},
    {"$ERROR", JS_TestFail, 1, 1},
    {"ERROR", JS_TestFail, 1, 1},
    {"testFailed", JS_TestFail, 1, 1},
    {"@@typeof@@", JS_OpTypeof, 1, 1},
    {"@@new@@", JS_OpNew, 1, 1},
    {"@@delete@@", JS_OpDelete, 1, 1},
    {"@@try_hook@@", JS_TryHook, 2, 1},
    {"@@try_unhook@@", JS_TryUnhook, 0, 1},
    {"@@throw@@", JS_Throw, 1, 1},
    {"@@finish_catch@@", JS_FinishCatch, 0, 1},
    {"@@finish_finally@@", JS_FinishFinally, 0, 1},
    {"@@script_ref@@", JS_ScriptRef, 0, 1},
    {"@@instanceof@@", JS_OpInstanceof, 2, 1},
    {"@@This@@", JS_OpThis, 0, 1},
    {"@@Null@@", JS_OpNull, 0, 1},
    {"@@Other@@", JS_OpOther, 0, 1},
    {"@@GlobalScope@@", JS_OpGlobalScope, 0, 1},
    {"@@NewPWLArray@@", JS_NewPWLArray, 0, 1},
    {"@@NewArray@@", JS_NewArray, 0, 1},
    {"@@NewObject@@", JS_NewObject, 0, 1},
    {"@@NewProperty@@", JS_NewProperty, 0, 1},
    {"@@ForInIterator@@", JS_ForInIterator, 0, 1},
    {"@@ForInIteratorGetNext@@", JS_ForInIteratorGetNext, 0, 1},
    {"@@ForInIteratorDelete@@", JS_ForInIteratorDelete, 0, 1},
};
}  // namespace

void JS_RegisterOperatorBuiltins() {
    BuiltinFunction_AddTable(kOperatorBuiltins);
    // The literal makers store the values they are given and run no script
    // (no accessor, no conversion, no collection): the run loop goes on after
    // them without looking for a changed frame.
    BuiltinFunction_Replace("@@NewObject@@", JS_NewObject, BuiltinReach::OwnDataOnly);
    BuiltinFunction_Replace("@@NewArray@@", JS_NewArray, BuiltinReach::OwnDataOnly);
    // Each of these gives its value and does nothing else, so compiled
    // code's calls of them need no call.
    BuiltinFunction_SetInline(JS_OpThis, BuiltinInline::kSelf);
    BuiltinFunction_SetInline(JS_OpOther, BuiltinInline::kOther);
    BuiltinFunction_SetInline(JS_OpNull, BuiltinInline::kNull);
    BuiltinFunction_SetInline(JS_OpGlobalScope, BuiltinInline::kGlobalObject);
    VM_SetPlainObjectHooks({JS_DefaultGetOwnProperty, JS_DefaultDefineOwnProperty, JS_ArrayGetOwnProperty,
                            JS_ArrayLengthOfCell, JS_ArrayElementsOf});
}
