// Type tests, conversions and array built-ins of the math family.
//
// Array accesses go through the element operations of the values folder,
// which grow arrays for writes and fill g_ArrayError for bad indexes; these
// handlers then report from the record. They test the flag without clearing
// it (the pop instruction clears it), as games have always seen.
#include <cstring>

#include "platform/memory_manager.h"
#include "platform/format_checks.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/math_core.h"
#include "vm/builtins/math_functions.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"

namespace {

bool IsArrayKind(const KXValue* v) { return KXValue_Kind(v) == VALUE_ARRAY; }

bool IsArrayWithRecord(const KXValue* v) { return v->kind == VALUE_ARRAY && v->pRefArray != nullptr; }

// The formats are the literals of the callers below.
void ReportArrayError(const char* format) {
    DRAVIK_CALLERS_FORMAT(
        Error_Fatal(format, g_ArrayError.row, g_ArrayError.column, g_ArrayError.rowCount, g_ArrayError.rowLength));
}

// Element index of (row, column); false when it does not fit the 32-bit
// element index (such a row cannot exist), with g_ArrayError filled so the
// caller reports it as out of range.
bool TwoDIndex(const KXValue* array, int32_t row, int32_t column, int32_t* index) {
    const int64_t wide = int64_t{row} * ARRAY_ROW_STRIDE + column;
    if (wide >= INT32_MIN + 1 && wide <= INT32_MAX) {
        *index = static_cast<int32_t>(wide);
        return true;
    }
    const RefCountedArray* record = IsArrayKind(array) ? array->pRefArray : nullptr;
    g_ArrayError.failed = 1;
    g_ArrayError.row = row;
    g_ArrayError.column = column;
    g_ArrayError.rowCount = record != nullptr ? record->length : 0;
    g_ArrayError.rowLength = -1;
    return false;
}

// Kind test: the argument's whole kind word equals kind.
void KindTest(KXValue* result, int argc, KXValue* args, uint32_t kind) {
    SetResultReal(result, argc >= 1 && args[0].kind == kind ? 1.0 : 0.0);
}

// The common checks of array_set and array_set_pre: exactly 3 arguments and
// an array with a record; otherwise the family's fatal texts.
bool CheckSetArguments(int argc, KXValue* args, int wanted, const char* countText, const char* notArrayText) {
    if (argc == wanted && argc >= 1 && IsArrayKind(&args[0]) && args[0].pRefArray != nullptr) return true;
    // An array without a record counts as a wrong argument count too.
    if (argc >= 1 && IsArrayKind(&args[0]))
        Error_Fatal("%s", countText);
    else
        Error_Fatal("%s", notArrayText);
    return false;
}

}  // namespace

BUILTIN_FUNCTION(F_IsBool) { KindTest(result, argc, args, VALUE_BOOL); }
BUILTIN_FUNCTION(F_IsReal) { KindTest(result, argc, args, VALUE_REAL); }
BUILTIN_FUNCTION(F_IsString) { KindTest(result, argc, args, VALUE_STRING); }
BUILTIN_FUNCTION(F_IsArray) { KindTest(result, argc, args, VALUE_ARRAY); }
BUILTIN_FUNCTION(F_IsUndefined) { KindTest(result, argc, args, VALUE_UNDEFINED); }
BUILTIN_FUNCTION(F_IsInt32) { KindTest(result, argc, args, VALUE_INT32); }
BUILTIN_FUNCTION(F_IsInt64) { KindTest(result, argc, args, VALUE_INT64); }
BUILTIN_FUNCTION(F_IsPtr) { KindTest(result, argc, args, VALUE_PTR); }
BUILTIN_FUNCTION(F_IsVec3) { KindTest(result, argc, args, VALUE_VEC3); }
BUILTIN_FUNCTION(F_IsVec4) { KindTest(result, argc, args, VALUE_VEC4); }
BUILTIN_FUNCTION(F_IsMatrix) { KindTest(result, argc, args, VALUE_VEC44); }

BUILTIN_FUNCTION(F_Typeof) { SetResultString(result, argc >= 1 ? KXValue_KindName(&args[0]) : "unknown"); }

BUILTIN_FUNCTION(F_Real) {
    if (argc < 1) return;
    SetResultReal(result, args[0].kind == VALUE_REAL ? args[0].val : KXValue_ToReal(&args[0]));
}

BUILTIN_FUNCTION(F_Bool) {
    if (argc >= 1) SetResultBool(result, KXValue_ToBool(&args[0]));
}

BUILTIN_FUNCTION(F_Int64) {
    if (argc >= 1) SetResultInt64(result, KXValue_ToInt64(&args[0]));
}

BUILTIN_FUNCTION(F_Ptr) {
    if (argc < 1) return;
    KXValue_Release(result);
    result->v64 = 0;
    // A pointer value keeps its full 64-bit address; anything else is a
    // handle number.
    if (KXValue_Kind(&args[0]) == VALUE_PTR)
        result->ptr = args[0].ptr;
    else
        result->ptr = reinterpret_cast<void*>(static_cast<uintptr_t>(KXValue_ToPtr(&args[0])));
    result->flags = 0;
    result->kind = VALUE_PTR;
}

char* KXValue_ToNewString(const KXValue* value) {
    char* position = nullptr;
    char* start = nullptr;
    int capacity = 0;
    KXValue_AppendText(&position, &start, &capacity, value);
    if (start == nullptr) return String_Duplicate("");
    return start;
}

BUILTIN_FUNCTION(F_String) {
    if (argc < 1) return;
    char* text = KXValue_ToNewString(&args[0]);
    SetResultString(result, text);
    MemFree(text);
}

BUILTIN_FUNCTION(F_ArrayLength1D) {
    double length = 0;
    if (argc >= 1 && IsArrayKind(&args[0]) && args[0].pRefArray != nullptr && args[0].pRefArray->length > 0)
        length = args[0].pRefArray->pArray[0].length;
    SetResultReal(result, length);
}

BUILTIN_FUNCTION(F_ArrayLength2D) {
    double length = 0;
    if (argc >= 2 && IsArrayKind(&args[0]) && args[0].pRefArray != nullptr) {
        const int32_t row = KXGI32(args, 1);
        const RefCountedArray* record = args[0].pRefArray;
        if (row >= 0 && row < record->length) length = record->pArray[row].length;
    }
    SetResultReal(result, length);
}

BUILTIN_FUNCTION(F_ArrayHeight2D) {
    double height = 0;
    if (argc == 1 && IsArrayKind(&args[0]) && args[0].pRefArray != nullptr) height = args[0].pRefArray->length;
    SetResultReal(result, height);
}

BUILTIN_FUNCTION(F_ArrayGet) {
    if (argc < 2 || !IsArrayWithRecord(&args[0])) {
        KXValue_SetUndefined(result);
        return;
    }
    KXValue_IndexGet(result, &args[0], KXGI32(args, 1));
    if (g_ArrayError.failed) ReportArrayError("array_get :: Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArrayGet2D) {
    if (argc != 3 || !IsArrayWithRecord(&args[0])) return;
    int32_t index = 0;
    if (TwoDIndex(&args[0], KXGI32(args, 1), KXGI32(args, 2), &index)) KXValue_IndexGet(result, &args[0], index);
    if (g_ArrayError.failed) ReportArrayError("array_get_2d :: variable Index [%d,%d] out of range [%d,%d]");
}

namespace {

// What an array setter returns: nothing (0), the value written, or the
// element's previous value.
enum class SetterResult { None, NewValue, OldValue };

// The 1-D and 2-D setters: argument checks, then the store through the
// element operation; reads the old element first when asked for it.
void ArraySetter(KXValue* result, int argc, KXValue* args, bool twoD, SetterResult mode, const char* rangeText) {
    const int wanted = twoD ? 4 : 3;
    const char* countText = twoD ? "array_set_2d :: takes 4 arguments" : "array_set :: takes 3 arguments";
    const char* notArrayText =
        twoD ? "array_set_2d :: argument 0 is not an array" : "array_set :: argument 0 is not an array";
    if (!CheckSetArguments(argc, args, wanted, countText, notArrayText)) return;
    int32_t index = 0;
    bool indexFits = true;
    if (twoD)
        indexFits = TwoDIndex(&args[0], KXGI32(args, 1), KXGI32(args, 2), &index);
    else
        index = KXGI32(args, 1);
    const KXValue* value = &args[wanted - 1];
    if (indexFits && mode == SetterResult::OldValue)
        KXValue_IndexGet(result, &args[0], index);
    else if (indexFits)
        RefCountedArray_SetElement(&args[0], value, index);
    if (g_ArrayError.failed) {
        ReportArrayError(rangeText);
        return;
    }
    if (mode == SetterResult::OldValue)
        RefCountedArray_SetElement(&args[0], value, index);
    else if (mode == SetterResult::NewValue)
        SetResultCopy(result, value);
}

}  // namespace

BUILTIN_FUNCTION(F_ArraySet) {
    ArraySetter(result, argc, args, false, SetterResult::None,
                "array_set :: variable Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArraySetPre) {
    ArraySetter(result, argc, args, false, SetterResult::NewValue,
                "array_set_pre :: variable Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArraySetPost) {
    // Unlike the other setters this one checks nothing: a value that is not
    // an array is read whole (and reports when indexed) and is not written.
    if (argc < 3) return;
    const int32_t index = KXGI32(args, 1);
    KXValue_IndexGet(result, &args[0], index);
    if (g_ArrayError.failed) {
        ReportArrayError("array_set_post :: variable Index [%d,%d] out of range [%d,%d]");
        return;
    }
    if (IsArrayWithRecord(&args[0])) RefCountedArray_SetElement(&args[0], &args[2], index);
}

BUILTIN_FUNCTION(F_ArraySet2D) {
    ArraySetter(result, argc, args, true, SetterResult::None,
                "array_set_2d :: variable Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArraySet2DPre) {
    ArraySetter(result, argc, args, true, SetterResult::NewValue,
                "array_set_2d_pre :: variable Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArraySet2DPost) {
    ArraySetter(result, argc, args, true, SetterResult::OldValue,
                "array_set_2d_post :: variable Index [%d,%d] out of range [%d,%d]");
}

BUILTIN_FUNCTION(F_ArrayCreate) {
    const int32_t count = argc >= 1 ? KXGI32(args, 0) : 0;
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    if (count <= 0) return;
    if (argc < 2) {
        KXValue zero;
        KXValue_SetReal(&zero, 0.0);
        RefCountedArray_SetElement(result, &zero, count - 1);
        return;
    }
    // From the top down, so the row grows once.
    for (int32_t i = count - 1; i >= 0; --i) RefCountedArray_SetElement(result, &args[1], i);
}

BUILTIN_FUNCTION(F_ArrayCopy) {
    if (argc != 5) {
        Error_Fatal("array_copy :: takes 5 arguments");
        return;
    }
    KXValue* dest = &args[0];
    const KXValue* src = &args[2];
    if (!IsArrayKind(dest) || !IsArrayKind(src)) {
        Error_Fatal(dest->kind == VALUE_ARRAY ? "array_copy :: argument 2 is not an array"
                                              : "array_copy :: argument 0 is not an array");
        return;
    }
    const int64_t destIndex = KXGI32(args, 1);
    const int64_t srcIndex = KXGI32(args, 3);
    const int32_t length = KXGI32(args, 4);
    // Top down, so an overlapping copy within one array to a higher index
    // reads every source element before it is overwritten.
    for (int32_t i = length - 1; i >= 0; --i) {
        const RefCountedArray* record = src->pRefArray;
        const int64_t column = srcIndex + i;
        const int64_t target = destIndex + i;
        if (record == nullptr || record->length <= 0 || column < 0 || column >= record->pArray[0].length ||
            target < 0 || target > INT32_MAX)
            continue;
        // The element is copied out first: the store may grow (and so move)
        // the very row it was read from.
        KXValue element;
        KXValue_SetUndefined(&element);
        KXValue_CopyInto(&element, &record->pArray[0].pArray[column]);
        RefCountedArray_SetElement(dest, &element, static_cast<int32_t>(target));
        KXValue_Free(&element);
        if (g_ArrayError.failed) {
            ReportArrayError("array_copy :: variable Index [%d,%d] out of range [%d,%d]");
            return;
        }
    }
}

BUILTIN_FUNCTION(F_ArrayEquals) {
    SetResultBool(result, false);
    if (argc != 2) {
        Error_Fatal("array_equals :: takes 2 arguments");
        return;
    }
    if (!IsArrayKind(&args[0]) || !IsArrayKind(&args[1])) {
        Error_Fatal(args[0].kind != VALUE_ARRAY ? "array_equals :: argument 0 is not an array"
                                                : "array_equals :: argument 1 is not an array");
        return;
    }
    const RefCountedArray* a = args[0].pRefArray;
    const RefCountedArray* b = args[1].pRefArray;
    const int32_t rowsA = a != nullptr ? a->length : 0;
    const int32_t rowsB = b != nullptr ? b->length : 0;
    if (rowsA != rowsB) return;
    // Element order comes from the data structures; without them no two
    // arrays with elements compare equal.
    const auto compare = VM_DataStructuresHost().compareValues;
    if (compare == nullptr && rowsA > 0) return;
    for (int32_t row = 0; row < rowsA; ++row) {
        const RefCountedArrayRow& ra = a->pArray[row];
        const RefCountedArrayRow& rb = b->pArray[row];
        if (ra.length != rb.length) return;
        for (int32_t column = 0; column < ra.length; ++column) {
            if (compare(ra.pArray[column], rb.pArray[column], Math_GetEpsilon()) != 0) return;
        }
    }
    SetResultBool(result, true);
}
