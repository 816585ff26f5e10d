// The script object runtime's services for values and the interpreter:
// ToNumber of primitives and of objects through valueOf/toString,
// own-or-inherited property reads, calls of function objects (native
// handlers and compiled script functions) and of the accessors made for
// built-in variables.
#include "object_runtime/js_services.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/code.h"
#include "vm/vm.h"

namespace {

CInstance* AsInstance(KXObjectBase* object) {
    return object && object->m_objectKind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
}

// Slot 0 (getter) or 1 (setter) of an accessor value; null when the value
// holds no accessor object.
const KXValue* AccessorSlot(const KXValue* accessor, int slot) {
    if (KXValue_Kind(accessor) != VALUE_OBJECT || !accessor->pObj) return nullptr;
    KXObjectBase* o = accessor->pObj;
    if (o->m_objectKind != OBJECT_KIND_ACCESSOR || !o->m_slots || o->m_capacity < 2) return nullptr;
    return &o->m_slots[slot];
}

// The function object of an accessor half (held as a value of kind
// accessor, or object); null when the half holds none.
KXObjectBase* HalfFunction(const KXValue* half) {
    const uint32_t kind = KXValue_Kind(half);
    if ((kind != VALUE_OBJECT && kind != VALUE_ACCESSOR) || !JS_IsFunctionObject(half->pObj)) return nullptr;
    return half->pObj;
}

// The built-in variable getter or setter that a native function object
// made for a built-in variable carries; null for other functions.
void* VariableAccessorOf(KXObjectBase* function) {
    const KXValue* held = JS_OwnCell(function, "[[Call_Cpp_Builtin]]");
    return (held && KXValue_Kind(held) == VALUE_PTR) ? held->ptr : nullptr;
}

// Runs an accessor half: a built-in variable's getter or setter with the
// instance as self (none when this is no instance), else the function with
// this and the arguments.
void CallHalf(KXObjectBase* thisObject, KXValue* result, KXObjectBase* function, int argc, KXValue* args, bool setter) {
    auto* f = static_cast<CScriptRef*>(function);
    if (!f->m_pCode && !f->m_pNativeHandler) {
        void* accessor = VariableAccessorOf(function);
        if (!accessor) return;
        RootScope root(thisObject);
        if (setter)
            reinterpret_cast<JSNativeSetter>(accessor)(AsInstance(thisObject), 0, args);
        else
            reinterpret_cast<JSNativeGetter>(accessor)(AsInstance(thisObject), 0, result);
        return;
    }
    JS_Call(thisObject, result, function, argc, args);
}

}  // namespace

int JS_CallValue(KXObjectBase* thisObject, KXValue* result, const KXValue* function, int argc, KXValue* args) {
    if (!JS_IsCallable(function)) return 1;
    KXValue scratch;
    KXValue* out = result ? result : &scratch;
    if (result) KXValue_Free(result);
    KXValue_SetReal(out, 0.0);
    const int status = JS_Call(thisObject, out, function->pObj, argc, args);
    if (!result) KXValue_Free(&scratch);
    return status;
}

void JS_CallGetter(KXObjectBase* thisObject, KXValue* result, const KXValue* accessor) {
    const KXValue* half = AccessorSlot(accessor, 0);
    if (!half) return;
    if (KXValue_Kind(half) == VALUE_UNSET) {
        KXValue_Free(result);
        KXValue_SetUndefined(result);
        return;
    }
    KXObjectBase* function = HalfFunction(half);
    if (!function) return;
    KXValue_Free(result);
    KXValue_SetReal(result, 0.0);
    CallHalf(thisObject, result, function, 0, nullptr, false);
}

void JS_CallSetter(KXObjectBase* thisObject, const KXValue* value, const KXValue* accessor) {
    const KXValue* half = AccessorSlot(accessor, 1);
    KXObjectBase* function = half ? HalfFunction(half) : nullptr;
    if (!function) return;
    KXValue arg, discarded;
    KXValue_CopyInto(&arg, value);
    KXValue_SetReal(&discarded, 0.0);
    CallHalf(thisObject, &discarded, function, 1, &arg, true);
    KXValue_Free(&discarded);
    KXValue_Free(&arg);
}
