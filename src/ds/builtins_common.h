#pragma once
// Shared pieces of the ds_* built-in handlers.
#include <string>

#include "ds/ds_internal.h"
#include "ds/ds_tables.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"

#define DS_BUILTIN(name)                                                                                             \
    void name([[maybe_unused]] KXValue* result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] KXValue* args)

namespace ds_builtin {

inline void NoSuchStructure() { ds_internal::ReportError(ds_internal::kNoSuchStructure); }

// The structure named by argument i, or null after the bad-id report.
template <class T>
T* Lookup(DsTable<T>& table, const KXValue* args, int i) {
    T* s = table.Get(KXGI32(args, i));
    if (!s) NoSuchStructure();
    return s;
}

inline void SetUndefined(KXValue* result) { dsv::SetUndefined(*result); }
// A copy of a held item for the script: marks never reach it.
inline void SetUnmarkedCopy(KXValue* result, const KXValue& item) {
    dsv::CopyRef(*result, item);
    dsv::SetKindWord(*result, dsv::KindWord(*result) & dsv::kKindMask);
}
// Undefined when there is no item, else a copy with the kind word whole.
inline void SetFound(KXValue* result, const KXValue* item) {
    if (item)
        dsv::CopyRef(*result, *item);
    else
        SetUndefined(result);
}
inline void SetReal(KXValue* result, double d) { dsv::SetReal(*result, d); }
inline void SetString(KXValue* result, const std::string& text) { dsv::SetString(*result, text.c_str()); }

// The legacy flag of the read built-ins: a third argument above 0 as an integer.
inline bool LegacyFlagI32(int argc, const KXValue* args) { return argc > 2 && KXGI32(args, 2) > 0; }

}  // namespace ds_builtin

// Every handler of the family, for the registration and the helpers.
#define DS_HANDLER_LIST(X)                                                                                             \
    X(F_DsSetPrecision)                                                                                                \
    X(F_DsExists) X(F_DsStackCreate) X(F_DsStackDestroy) X(F_DsStackClear) X(F_DsStackCopy) X(F_DsStackSize) X(        \
        F_DsStackEmpty) X(F_DsStackPush) X(F_DsStackPop) X(F_DsStackTop) X(F_DsStackWrite) X(F_DsStackRead)            \
        X(F_DsQueueCreate) X(F_DsQueueDestroy) X(F_DsQueueClear) X(F_DsQueueCopy) X(F_DsQueueSize) X(                  \
            F_DsQueueEmpty) X(F_DsQueueEnqueue) X(F_DsQueueDequeue) X(F_DsQueueHead) X(F_DsQueueTail)                  \
            X(F_DsQueueWrite) X(F_DsQueueRead) X(F_DsListCreate) X(F_DsListDestroy) X(F_DsListClear) X(                \
                F_DsListCopy) X(F_DsListSize) X(F_DsListEmpty) X(F_DsListAdd) X(F_DsListInsert) X(F_DsListReplace)     \
                X(F_DsListDelete) X(F_DsListFindIndex) X(F_DsListFindValue) X(F_DsListMarkAsList) X(                   \
                    F_DsListMarkAsMap) X(F_DsListSort) X(F_DsListShuffle) X(F_DsListWrite) X(F_DsListRead)             \
                    X(F_DsListSet) X(F_DsListSetPost) X(F_DsListSetPre) X(F_DsMapCreate) X(F_DsMapDestroy) X(          \
                        F_DsMapClear) X(F_DsMapCopy) X(F_DsMapSize) X(F_DsMapEmpty) X(F_DsMapAdd) X(F_DsMapSet)        \
                        X(F_DsMapSetPre) X(F_DsMapSetPost) X(F_DsMapAddList) X(F_DsMapAddMap) X(F_DsMapReplace) X(     \
                            F_DsMapReplaceList) X(F_DsMapReplaceMap) X(F_DsMapDelete) X(F_DsMapExists)                 \
                            X(F_DsMapFindValue) X(F_DsMapFindPrevious) X(F_DsMapFindNext) X(F_DsMapFindFirst) X(       \
                                F_DsMapFindLast) X(F_DsMapWrite) X(F_DsMapRead) X(F_DsPriorityCreate)                  \
                                X(F_DsPriorityDestroy) X(F_DsPriorityClear) X(F_DsPriorityCopy) X(F_DsPrioritySize) X( \
                                    F_DsPriorityEmpty) X(F_DsPriorityAdd) X(F_DsPriorityChangePriority)                \
                                    X(F_DsPriorityFindPriority) X(F_DsPriorityDeleteValue) X(F_DsPriorityDeleteMin) X( \
                                        F_DsPriorityFindMin) X(F_DsPriorityDeleteMax) X(F_DsPriorityFindMax)           \
                                        X(F_DsPriorityWrite) X(F_DsPriorityRead) X(F_DsGridCreate) X(                  \
                                            F_DsGridDestroy) X(F_DsGridCopy) X(F_DsGridResize) X(F_DsGridWidth)        \
                                            X(F_DsGridHeight) X(F_DsGridClear) X(F_DsGridSet) X(F_DsGridSetPre) X(     \
                                                F_DsGridSetPost) X(F_DsGridAdd) X(F_DsGridMultiply)                    \
                                                X(F_DsGridSetRegion) X(F_DsGridAddRegion) X(F_DsGridMultiplyRegion) X( \
                                                    F_DsGridSetDisk) X(F_DsGridAddDisk) X(F_DsGridMultiplyDisk)        \
                                                    X(F_DsGridSetGridRegion) X(F_DsGridAddGridRegion) X(               \
                                                        F_DsGridMultiplyGridRegion) X(F_DsGridGet) X(F_DsGridGetSum)   \
                                                        X(F_DsGridGetMax) X(F_DsGridGetMin)                            \
                                                            X(F_DsGridGetMean) X(F_DsGridGetDiskSum) X(                \
                                                                F_DsGridGetDiskMax) X(F_DsGridGetDiskMin)              \
                                                                X(F_DsGridGetDiskMean) X(F_DsGridValueExists) X(       \
                                                                    F_DsGridValueX) X(F_DsGridValueY)                  \
                                                                    X(F_DsGridValueDiskExists) X(F_DsGridValueDiskX)   \
                                                                        X(F_DsGridValueDiskY) X(F_DsGridShuffle)       \
                                                                            X(F_DsGridWrite) X(F_DsGridRead)           \
                                                                                X(F_DsGridSort) X(F_DsGridGetRelease)  \
                                                                                    X(F_DsGridSetRelease)

#define DS_DECLARE_HANDLER(name) DS_BUILTIN(name);
DS_HANDLER_LIST(DS_DECLARE_HANDLER)
#undef DS_DECLARE_HANDLER
