#pragma once
// The few value operations the data structures need, in one place, so that the
// structures read as their algorithms and not as value plumbing.
//
// Every slot of every structure is a KXValue stored by reference copy: strings
// and arrays are shared through their counts, never duplicated.
#include <cstdint>

#include "values/value.h"

namespace dsv {

constexpr uint32_t kKindMask = 0x00FFFFFFu;
constexpr uint32_t kMarkList = 0x40000000u;  // the value is the id of a ds_list the holder owns
constexpr uint32_t kMarkMap = 0x80000000u;   // the value is the id of a ds_map the holder owns
constexpr uint32_t kMarkBits = kMarkList | kMarkMap;
constexpr uint32_t kHighByte = 0xFF000000u;  // what never reaches a script from a holder

enum Kind : uint32_t {
    kReal = 0,
    kString = 1,
    kArray = 2,
    kPtr = 3,
    kVec3 = 4,
    kUndefined = 5,
    kObject = 6,
    kInt32 = 7,
    kVec4 = 8,
    kVec44 = 9,
    kInt64 = 10,
    kAccessor = 11,
    kNull = 12,
    kBool = 13,
    kIterator = 14,
    kUnset = 0x00FFFFFFu,
};

inline uint32_t KindWord(const KXValue& v) { return v.kind; }
inline uint32_t KindOf(const KXValue& v) { return v.kind & kKindMask; }
inline void SetKindWord(KXValue& v, uint32_t kind_word) { v.kind = kind_word; }

// Payload access, no conversion.
inline double RealOf(const KXValue& v) { return v.val; }
inline int32_t Int32Of(const KXValue& v) { return v.v32; }
inline int64_t Int64Of(const KXValue& v) { return v.v64; }
inline void* PtrOf(const KXValue& v) { return v.ptr; }
// The text of a string value; null for a string without a record.
inline const char* TextOf(const KXValue& v) {
    return (KindOf(v) == kString && v.pRefString) ? v.pRefString->Get() : nullptr;
}
// The raw 8 payload bytes (for hashing payload kinds).
inline uint64_t PayloadBits(const KXValue& v) { return static_cast<uint64_t>(v.v64); }

// Release what the target holds, then copy kind, flags and payload; strings and
// arrays gain a reference, script objects go through the write barrier.
void CopyRefCounted(KXValue& dst, const KXValue& src);
[[gnu::always_inline]] inline void CopyRef(KXValue& dst, const KXValue& src) {
    // Numbers over values that hold nothing counted: a plain copy.
    const uint32_t kind = src.kind & kKindMask;
    if ((kind == kReal || kind == kBool) && !KXValue_NeedsRelease(&dst)) {
        dst.v64 = src.v64;
        dst.flags = src.flags;
        dst.kind = src.kind;
        return;
    }
    CopyRefCounted(dst, src);
}
// Release and leave the value undefined. In line: clears and destroys
// release every item, most of them numbers that hold nothing.
inline void Release(KXValue& v) {
    if (KXValue_NeedsRelease(&v)) KXValue_Release(&v);
    KXValue_SetUndefined(&v);
}
// Each releases the old content first.
void SetUndefined(KXValue& v);
void SetReal(KXValue& v, double d);
void SetInt32(KXValue& v, int32_t i);
void SetInt64(KXValue& v, int64_t i);
void SetBool(KXValue& v, bool b);
void SetPtr(KXValue& v, void* p);
void SetString(KXValue& v, const char* text);  // null gives the empty string
void SetStringBytes(KXValue& v, const char* bytes, size_t n);

// Conversions with the value layer's own error reports.
int32_t ToInt32(const KXValue& v);
double ToReal(const KXValue& v);

// Text conversions without reports (as every ds caller passes them).
double TextToReal(const char* text);
int64_t TextToInt64(const char* text);
bool TextToBool(const char* text);

// Arrays (two-dimensional, rows of values).
bool HasArray(const KXValue& v);
int ArrayRowCount(const KXValue& v);
int ArrayRowLength(const KXValue& v, int row);
const KXValue* ArrayRow(const KXValue& v, int row);
const void* ArrayRecord(const KXValue& v);
// Makes `target` a new empty array value owned by itself with `rows` rows.
// Returns false when the array cannot be made.
bool NewArray(KXValue& target, int rows);
// Gives row `row` of the array in `target` `length` zero (real 0) values.
KXValue* ArraySetRowLength(KXValue& target, int row, int length);

// Collector hooks, one value at a time.
void GCGather(const KXValue& v, void* object_list);
void GCMark(const KXValue& v, void* a, void* b);
void GCMarkShallow(const KXValue& v, void* bitmap, int limit);

}  // namespace dsv
