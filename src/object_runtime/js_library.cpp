// Shared pieces of the standard objects.
#include "object_runtime/js_library.h"

#include <bit>
#include <cstring>

#include "object_runtime/js_convert.h"
#include "values/gc.h"
#include "vm/builtin_result.h"

// Small helpers the standard objects share: making native functions into properties, wrapping
// objects as results, reading number arguments and testing class names by their text.
double JS_NaN() { return std::bit_cast<double>(uint64_t{0x7FFFFFFFFFFFFFFF}); }

CScriptRef* JS_AddMethod(KXObjectBase* holder, const char* name, BuiltinHandler handler, int length,
                         uint32_t attributes) {
    if (!holder) return nullptr;
    // Keeps holder rooted while the function object is created and attached.
    RootScope root(holder);
    CScriptRef* f = JS_CreateBuiltinFunctionObject(handler, length, false);
    if (f) holder->AddObject(name, f, attributes);
    return f;
}

void JS_SetResultObject(KXValue* result, KXObjectBase* object) {
    KXValue_Free(result);
    KXValue v;
    KXValue_SetObjectRaw(&v, object);
    KXValue_CopyInto(result, &v);
}

int JS_NumberArgument(const KXValue* value, double* out) {
    KXValue n;
    // Starting as a real 0 keeps n valid to read and free even if the conversion leaves it alone;
    // *out is written whatever the status.
    KXValue_SetReal(&n, 0.0);
    const int status = JS_ToNumber(&n, value);
    *out = KXValue_Kind(&n) == VALUE_REAL ? n.val : 0.0;
    KXValue_Free(&n);
    return status;
}

bool JS_HasClass(const KXObjectBase* object, const char* className) {
    return object && object->m_pClassName && std::strcmp(object->m_pClassName, className) == 0;
}
