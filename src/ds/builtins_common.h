#pragma once
// Shared pieces of the ds_* built-in handlers.
#include <string>

#include "ds/ds_internal.h"
#include "ds/ds_tables.h"
#include "platform/float_int.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

namespace ds_builtin {

inline void NoSuchStructure() { ds_internal::ReportError(ds_internal::kNoSuchStructure); }

// The structure named by argument i, or null after the bad-id report.
template <class T>
[[gnu::always_inline]] inline T* Lookup(DsTable<T>& table, const KXValue* args, int i) {
    T* s = table.Get(KXGI32(args, i));
    if (!s) NoSuchStructure();
    return s;
}

// The legacy flag of the read built-ins: a third argument above 0 as an integer.
inline bool LegacyFlagI32(int argc, const KXValue* args) { return argc > 2 && KXGI32(args, 2) > 0; }

// The index 0 .. count - 1 a real argument names, as the handlers read it
// (KXGI32 truncates: a fraction above -1 names 0 as well); false for any
// other real (NaN and the out of range truncate to the least int64), whose
// call the fast entry leaves to the handler.
[[gnu::always_inline]] inline bool RealIndex(const KXValue& v, int count, int* index) {
#if defined(__SSE2__) && defined(__x86_64__)
    // The processor's conversion alone (FloatToInt64 tests the range
    // first): its "indefinite" for NaN and the out of range is the least
    // int64, which the unsigned test turns away.
    int64_t i;
    __asm__("cvttsd2si %1, %0" : "=r"(i) : "xm"(dsv::RealOf(v)));
#else
    const int64_t i = FloatToInt64(dsv::RealOf(v));
#endif
    if (static_cast<uint64_t>(i) >= static_cast<uint64_t>(count)) return false;
    *index = static_cast<int>(i);
    return true;
}

// The index 0 .. count - 1 a number argument names as KXGI32 reads it: a
// real truncated, an int32 or an int64 as it is (compilers push ids and
// positions of either width). False for any other value or number, which
// the handler reads (an int64 beyond 32 bits names its low word there).
[[gnu::always_inline]] inline bool NumberIndex(const KXValue& v, int count, int* index) {
    const uint32_t kind = dsv::KindWord(v);
    if (kind == dsv::kReal) return RealIndex(v, count, index);  // the commonest, tested first
    int64_t i = 0;
    if (kind == dsv::kInt32)
        i = dsv::Int32Of(v);
    else if (kind == dsv::kInt64)
        i = dsv::Int64Of(v);
    else
        return false;
    if (i < 0 || i >= count) return false;
    *index = static_cast<int>(i);
    return true;
}

// The live structure a number id names, or null (the handler then reports).
template <class T>
[[gnu::always_inline]] inline T* IdLookup(const DsTable<T>& table, const KXValue& id) {
    int i = 0;
    return NumberIndex(id, table.Count(), &i) ? table.Slots()[i] : nullptr;
}

// A value a fast entry takes or answers with: a number or undefined, with
// no holder's marks (nothing counted, nothing for the collector to see).
[[gnu::always_inline]] inline bool IsPlainKindWord(uint32_t kind) {
    constexpr uint32_t kPlain =
        1u << dsv::kReal | 1u << dsv::kBool | 1u << dsv::kInt32 | 1u << dsv::kInt64 | 1u << dsv::kUndefined;
    return kind < 32 && (kPlain >> kind & 1u) != 0;
}
[[gnu::always_inline]] inline bool IsPlainValue(const KXValue& v) { return IsPlainKindWord(dsv::KindWord(v)); }

// A key or value a fast entry takes where a plain value or a text will do.
// The text's reference is the call's own (its push gave it one, which the
// call lets go with its arguments): the entry that answers lets it go
// itself (LetGoText), after the structure has taken what it keeps and
// before the answer is written over the argument's place.
[[gnu::always_inline]] inline bool IsPlainOrText(const KXValue& v) {
    return IsPlainValue(v) || dsv::KindWord(v) == dsv::kString;
}

[[gnu::always_inline]] inline void LetGoText(const KXValue& v) {
    if (dsv::KindWord(v) == dsv::kString && v.pRefString != nullptr) v.pRefString->DecRef();
}

// A fast entry's answer from a value its structure holds: the value without
// the holder's marks, when it is plain; false (nothing written) otherwise.
[[gnu::always_inline]] inline bool AnswerPlain(KXValue* result, const KXValue& held) {
    // The kind without the marks is decided first; the value is then
    // copied whole and its kind word written over, with no copy put
    // together beforehand.
    const uint32_t kind = dsv::KindOf(held);
    if (!IsPlainKindWord(kind)) return false;
    *result = held;
    dsv::SetKindWord(*result, kind);
    return true;
}

// The same, or a text, which the answer holds a reference of its own to.
[[gnu::always_inline]] inline bool AnswerPlainOrText(KXValue* result, const KXValue& held) {
    const uint32_t kind = dsv::KindOf(held);
    if (kind == dsv::kString) {
        if (held.pRefString != nullptr) held.pRefString->IncRef();
    } else if (!IsPlainKindWord(kind)) {
        return false;
    }
    *result = held;
    dsv::SetKindWord(*result, kind);
    return true;
}

}  // namespace ds_builtin

// The fast entries of the commonest calls (BuiltinFastEntry): a structure
// id and positions as numbers, plain keys and values (a map's keys, and the
// values it is given and answers, texts as well).
bool FastDsListAdd(KXValue* result, int argc, const KXValue* args);
bool FastDsListFindValue(KXValue* result, int argc, const KXValue* args);
bool FastDsMapAdd(KXValue* result, int argc, const KXValue* args);
bool FastDsMapFindValue(KXValue* result, int argc, const KXValue* args);
bool FastDsMapSet(KXValue* result, int argc, const KXValue* args);
bool FastDsMapExists(KXValue* result, int argc, const KXValue* args);
// Their borrowing forms (BuiltinFunction::borrowing): the same answers,
// each argument read where it lies, letting go of no argument's text.
bool BorrowedDsMapAdd(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value);
bool BorrowedDsMapSet(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value);
bool BorrowedDsMapFindValue(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value);
bool BorrowedDsMapExists(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value);

// The handlers of the family, for its registration table.
BUILTIN_FUNCTION(F_DsSetPrecision);
BUILTIN_FUNCTION(F_DsExists);
BUILTIN_FUNCTION(F_DsStackCreate);
BUILTIN_FUNCTION(F_DsStackDestroy);
BUILTIN_FUNCTION(F_DsStackClear);
BUILTIN_FUNCTION(F_DsStackCopy);
BUILTIN_FUNCTION(F_DsStackSize);
BUILTIN_FUNCTION(F_DsStackEmpty);
BUILTIN_FUNCTION(F_DsStackPush);
BUILTIN_FUNCTION(F_DsStackPop);
BUILTIN_FUNCTION(F_DsStackTop);
BUILTIN_FUNCTION(F_DsStackWrite);
BUILTIN_FUNCTION(F_DsStackRead);
BUILTIN_FUNCTION(F_DsQueueCreate);
BUILTIN_FUNCTION(F_DsQueueDestroy);
BUILTIN_FUNCTION(F_DsQueueClear);
BUILTIN_FUNCTION(F_DsQueueCopy);
BUILTIN_FUNCTION(F_DsQueueSize);
BUILTIN_FUNCTION(F_DsQueueEmpty);
BUILTIN_FUNCTION(F_DsQueueEnqueue);
BUILTIN_FUNCTION(F_DsQueueDequeue);
BUILTIN_FUNCTION(F_DsQueueHead);
BUILTIN_FUNCTION(F_DsQueueTail);
BUILTIN_FUNCTION(F_DsQueueWrite);
BUILTIN_FUNCTION(F_DsQueueRead);
BUILTIN_FUNCTION(F_DsListCreate);
BUILTIN_FUNCTION(F_DsListDestroy);
BUILTIN_FUNCTION(F_DsListClear);
BUILTIN_FUNCTION(F_DsListCopy);
BUILTIN_FUNCTION(F_DsListSize);
BUILTIN_FUNCTION(F_DsListEmpty);
BUILTIN_FUNCTION(F_DsListAdd);
BUILTIN_FUNCTION(F_DsListInsert);
BUILTIN_FUNCTION(F_DsListReplace);
BUILTIN_FUNCTION(F_DsListDelete);
BUILTIN_FUNCTION(F_DsListFindIndex);
BUILTIN_FUNCTION(F_DsListFindValue);
BUILTIN_FUNCTION(F_DsListMarkAsList);
BUILTIN_FUNCTION(F_DsListMarkAsMap);
BUILTIN_FUNCTION(F_DsListSort);
BUILTIN_FUNCTION(F_DsListShuffle);
BUILTIN_FUNCTION(F_DsListWrite);
BUILTIN_FUNCTION(F_DsListRead);
BUILTIN_FUNCTION(F_DsListSet);
BUILTIN_FUNCTION(F_DsListSetPost);
BUILTIN_FUNCTION(F_DsListSetPre);
BUILTIN_FUNCTION(F_DsMapCreate);
BUILTIN_FUNCTION(F_DsMapDestroy);
BUILTIN_FUNCTION(F_DsMapClear);
BUILTIN_FUNCTION(F_DsMapCopy);
BUILTIN_FUNCTION(F_DsMapSize);
BUILTIN_FUNCTION(F_DsMapEmpty);
BUILTIN_FUNCTION(F_DsMapAdd);
BUILTIN_FUNCTION(F_DsMapSet);
BUILTIN_FUNCTION(F_DsMapSetPre);
BUILTIN_FUNCTION(F_DsMapSetPost);
BUILTIN_FUNCTION(F_DsMapAddList);
BUILTIN_FUNCTION(F_DsMapAddMap);
BUILTIN_FUNCTION(F_DsMapReplace);
BUILTIN_FUNCTION(F_DsMapReplaceList);
BUILTIN_FUNCTION(F_DsMapReplaceMap);
BUILTIN_FUNCTION(F_DsMapDelete);
BUILTIN_FUNCTION(F_DsMapExists);
BUILTIN_FUNCTION(F_DsMapFindValue);
BUILTIN_FUNCTION(F_DsMapFindPrevious);
BUILTIN_FUNCTION(F_DsMapFindNext);
BUILTIN_FUNCTION(F_DsMapFindFirst);
BUILTIN_FUNCTION(F_DsMapFindLast);
BUILTIN_FUNCTION(F_DsMapWrite);
BUILTIN_FUNCTION(F_DsMapRead);
BUILTIN_FUNCTION(F_DsPriorityCreate);
BUILTIN_FUNCTION(F_DsPriorityDestroy);
BUILTIN_FUNCTION(F_DsPriorityClear);
BUILTIN_FUNCTION(F_DsPriorityCopy);
BUILTIN_FUNCTION(F_DsPrioritySize);
BUILTIN_FUNCTION(F_DsPriorityEmpty);
BUILTIN_FUNCTION(F_DsPriorityAdd);
BUILTIN_FUNCTION(F_DsPriorityChangePriority);
BUILTIN_FUNCTION(F_DsPriorityFindPriority);
BUILTIN_FUNCTION(F_DsPriorityDeleteValue);
BUILTIN_FUNCTION(F_DsPriorityDeleteMin);
BUILTIN_FUNCTION(F_DsPriorityFindMin);
BUILTIN_FUNCTION(F_DsPriorityDeleteMax);
BUILTIN_FUNCTION(F_DsPriorityFindMax);
BUILTIN_FUNCTION(F_DsPriorityWrite);
BUILTIN_FUNCTION(F_DsPriorityRead);
BUILTIN_FUNCTION(F_DsGridCreate);
BUILTIN_FUNCTION(F_DsGridDestroy);
BUILTIN_FUNCTION(F_DsGridCopy);
BUILTIN_FUNCTION(F_DsGridResize);
BUILTIN_FUNCTION(F_DsGridWidth);
BUILTIN_FUNCTION(F_DsGridHeight);
BUILTIN_FUNCTION(F_DsGridClear);
BUILTIN_FUNCTION(F_DsGridSet);
BUILTIN_FUNCTION(F_DsGridSetPre);
BUILTIN_FUNCTION(F_DsGridSetPost);
BUILTIN_FUNCTION(F_DsGridAdd);
BUILTIN_FUNCTION(F_DsGridMultiply);
BUILTIN_FUNCTION(F_DsGridSetRegion);
BUILTIN_FUNCTION(F_DsGridAddRegion);
BUILTIN_FUNCTION(F_DsGridMultiplyRegion);
BUILTIN_FUNCTION(F_DsGridSetDisk);
BUILTIN_FUNCTION(F_DsGridAddDisk);
BUILTIN_FUNCTION(F_DsGridMultiplyDisk);
BUILTIN_FUNCTION(F_DsGridSetGridRegion);
BUILTIN_FUNCTION(F_DsGridAddGridRegion);
BUILTIN_FUNCTION(F_DsGridMultiplyGridRegion);
BUILTIN_FUNCTION(F_DsGridGet);
BUILTIN_FUNCTION(F_DsGridGetSum);
BUILTIN_FUNCTION(F_DsGridGetMax);
BUILTIN_FUNCTION(F_DsGridGetMin);
BUILTIN_FUNCTION(F_DsGridGetMean);
BUILTIN_FUNCTION(F_DsGridGetDiskSum);
BUILTIN_FUNCTION(F_DsGridGetDiskMax);
BUILTIN_FUNCTION(F_DsGridGetDiskMin);
BUILTIN_FUNCTION(F_DsGridGetDiskMean);
BUILTIN_FUNCTION(F_DsGridValueExists);
BUILTIN_FUNCTION(F_DsGridValueX);
BUILTIN_FUNCTION(F_DsGridValueY);
BUILTIN_FUNCTION(F_DsGridValueDiskExists);
BUILTIN_FUNCTION(F_DsGridValueDiskX);
BUILTIN_FUNCTION(F_DsGridValueDiskY);
BUILTIN_FUNCTION(F_DsGridShuffle);
BUILTIN_FUNCTION(F_DsGridWrite);
BUILTIN_FUNCTION(F_DsGridRead);
BUILTIN_FUNCTION(F_DsGridSort);
BUILTIN_FUNCTION(F_DsGridGetRelease);
BUILTIN_FUNCTION(F_DsGridSetRelease);
