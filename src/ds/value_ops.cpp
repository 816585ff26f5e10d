/*
 * Sets, copies, converts and inspects single values for the ds structures. Most setters release
 * what the slot held before writing the new payload and kind, so a slot must hold a valid value,
 * such as a zero-filled one, before it is set. The array helpers build and read two-level arrays:
 * NewArray makes the rows, then ArraySetRowLength gives a row its slots. The text conversions give
 * 0 or false for null.
 */
#include "ds/value_ops.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/memory_manager.h"
#include "values/gc.h"
#include "values/getters.h"
#include "values/object_base.h"
#include "vm/vm_text.h"

namespace dsv {

void CopyRefCounted(KXValue& dst, const KXValue& src) {
    // Copying a value onto itself must stop here, as the release below would drop the reference
    // about to be copied.
    if (&dst == &src) return;
    KXValue_Release(&dst);
    KXValue_CopyInto(&dst, &src);
}

void SetUndefined(KXValue& v) { KXValue_Free(&v); }

void SetReal(KXValue& v, double d) {
    KXValue_Release(&v);
    KXValue_SetReal(&v, d);
}
void SetInt32(KXValue& v, int32_t i) {
    KXValue_Release(&v);
    // Clears all eight payload bytes first, since the 32-bit write below covers only half of them.
    v.v64 = 0;
    v.v32 = i;
    v.flags = 0;
    v.kind = VALUE_INT32;
}
void SetInt64(KXValue& v, int64_t i) {
    KXValue_Release(&v);
    v.v64 = i;
    v.flags = 0;
    v.kind = VALUE_INT64;
}
void SetBool(KXValue& v, bool b) {
    KXValue_Release(&v);
    KXValue_SetReal(&v, b ? 1.0 : 0.0);
    // Must follow KXValue_SetReal: a boolean is stored as the real 1.0 or 0.0, and only its kind
    // differs.
    v.kind = VALUE_BOOL;
}
void SetPtr(KXValue& v, void* p) {
    KXValue_Release(&v);
    v.v64 = 0;
    v.ptr = p;
    v.flags = 0;
    v.kind = VALUE_PTR;
}
void SetString(KXValue& v, const char* text) { KXValue_SetString(&v, text ? text : ""); }

int32_t ToInt32(const KXValue& v) { return KXValue_ToInt32(&v); }
double ToReal(const KXValue& v) { return KXValue_ToReal(&v); }

double TextToReal(const char* text) {
    if (!text || !String_IsNumberStart(text)) return 0;
    // strtod stops at the first character that doesn't fit, so trailing text is ignored: "12abc"
    // gives 12.
    return std::strtod(text, nullptr);
}

int64_t TextToInt64(const char* text) {
    if (!text || !String_IsIntegerStart(text)) return 0;
    errno = 0;
    // Base 10 only; a number out of range comes back as the nearest 64-bit limit.
    return std::strtoll(text, nullptr, 10);
}

bool TextToBool(const char* text) {
    if (!text) return false;
    // Strictly above one half, so "0.5" is false and "0.6" is true. Text that doesn't start a
    // number is true only when it is "true" in any letter case.
    if (String_IsNumberStart(text)) return std::strtod(text, nullptr) > 0.5;
    return strcasecmp(text, "true") == 0;
}

bool HasArray(const KXValue& v) { return KindOf(v) == kArray && v.pRefArray; }
int ArrayRowCount(const KXValue& v) { return HasArray(v) ? v.pRefArray->length : 0; }
int ArrayRowLength(const KXValue& v, int row) {
    // A value without an array, or a row out of range, reads as length 0, matching the null
    // ArrayRow gives for the same input.
    return (HasArray(v) && row >= 0 && row < v.pRefArray->length) ? v.pRefArray->pArray[row].length : 0;
}
const KXValue* ArrayRow(const KXValue& v, int row) {
    return (HasArray(v) && row >= 0 && row < v.pRefArray->length) ? v.pRefArray->pArray[row].pArray : nullptr;
}
const void* ArrayRecord(const KXValue& v) { return KindOf(v) == kArray ? v.pRefArray : nullptr; }

bool NewArray(KXValue& target, int rows) {
    KXValue_Release(&target);
    RefCountedArray* array = RefCountedArray_Create(&target);
    if (!array) {
        // The old value is already released, so the slot is made undefined rather than left with a
        // stale payload.
        KXValue_SetUndefined(&target);
        return false;
    }
    target.v64 = 0;
    target.pRefArray = array;
    target.flags = 0;
    target.kind = VALUE_ARRAY;
    if (rows > 0) {
        array->pArray = static_cast<RefCountedArrayRow*>(
            MemAlloc(static_cast<size_t>(rows) * sizeof(RefCountedArrayRow), __FILE__, __LINE__, true));
        if (!array->pArray) return false;
        // Set only once the rows exist, since the row readers trust `length` before they index
        // `pArray`. If the row allocation fails, the target is still an array although the answer
        // is false.
        array->length = rows;
    }
    return true;
}

KXValue* ArraySetRowLength(KXValue& target, int row, int length) {
    if (!HasArray(target) || row < 0 || row >= target.pRefArray->length || length <= 0) return nullptr;
    RefCountedArrayRow& r = target.pRefArray->pArray[row];
    // Takes a new block each time; slots the row had before are neither copied nor released here.
    r.pArray = static_cast<KXValue*>(MemAlloc(static_cast<size_t>(length) * sizeof(KXValue), __FILE__, __LINE__, true));
    if (r.pArray) r.length = length;
    return r.pArray;
}

}  // namespace dsv

// The structures visit every held value in the collector's order; the
// collector's gather pass takes the objects among them as roots. Its marking
// starts from those roots, so the mark entries have nothing to add.
namespace dsv {
void GCGather(const KXValue& v, void* object_list) { GC_CollectValueObject(&v, object_list); }
void GCMark(const KXValue& v, void* a, void* b) { (void)v, (void)a, (void)b; }
void GCMarkShallow(const KXValue& v, void* bitmap, int limit) { (void)v, (void)bitmap, (void)limit; }
}  // namespace dsv
